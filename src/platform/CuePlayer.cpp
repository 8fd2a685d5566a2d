#include "CuePlayer.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QThread>
#include <QtGlobal>
#include <cstdio>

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

CuePlayer::CuePlayer(QObject *parent) : QObject(parent) {}

namespace {

QtMessageHandler g_previousHandler = nullptr;
Qt::HANDLE g_probingThread = nullptr;

// While the sound server is probed, what the backend says on this thread is
// dropped: a stale socket or an unreachable PULSE_SERVER makes it print
// "pa_context_connect() failed" and "No audio device detected".
void quietWhileProbing(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (QThread::currentThreadId() == g_probingThread)
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

bool probeAudioOutputs()
{
    g_probingThread = QThread::currentThreadId();
    g_previousHandler = qInstallMessageHandler(quietWhileProbing);
    const bool found = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    g_probingThread = nullptr;
    return found;
}

} // namespace

bool CuePlayer::audioAvailable()
{
    if (m_audio < 0) {
        // No server socket: do not even start the backend.
        const QByteArray server = qgetenv("PULSE_SERVER");
        const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
        const bool socket = !server.isEmpty()
            || (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/pulse/native")));
        m_audio = (socket && probeAudioOutputs()) ? 1 : 0;
    }
    return m_audio == 1;
}

void CuePlayer::play(const QString &literal)
{
    const QString file = resolveCueFile(literal, defaultCueFolders());
    if (file.isEmpty() || !audioAvailable())
        return;
    auto *effect = new QSoundEffect(this);
    effect->setSource(QUrl::fromLocalFile(file));
    connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying() && effect->status() != QSoundEffect::Loading)
            effect->deleteLater();
    });
    connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    effect->play();
}

} // namespace sq
