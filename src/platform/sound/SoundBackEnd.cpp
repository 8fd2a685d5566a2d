// SPDX-License-Identifier: MIT
#include "SoundBackEnd.h"
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

// Reports whether there is a default audio output and plays a file through a QSoundEffect that the
// given owner holds.
extern "C" Q_DECL_EXPORT bool sqSoundHasOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

extern "C" Q_DECL_EXPORT void sqSoundPlay(QObject *owner, const QString &file)
{
    auto *effect = new QSoundEffect(owner);
    effect->setSource(QUrl::fromLocalFile(file));
    // A change of playing state while the file still loads is not the end of the sound.
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying() && effect->status() != QSoundEffect::Loading)
            effect->deleteLater();
    });
    // A file that cannot be loaded may never start playing, so the error status also leads to
    // deletion.
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    effect->play();
}
