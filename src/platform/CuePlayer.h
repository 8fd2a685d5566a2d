// SPDX-License-Identifier: MIT
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

namespace sq {

// Where a cue literal such as "\working" or "\cfunable.wav" is looked for:
// the program's folder, then the installed data folder. The leading
// backslash is the folder separator; a literal without an extension also
// finds <name>.wav. Empty when no file exists.
QString resolveCueFile(const QString &literal, const QStringList &folders);
// The program's folder, the installation's cue folder seen from there, and
// the cue folder the build was configured for.
QStringList cueFoldersFor(const QString &programFolder);
QStringList defaultCueFolders();

// Plays wave files asynchronously. Silent, with nothing printed, when the
// file is missing or the system has no audio output. The first cue asks
// once, for the whole program, whether there is an audio output; only when
// there is one is the sound back end loaded.
class CuePlayer : public QObject {
    Q_OBJECT
public:
    explicit CuePlayer(QObject *parent = nullptr);
    void play(const QString &literal);

    // From holdCues() to releaseCues() no player starts the back end: the
    // last cue each was given waits, and plays on the release (start-up
    // holds the splash's cue until the splash is on the screen).
    static void holdCues();
    static void releaseCues();
    static bool cuesHeld();
    // Whether the answer about an audio output has come.
    static bool audioDecided();

private:
    void start(const QString &file);
    QString m_held;
};

} // namespace sq
