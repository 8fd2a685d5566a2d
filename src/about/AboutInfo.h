// SPDX-License-Identifier: MIT
#pragma once
#include <QString>

namespace sq::about {

// The program's version information as the About box shows it; the
// version numbers come from the build.
inline const char *const kApplicationTitle = "STARQUILL";
inline const char *const kComments = "Freeware";

// "Version 3.0.8"; a revision of 0 is left out ("Version 3.1").
QString versionLine(int major, int minor, int revision);

} // namespace sq::about
