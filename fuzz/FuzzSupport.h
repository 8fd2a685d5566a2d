// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace sq::fuzz {

// A broken invariant: say which, with the text involved, and abort so that
// libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char *what, const QString &detail = QString())
{
    QByteArray shown;
    for (const char c : detail.toUtf8()) {
        if (uchar(c) < 0x20 || c == 0x7F)
            shown += "\\x" + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
        else
            shown += c;
    }
    std::fprintf(stderr, "\n*** invariant broken: %s\n*** %s\n", what, shown.constData());
    std::abort();
}

inline void check(bool ok, const char *what, const QString &detail = QString())
{
    if (!ok)
        fail(what, detail);
}

// The same with the detail worked out only on failure, for hot checks.
template <class Describe, class = decltype(QString(std::declval<Describe>()()))>
inline void check(bool ok, const char *what, Describe &&describe)
{
    if (!ok)
        fail(what, describe());
}

// The locales whose separators matter: "." and ",", "," and ".", a narrow
// no-break space, Indian grouping, and Arabic separators and signs.
inline const QLocale &locale(int index)
{
    static const QLocale locales[] = {
        QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("de_DE")), QLocale(QStringLiteral("fr_FR")),
        QLocale(QStringLiteral("hi_IN")), QLocale(QStringLiteral("ar_EG")),
    };
    return locales[index % 5];
}

// Inputs that start with a byte of 0xF0 and up name a locale with it and
// the rest is the payload; anything else runs in en_US, so readable seeds
// stay readable.
inline QByteArray takeLocale(const std::uint8_t *data, std::size_t size)
{
    int index = 0;
    if (size > 0 && data[0] >= 0xF0) {
        index = data[0] & 0x0F;
        ++data;
        --size;
    }
    QLocale::setDefault(locale(index));
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline bool containsNonFiniteWord(const QString &text)
{
    return text.contains(QLatin1String("inf"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("nan"), Qt::CaseInsensitive);
}

} // namespace sq::fuzz
