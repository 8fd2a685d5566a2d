// SPDX-License-Identifier: MIT
#include "CuePlayer.h"
#include "sound/SoundBackEnd.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QThread>
#include <QtGlobal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#ifndef STARQUILL_CUE_DIR
#define STARQUILL_CUE_DIR ""
#endif
#ifndef STARQUILL_CUE_DIR_FROM_BINDIR
#define STARQUILL_CUE_DIR_FROM_BINDIR ""
#endif
#ifndef STARQUILL_MODULEDIR
#define STARQUILL_MODULEDIR ""
#endif
#ifndef STARQUILL_MODULEDIR_FROM_BINDIR
#define STARQUILL_MODULEDIR_FROM_BINDIR ""
#endif

namespace sq {

QStringList cueFoldersFor(const QString &programFolder)
{
    QStringList folders{programFolder};
    const QString fromProgram = QStringLiteral(STARQUILL_CUE_DIR_FROM_BINDIR);
    if (!fromProgram.isEmpty())
        folders << QDir::cleanPath(programFolder + QLatin1Char('/') + fromProgram);
    const QString configured = QStringLiteral(STARQUILL_CUE_DIR);
    if (!configured.isEmpty() && !folders.contains(configured))
        folders << configured;
    return folders;
}

QStringList defaultCueFolders()
{
    return cueFoldersFor(QCoreApplication::applicationDirPath());
}

QString resolveCueFile(const QString &literal, const QStringList &folders)
{
    QString name = literal;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return {};
    const bool hasExtension = !QFileInfo(name).suffix().isEmpty();
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return QFileInfo(path).canonicalFilePath();
        if (!hasExtension && QFileInfo(path + QStringLiteral(".wav")).isFile())
            return QFileInfo(path + QStringLiteral(".wav")).canonicalFilePath();
    }
    return {};
}

QStringList soundModuleFolders()
{
    QStringList folders{QCoreApplication::applicationDirPath()};
    const QString installed = QStringLiteral(STARQUILL_MODULEDIR);
    if (!installed.isEmpty())
        folders << installed;
    const QString relative = QStringLiteral(STARQUILL_MODULEDIR_FROM_BINDIR);
    if (!relative.isEmpty())
        folders << QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative;
    return folders;
}

namespace {

struct BackEnd {
    SqSoundHasOutput hasOutput = nullptr;
    SqSoundPlay play = nullptr;
};

// Loaded once per process; stays loaded (a QLibrary going out of scope
// leaves its library in), as the effects it made live in it.
const BackEnd &backEnd()
{
    static const BackEnd loaded = [] {
        for (const QString &folder : soundModuleFolders()) {
            QLibrary library(QDir(folder).filePath(QStringLiteral("starquill_sound")));
            if (!library.load())
                continue;
            BackEnd found;
            found.hasOutput = reinterpret_cast<SqSoundHasOutput>(library.resolve(SQ_SOUND_HAS_OUTPUT));
            found.play = reinterpret_cast<SqSoundPlay>(library.resolve(SQ_SOUND_PLAY));
            if (found.hasOutput && found.play)
                return found;
            library.unload();
        }
        return BackEnd();
    }();
    return loaded;
}

QtMessageHandler g_previousHandler = nullptr;
Qt::HANDLE g_probingThread = nullptr;

// While the sound system is probed, what the backend says on this thread is
// dropped: no server, a stale socket or an unreachable PULSE_SERVER makes it
// print "pa_context_connect() failed" and "No audio device detected".
void quietWhileProbing(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (QThread::currentThreadId() == g_probingThread)
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The sound client library writes its own complaints straight to the
// standard error (under a file-size limit: "ftruncate() failed: File too
// large", as its shared-memory pool is refused): it goes to /dev/null
// while the client starts.
class QuietStandardError {
public:
    QuietStandardError() : m_saved(::dup(STDERR_FILENO))
    {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStandardError()
    {
        if (m_saved < 0)
            return;
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    QuietStandardError(const QuietStandardError &) = delete;
    QuietStandardError &operator=(const QuietStandardError &) = delete;

private:
    int m_saved;
};

bool probeAudioOutput()
{
    const BackEnd &sound = backEnd();
    if (!sound.hasOutput)
        return false;
    g_probingThread = QThread::currentThreadId();
    g_previousHandler = qInstallMessageHandler(quietWhileProbing);
    bool found = false;
    {
        const QuietStandardError quiet;
        found = sound.hasOutput();
    }
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    g_probingThread = nullptr;
    return found;
}

bool g_holding = false;
QList<QPointer<CuePlayer>> &holdingPlayers()
{
    static QList<QPointer<CuePlayer>> players;
    return players;
}

} // namespace

CuePlayer::CuePlayer(QObject *parent) : QObject(parent) {}

void CuePlayer::holdCues()
{
    g_holding = true;
}

bool CuePlayer::cuesHeld()
{
    return g_holding;
}

void CuePlayer::releaseCues()
{
    if (!g_holding)
        return;
    g_holding = false;
    const QList<QPointer<CuePlayer>> players = holdingPlayers();
    holdingPlayers().clear();
    for (const QPointer<CuePlayer> &player : players) {
        if (!player)
            continue;
        const QString file = std::exchange(player->m_held, QString());
        if (!file.isEmpty())
            player->start(file);
    }
}

bool CuePlayer::audioAvailable()
{
    if (m_audio < 0)
        m_audio = probeAudioOutput() ? 1 : 0;
    return m_audio == 1;
}

void CuePlayer::play(const QString &literal)
{
    const QString file = resolveCueFile(literal, defaultCueFolders());
    if (file.isEmpty())
        return;
    if (g_holding) {
        if (m_held.isEmpty())
            holdingPlayers() << QPointer<CuePlayer>(this);
        m_held = file;
        return;
    }
    start(file);
}

void CuePlayer::start(const QString &file)
{
    if (audioAvailable())
        backEnd().play(this, file);
}

} // namespace sq
