// SPDX-License-Identifier: MIT
#include "TextFileCodec.h"
#include "platform/Windows1252.h"
#include <QStringDecoder>

namespace sq {

// Converts file bytes to text and back, in UTF-8 or Windows-1252. TextDecoder takes bytes in
// chunks and carries unconfirmed ones between calls, so its result counts only once finish() has
// followed the last chunk. TextFileCodec::decode() tries UTF-8 this way and falls back to
// Windows-1252. Going back, encode() runs write() with a sink that fills a byte array, and write()
// settles on one encoding before any bytes go out.
TextDecoder::TextDecoder(TextEncoding encoding)
    : m_encoding(encoding),
      // A BOM stays part of the text, so that it is written back.
      m_utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom),
      m_check(QStringConverter::Utf8, QStringConverter::Flag::Default)
{}

QString TextDecoder::decode(QByteArrayView bytes)
{
    if (m_encoding == TextEncoding::Windows1252)
        return decodeWindows1252(bytes);
    if (!m_ok)
        return QString();
    QString text = m_utf8.decode(bytes);
    // Only a file that comes back byte for byte counts as UTF-8.
    m_unmatched.append(bytes.data(), bytes.size());
    // If é (C3 A9) is split between two calls, the first gives no text and leaves C3 unmatched;
    // the second gives é, whose two bytes then match and are removed.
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
    // Bytes left here belong to a sequence the input cut short.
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
        // One piece that does not fit sends the whole text to UTF-8. The walk must stop on false,
        // as `fits` keeps only the latest answer.
        forEachPiece([&](QStringView piece) { return fits = encodeWindows1252(piece).has_value(); });
        if (fits)
            used = TextEncoding::Windows1252;
    }
    // Pieces never split a surrogate pair: a break lies between any two.
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    constexpr qsizetype kFlushAt = 1024 * 1024;
    QByteArray buffer;
    bool ok = true;
    const auto flush = [&] {
        // After one failure `ok` stays false, so the sink is not called again.
        ok = ok && sink(buffer);
        buffer.clear();
        return ok;
    };
    forEachPiece([&](QStringView piece) {
        if (used == TextEncoding::Windows1252)
            buffer += *encodeWindows1252(piece);
        else
            buffer += utf8.encode(piece);
        return buffer.size() < kFlushAt || flush();
    });
    buffer.append("\r\n", 2);
    return flush();
}

} // namespace sq
