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
    return QChar(byte);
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

} // namespace

TextDecoder::TextDecoder(TextEncoding encoding)
    : m_encoding(encoding),
      // A BOM stays part of the text, so that it is written back.
      m_utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom),
      m_check(QStringConverter::Utf8, QStringConverter::Flag::Default)
{
}

QString TextDecoder::decode(QByteArrayView bytes)
{
    QString text;
    if (m_encoding == TextEncoding::Windows1252) {
        text.resize(bytes.size());
        QChar *out = text.data();
        for (char byte : bytes)
            *out++ = fromWindows1252(uchar(byte));
        return text;
    }
    if (!m_ok)
        return text;
    text = m_utf8.decode(bytes);
    // Only a file that comes back byte for byte counts as UTF-8.
    m_unmatched.append(bytes.data(), bytes.size());
    const QByteArray again = m_check.encode(text);
    if (m_utf8.hasError() || !m_unmatched.startsWith(again)) {
        m_ok = false;
        return QString();
    }
    m_unmatched.remove(0, again.size());
    return text;
}

bool TextDecoder::finish()
{
    if (m_encoding == TextEncoding::Utf8 && !m_unmatched.isEmpty())
        m_ok = false;
    return m_ok;
}

DecodedText TextFileCodec::decode(const QByteArray &bytes)
{
    TextDecoder utf8(TextEncoding::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.finish())
        return {text, TextEncoding::Utf8};
    return {TextDecoder(TextEncoding::Windows1252).decode(bytes), TextEncoding::Windows1252};
}

EncodedText TextFileCodec::encode(const QString &text, TextEncoding preferred)
{
    EncodedText result;
    result.bytes.reserve(text.size() + 2);
    write([&](const PieceVisitor &visit) { visit(text); }, preferred,
          [&](QByteArrayView bytes) {
              result.bytes.append(bytes);
              return true;
          },
          result.encoding);
    return result;
}

bool TextFileCodec::write(const std::function<void(const PieceVisitor &)> &forEachPiece, TextEncoding preferred,
                           const ByteSink &sink, TextEncoding &used)
{
    used = TextEncoding::Utf8;
    if (preferred == TextEncoding::Windows1252) {
        bool fits = true;
        forEachPiece([&](QStringView piece) {
            for (QChar c : piece)
                if (toWindows1252(c) < 0)
                    return fits = false;
            return true;
        });
        if (fits)
            used = TextEncoding::Windows1252;
    }
    // Pieces never split a surrogate pair: a break lies between any two.
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    constexpr qsizetype kFlushAt = 1024 * 1024;
    QByteArray buffer;
    bool ok = true;
    const auto flush = [&] {
        ok = ok && sink(buffer);
        buffer.clear();
        return ok;
    };
    forEachPiece([&](QStringView piece) {
        if (used == TextEncoding::Windows1252)
            encodeWindows1252(piece, buffer);
        else
            buffer += utf8.encode(piece);
        return buffer.size() < kFlushAt || flush();
    });
    buffer.append("\r\n", 2);
    return flush();
}

} // namespace sq
