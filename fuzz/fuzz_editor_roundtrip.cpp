// SPDX-License-Identifier: MIT
// The editor's files: any bytes read and written back unchanged but for
// the one CR LF saving appends; any text written and read back the same.
#include "FuzzSupport.h"
#include "editor/TextFileCodec.h"

#include <cstring>

using namespace sq;
using sq::fuzz::check;

namespace {

// Shows the first 256 bytes, separated by spaces, to keep failure messages short; longer data is
// cut without a mark.
QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.left(256).toHex(' '));
}

// RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const QByteArray &bytes)
{
    // Read as unsigned so that bytes from 0x80 up compare as 128 to 255 rather than as negative
    // numbers.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        int length = 0;
        // The lowest code point that needs the sequence length; a smaller decoded value means an
        // overlong form.
        char32_t code = 0, smallest = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2, code = b & 0x1F, smallest = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, code = b & 0x0F, smallest = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, code = b & 0x07, smallest = 0x10000;
        } else {
            // Reached by stray continuation bytes, by 0xC0 and 0xC1, which could only begin
            // overlong forms, and by 0xF5 and up.
            return false;
        }
        if (i + length > n)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
            // euro sign.
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // E0 80 80 decodes to 0 and is overlong, ED A0 80 to the surrogate 0xD800, and F4 90 80 80
        // to 0x110000, past the end.
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// True where the Windows-1252 byte equals the code point. False does not mean the character has no
// byte: the euro sign is 0x80 there but U+20AC here.
bool fitsWindows1252Trivially(QChar c)
{
    return c.unicode() < 0x80 || (c.unicode() >= 0xA0 && c.unicode() <= 0xFF);
}

const char *name(TextEncoding e)
{
    return e == TextEncoding::Utf8 ? "UTF-8" : "Windows-1252";
}

// Uses isValidUtf8 as a second opinion on the encoding decode picks. Empty and pure ASCII files
// count as UTF-8.
void checkFile(const QByteArray &bytes)
{
    const DecodedText decoded = TextFileCodec::decode(bytes);
    const bool utf8 = isValidUtf8(bytes);
    check((decoded.encoding == TextEncoding::Utf8) == utf8, "read in the wrong encoding",
          [&] { return QStringLiteral("%1 read as %2").arg(hex(bytes), QLatin1String(name(decoded.encoding))); });
    if (decoded.encoding == TextEncoding::Windows1252) {
        // Comes before the loop, which uses one index for both the bytes and the text.
        check(decoded.text.size() == bytes.size(), "a Windows-1252 byte is not one character",
              [&] { return hex(bytes); });
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const uchar b = uchar(bytes[i]);
            if (b < 0x80 || b >= 0xA0)
                check(decoded.text[i].unicode() == b, "a Latin-1 byte read as another character",
                      [&] { return hex(bytes); });
            else if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
                check(decoded.text[i].unicode() == b, "an unassigned byte is not its C1 control",
                      [&] { return hex(bytes); });
            else
                check(decoded.text[i].unicode() > 0xFF, "a Windows-1252 letter read as a C1 control",
                      [&] { return hex(bytes); });
        }
    }

    // Encodes with the encoding just detected, since another one could not give the same bytes
    // back.
    const EncodedText encoded = TextFileCodec::encode(decoded.text, decoded.encoding);
    check(encoded.encoding == decoded.encoding, "saved in another encoding than it was read",
          [&] { return hex(bytes); });
    check(encoded.bytes == bytes + QByteArray("\r\n"), "the file does not come back byte for byte",
          [&] { return hex(bytes) + QStringLiteral(" came back as ") + hex(encoded.bytes); });
}

// A preference for UTF-8 must be kept. A preference for Windows-1252 must be kept when every
// character fits trivially; otherwise either encoding is accepted, but Windows-1252 must then use
// one byte per character.
void checkTypedText(const QString &text, TextEncoding preferred)
{
    const EncodedText encoded = TextFileCodec::encode(text, preferred);
    const auto detail
        = [&] { return QStringLiteral("%1 preferring %2").arg(hex(text.toUtf8()), QLatin1String(name(preferred))); };
    check(encoded.bytes.endsWith("\r\n"), "saved text does not end in CR LF", detail);
    // The line end that saving appends is taken off, so that the text read back can be compared
    // with the original.
    const QByteArray body = encoded.bytes.chopped(2);

    bool trivially1252 = true;
    for (QChar c : text)
        trivially1252 = trivially1252 && fitsWindows1252Trivially(c);
    if (preferred == TextEncoding::Utf8)
        check(encoded.encoding == TextEncoding::Utf8, "UTF-8 document saved in another encoding", detail);
    else if (trivially1252)
        check(encoded.encoding == TextEncoding::Windows1252, "a Windows-1252 text was saved as UTF-8", detail);
    else if (encoded.encoding == TextEncoding::Windows1252)
        check(body.size() == text.size(), "a character is not one Windows-1252 byte", detail);

    // A lone surrogate cannot be typed and has no UTF-8 form.
    if (!text.isValidUtf16())
        return;
    const DecodedText back = TextFileCodec::decode(body);
    // Windows-1252 bytes that happen to be valid UTF-8 read as UTF-8; the
    // encoding is worked out from the file alone.
    if (encoded.encoding == TextEncoding::Utf8 || back.encoding == TextEncoding::Windows1252) {
        // The two characters U+00C3 U+00A9 save as the Windows-1252 bytes C3 A9, which read back
        // as the single UTF-8 character U+00E9. Such cases, and plain ASCII saved as Windows-1252,
        // skip these checks.
        check(back.encoding == encoded.encoding, "saved text reads back in another encoding", detail);
        check(back.text == text, "saved text does not read back the same",
              [&] { return detail() + QStringLiteral(" read back as ") + hex(back.text.toUtf8()); });
    }
}

} // namespace

// Uses each input twice: as the bytes of a file, then as text typed into the editor and saved
// under either preference.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkFile(bytes);

    // The same bytes as typed text, two bytes to a UTF-16 unit.
    QString typed(bytes.size() / 2, Qt::Uninitialized);
    // The length comes from typed, so an odd last byte is left out: five bytes make two units and
    // four are copied. The units may be lone surrogates, which checkTypedText allows for.
    std::memcpy(typed.data(), bytes.constData(), size_t(typed.size()) * sizeof(QChar));
    checkTypedText(typed, TextEncoding::Utf8);
    checkTypedText(typed, TextEncoding::Windows1252);
    return 0;
}
