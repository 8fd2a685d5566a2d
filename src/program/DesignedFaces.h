#pragma once
#include <QString>
#include <QStringList>

namespace sq {

// The windows ask for the faces they were designed with ("MS Sans Serif",
// "Arial", "Times New Roman"), which a Linux desktop rarely has. Left alone,
// every first use of one makes Qt search the system's fall-backs for it.
// Mapping each to an installed face once, at start, skips that search.

// The first of `candidates` that `installed` holds (compared without case),
// or "" when none is there.
QString firstInstalledFace(const QStringList &candidates, const QStringList &installed);

// The faces tried for a designed name, best match first; empty for a name
// that is not one of the three.
QStringList faceCandidates(const QString &designedName);

// Installs the substitutions for every designed face the system lacks.
// Needs the application object; the designed names themselves stay as the
// fonts' family names.
void mapDesignedFaces();

} // namespace sq
