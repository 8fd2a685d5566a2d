// SPDX-License-Identifier: MIT
#include "Windows1252.h"
#include <QStringDecoder>
#include <QStringEncoder>

namespace sq {

namespace {
constexpr char kName[] = "windows-1252";
}

QString decodeWindows1252(QByteArrayView bytes)
{
    QStringDecoder decoder(kName, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

std::optional<QByteArray> encodeWindows1252(QStringView text)
{
    // Stateless: a lone surrogate at the end is an error, not held back.
    QStringEncoder encoder(kName, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

QByteArray encodeWindows1252OrUtf8(const QString &text)
{
    if (std::optional<QByteArray> bytes = encodeWindows1252(text))
        return *bytes;
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return utf8.encode(text);
}

} // namespace sq
