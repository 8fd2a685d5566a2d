// SPDX-License-Identifier: MIT
#include "ut_time/Module1.h"

namespace sq::Module1 {

qint16 ZoneOffsetFor(Zone zone, bool daylight)
{
    qint16 standard = 5;
    switch (zone) {
    case Zone::Eastern: standard = 5; break;
    case Zone::Central: standard = 6; break;
    case Zone::Mountain: standard = 7; break;
    case Zone::Pacific: standard = 8; break;
    case Zone::Alaska: standard = 9; break;
    case Zone::Hawaii: standard = 10; break;
    }
    return daylight ? qint16(standard - 1) : standard;
}

void CalculateStandardTime()
{
    // Worked in int: UThour - ZoneOffset can leave the 16-bit range for a
    // UThour near -32768, and every final value fits again.
    int hour = int(UThour) - int(ZoneOffset);
    if (hour == 12)
        AmPm = QStringLiteral(" PM"); // noon
    if (hour == 0) {
        hour = 12; // midnight
        AmPm = QStringLiteral(" AM");
    }
    if (hour < 12)
        AmPm = QStringLiteral(" AM");
    if (hour > 12) {
        hour -= 12;
        AmPm = QStringLiteral(" PM");
    }
    if (hour < 0) {
        hour += 24;
        if (hour > 12) {
            hour -= 12;
            AmPm = QStringLiteral(" PM");
        } else if (hour == 12) {
            AmPm = QStringLiteral(" PM"); // noon of the previous day
        }
        PreviousDay = QStringLiteral("True");
    } else {
        PreviousDay = QStringLiteral("False");
    }
    StandardHour = qint16(hour);
}

QString StandardTimeText()
{
    const auto twoDigits = [](int value) {
        const QString digits = QString::number(value);
        return value < 10 ? QStringLiteral("0") + digits : digits;
    };
    return twoDigits(StandardHour) + QStringLiteral(":") + twoDigits(UTminute) + AmPm;
}

} // namespace sq::Module1
