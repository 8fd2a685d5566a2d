// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QtGlobal>

// The Universal-Time conversion and the variables both time panels share.
// There is one set for the whole program: a panel writes the inputs, calls
// CalculateStandardTime and reads the outputs straight back.
namespace sq::Module1 {

// "True" or "False"; empty until the first calculator window loads.
inline QString PreviousDay;
inline QString AmPm; // " AM" or " PM"
inline qint16 UThour = 0;
inline qint16 UTminute = 0;
inline qint16 ZoneOffset = 0; // hours the zone's clock is behind UT
inline qint16 StandardHour = 0; // 1 to 12

enum class Zone { Eastern, Central, Mountain, Pacific, Alaska, Hawaii };

// Hours behind Universal Time; daylight saving time is one hour less.
qint16 ZoneOffsetFor(Zone zone, bool daylight);

// Reads UThour and ZoneOffset; writes StandardHour, AmPm and PreviousDay.
void CalculateStandardTime();

// "hh:mm AM" from StandardHour, UTminute and AmPm.
QString StandardTimeText();

} // namespace sq::Module1
