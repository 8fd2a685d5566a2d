// SPDX-License-Identifier: MIT
#include "Windows1252.h"
#include <QStringEncoder>
#include <array>

namespace sq {

namespace {

// Windows-1252 0x80..0x9F; the unassigned bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

int toWindows1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(kHighControls.size()); ++i)
        if (kHighControls[i] == u)
            return 0x80 + i;
    return -1;
}

QChar fromWindows1252(uchar byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHighControls[byte - 0x80]);
    return QLatin1Char(char(byte));
}

bool encodeWindows1252(QStringView text, QByteArray &out)
{
    for (QChar c : text) {
        const int byte = toWindows1252(c);
        if (byte < 0)
            return false;
        out.append(char(byte));
    }
    return true;
}

QByteArray encodeWindows1252OrUtf8(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    if (encodeWindows1252(text, bytes))
        return bytes;
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return utf8.encode(text);
}

} // namespace sq
