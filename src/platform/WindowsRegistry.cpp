// SPDX-License-Identifier: MIT
#include "WindowsRegistry.h"

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace sq {

// Looks up a registry string in two queries, the first for its type and size and the second for
// the data, then cuts the bytes at the first NUL and decodes them from the local 8-bit encoding.
QString registryValueText(const char *data, unsigned long size)
{
    unsigned long length = 0;
    while (length < size && data[length] != '\0')
        ++length;
    return QString::fromLocal8Bit(data, qsizetype(length));
}

#if defined(Q_OS_WIN)
QString windowsRegistryString(const QString &keyPath, const QString &valueName)
{
    const QByteArray key = keyPath.toLocal8Bit();
    const QByteArray value = valueName.toLocal8Bit();
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.constData(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return {};
    QString result;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(handle, value.constData(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS
        && type == REG_SZ) {
        QByteArray buffer(qsizetype(size), '\0');
        // The second query sets type and size afresh, so both are taken from this call. A value
        // that has outgrown the buffer since the first query makes it fail, and the result stays
        // empty.
        if (RegQueryValueExA(handle, value.constData(), nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size)
                == ERROR_SUCCESS
            && type == REG_SZ)
            result = registryValueText(buffer.constData(), size);
    }
    RegCloseKey(handle);
    return result;
}
#endif

} // namespace sq
