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
// file is missing or there is no sound server.
class CuePlayer : public QObject {
    Q_OBJECT
public:
    explicit CuePlayer(QObject *parent = nullptr);
    void play(const QString &literal);

private:
    bool audioAvailable();
    int m_audio = -1; // -1 unknown, 0 no, 1 yes
};

} // namespace sq
