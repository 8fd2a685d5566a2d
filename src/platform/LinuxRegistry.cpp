#include "LinuxRegistry.h"

namespace sq {

QString linuxRegistryString(const QString &, const QString &)
{
    return {};
}

} // namespace sq
