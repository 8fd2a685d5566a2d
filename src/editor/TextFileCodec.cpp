#include "TextFileCodec.h"
#include "platform/Windows1252.h"
#include <QStringDecoder>

namespace sq {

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
