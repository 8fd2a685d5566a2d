// SPDX-License-Identifier: MIT
#pragma once
#include <QString>

namespace sq {

// The text of a REG_SZ value's data: up to its first NUL, or all `size`
// bytes when the data carries none (a value written without its NUL).
QString registryValueText(const char *data, unsigned long size);

#if defined(Q_OS_WIN)
// Read-only lookup of a string value under HKEY_LOCAL_MACHINE; "" when the
// key or value is missing or the value is not a string.
QString windowsRegistryString(const QString &keyPath, const QString &valueName);
#endif

} // namespace sq
