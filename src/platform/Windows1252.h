// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace sq {

// The Windows-1252 code page, by Qt's converter. Its five unassigned bytes
// read as the C1 controls of the same value (and those controls write back
// as them), so every byte is one character and any file comes back whole.
QString decodeWindows1252(QByteArrayView bytes);

// The text's Windows-1252 bytes; nothing when a character has no byte there.
std::optional<QByteArray> encodeWindows1252(QStringView text);

// The single-byte code page when it holds every character of `text`, else
// UTF-8 for the whole of it. ASCII comes out unchanged either way.
QByteArray encodeWindows1252OrUtf8(const QString &text);

} // namespace sq
