// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

namespace sq {

// The Windows-1252 code page, its five unassigned bytes taken as the C1
// controls of the same value so that every byte is one character.
QChar fromWindows1252(uchar byte);

// The character's Windows-1252 byte, or -1 when it has none.
int toWindows1252(QChar c);

// Appends `text` to `out` in Windows-1252; false (and `out` unfinished)
// when a character has no byte there.
bool encodeWindows1252(QStringView text, QByteArray &out);

// The single-byte code page when it holds every character of `text`, else
// UTF-8 for the whole of it. ASCII comes out unchanged either way.
QByteArray encodeWindows1252OrUtf8(const QString &text);

} // namespace sq
