// SPDX-License-Identifier: MIT
#include "AboutInfo.h"

namespace sq::about {

// Builds the dotted version text; a minor of 0 stays, so 3, 0, 0 gives "Version 3.0".
QString versionLine(int major, int minor, int revision)
{
    QString line = QStringLiteral("Version %1.%2").arg(major).arg(minor);
    if (revision != 0)
        line += QStringLiteral(".%1").arg(revision);
    return line;
}

} // namespace sq::about
