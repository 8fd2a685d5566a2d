#include "TextFileCodec.h"
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace sq {

namespace {

// Windows-1252 0x80..0x9F; the unassigned bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar fromWindows1252(uchar byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHighControls[byte - 0x80]);
    return QLatin1Char(char(byte));
}

// -1 when the character has no Windows-1252 byte.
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

bool encodeWindows1252(const QString &text, QByteArray &out)
{
    out.reserve(text.size() + 2);
    for (QChar c : text) {
        const int byte = toWindows1252(c);
        if (byte < 0)
            return false;
        out.append(char(byte));
    }
    return true;
}

QByteArray encodeUtf8(const QString &text)
{
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

} // namespace

DecodedText TextFileCodec::decode(const QByteArray &bytes)
{
    // A BOM stays part of the text, so that it is written back.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    // Only a file that comes back byte for byte counts as UTF-8.
    if (!utf8.hasError() && encodeUtf8(text) == bytes)
        return {text, TextEncoding::Utf8};

    text.clear();
    text.reserve(bytes.size());
    for (char byte : bytes)
        text.append(fromWindows1252(uchar(byte)));
    return {text, TextEncoding::Windows1252};
}

EncodedText TextFileCodec::encode(const QString &text, TextEncoding preferred)
{
    EncodedText result;
    if (preferred == TextEncoding::Windows1252 && encodeWindows1252(text, result.bytes)) {
        result.encoding = TextEncoding::Windows1252;
    } else {
        result.bytes = encodeUtf8(text);
        result.encoding = TextEncoding::Utf8;
    }
    result.bytes.append("\r\n", 2);
    return result;
}

} // namespace sq
