// SPDX-License-Identifier: MIT
// starquill-sound-check: answers, by its exit status, whether the system
// has an audio output (0 yes, 1 no). The program asks it before loading
// the sound back end, so that without a sound server neither QtMultimedia
// nor the sound client is ever mapped into the program itself.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return QMediaDevices::defaultAudioOutput().isNull() ? 1 : 0;
}
