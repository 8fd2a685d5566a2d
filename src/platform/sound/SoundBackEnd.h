// SPDX-License-Identifier: MIT
#pragma once
// The sound back end, a module of its own that the cue player loads only
// when a cue is to be played, so that QtMultimedia and the libraries under
// it are not loaded while the program starts.
#include <QString>

class QObject;

extern "C" {
// Whether the system has an audio output to play on: the back end's
// default output device.
typedef bool (*SqSoundHasOutput)();
// Starts `file` playing, owned by `owner`, and returns at once; the player
// object deletes itself when it is done.
typedef void (*SqSoundPlay)(QObject *owner, const QString &file);
}

#define SQ_SOUND_HAS_OUTPUT "sqSoundHasOutput"
#define SQ_SOUND_PLAY "sqSoundPlay"
