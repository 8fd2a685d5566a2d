// SPDX-License-Identifier: MIT
#include "CuePlayer.h"
#include "Modules.h"
#include "sound/SoundBackEnd.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#ifdef Q_OS_LINUX
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
extern char **environ;
#endif

#ifndef STARQUILL_CUE_DIR
#define STARQUILL_CUE_DIR ""
#endif
#ifndef STARQUILL_CUE_DIR_FROM_BINDIR
#define STARQUILL_CUE_DIR_FROM_BINDIR ""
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

namespace {

struct BackEnd {
    SqSoundHasOutput hasOutput = nullptr;
    SqSoundPlay play = nullptr;
};

// Loaded once per process; stays loaded, as the effects it made live in it.
const BackEnd &backEnd()
{
    static const BackEnd loaded = [] {
        const QList<QFunctionPointer> entries
            = loadModuleEntries(QStringLiteral("starquill_sound"), {SQ_SOUND_HAS_OUTPUT, SQ_SOUND_PLAY});
        if (entries.size() == 2)
            return BackEnd{reinterpret_cast<SqSoundHasOutput>(entries[0]), reinterpret_cast<SqSoundPlay>(entries[1])};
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

enum class Audio { Unknown, Checking, Present, Absent };
Audio g_audio = Audio::Unknown;
// The last cue of each player given while the check runs.
QList<QPair<QPointer<CuePlayer>, QString>> &waitingCues()
{
    static QList<QPair<QPointer<CuePlayer>, QString>> cues;
    return cues;
}

void playOn(CuePlayer *player, const QString &file)
{
    if (g_audio == Audio::Present)
        backEnd().play(player, file);
}

void decide(bool present)
{
    g_audio = present ? Audio::Present : Audio::Absent;
    const QList<QPair<QPointer<CuePlayer>, QString>> cues = std::exchange(waitingCues(), {});
    for (const auto &cue : cues)
        if (cue.first)
            playOn(cue.first, cue.second);
}

QString soundCheckProgram()
{
    for (const QString &folder : moduleFolders()) {
        const QFileInfo program(QDir(folder).filePath(QStringLiteral("starquill-sound-check")));
        if (program.isFile() && program.isExecutable())
            return program.filePath();
    }
    return {};
}

// Whether there is an audio output is asked of a helper process, so that
// without one neither the back end nor the sound client below it is ever
// mapped into the program; the cues given meanwhile wait for the answer.
// The helper is watched through a process descriptor, which wakes the
// event loop when it ends. Without the helper (or without process
// descriptors) the back end itself is asked, here.
void beginAudioCheck()
{
    g_audio = Audio::Checking;
#ifdef Q_OS_LINUX
    const QByteArray program = QFile::encodeName(soundCheckProgram());
    QCoreApplication *app = QCoreApplication::instance();
    if (program.isEmpty() || !app) {
        decide(probeAudioOutput());
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(program.constData()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    const int ended = spawned == 0 ? int(syscall(SYS_pidfd_open, pid, 0)) : -1;
    if (ended < 0) {
        if (spawned == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        decide(probeAudioOutput());
        return;
    }
    auto *watch = new QSocketNotifier(ended, QSocketNotifier::Read, app);
    const auto finish = [watch, pid, ended](bool answered) {
        if (!watch->isEnabled())
            return; // already reaped
        watch->setEnabled(false);
        watch->deleteLater();
        if (!answered)
            kill(pid, SIGKILL);
        int status = 0;
        const bool reaped = waitpid(pid, &status, 0) == pid;
        close(ended);
        if (answered)
            decide(reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    QObject::connect(watch, &QSocketNotifier::activated, watch, [finish] { finish(true); });
    // A program that ends before the answer leaves no helper behind.
    QObject::connect(app, &QCoreApplication::aboutToQuit, watch, [finish] { finish(false); });
#else
    decide(probeAudioOutput());
#endif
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

bool CuePlayer::audioDecided()
{
    return g_audio == Audio::Present || g_audio == Audio::Absent;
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
    switch (g_audio) {
    case Audio::Present:
    case Audio::Absent: playOn(this, file); return;
    case Audio::Unknown:
    case Audio::Checking: break;
    }
    QList<QPair<QPointer<CuePlayer>, QString>> &waiting = waitingCues();
    const auto mine
        = std::find_if(waiting.begin(), waiting.end(), [this](const auto &cue) { return cue.first == this; });
    if (mine != waiting.end())
        mine->second = file;
    else
        waiting.append({QPointer<CuePlayer>(this), file});
    if (g_audio == Audio::Unknown)
        beginAudioCheck();
}

} // namespace sq
