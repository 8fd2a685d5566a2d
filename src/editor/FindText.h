// SPDX-License-Identifier: MIT
#pragma once
#include <QLocale>
#include <QString>

namespace sq {

// 0-based index of the first occurrence of `needle` in `text` that starts
// at or after `from`, or -1. Letters that differ only in case match, by the
// case rules of `locale` (so in Turkish, I matches ı and not i).
//
// Each character is compared through its own lower-case form; a character
// whose lower case would be longer (İ outside Turkish) is compared through
// its simple lower case, so indexes in the text never shift.
int findText(const QString &text, const QString &needle, int from, const QLocale &locale = QLocale());

} // namespace sq
