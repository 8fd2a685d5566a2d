#pragma once
#include <QString>

namespace sq {

// What the About box reads from the Windows registry, answered from what a
// Linux desktop knows. Returns "" for anything it does not know.
QString linuxRegistryString(const QString &keyPath, const QString &valueName);

} // namespace sq
