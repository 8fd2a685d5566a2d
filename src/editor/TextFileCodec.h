#pragma once
#include <QByteArray>
#include <QString>

namespace sq {

// How the editor's files turn into text and back.
//
// The editor keeps a file's bytes: nothing is added, dropped or translated,
// line ends included. The only thing appended on saving is one CR LF.
//
// On Windows this was the ANSI code page. Here a file that is valid UTF-8
// (the desktop's own encoding) is read as UTF-8; any other file is read as
// Windows-1252, with its five unassigned bytes taken as the C1 controls of
// the same value, so every byte stands for exactly one character and any
// file, even a binary one, comes back byte for byte. A document keeps the
// encoding it was read in. When the user has typed a character that
// Windows-1252 cannot hold, the document is written as UTF-8 instead, so
// nothing typed is lost; the text then reads back the same.
enum class TextEncoding { Utf8, Windows1252 };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

struct EncodedText {
    QByteArray bytes;
    TextEncoding encoding = TextEncoding::Utf8; // the one actually used
};

class TextFileCodec {
public:
    static DecodedText decode(const QByteArray &bytes);
    // The text in `preferred` followed by exactly one CR LF.
    static EncodedText encode(const QString &text, TextEncoding preferred);
};

} // namespace sq
