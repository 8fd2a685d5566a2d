// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <functional>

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

// Decodes a file a piece at a time in one encoding, so that a large file
// is never held as bytes and text at once. Each piece's text follows the
// text of the pieces before it.
class TextDecoder {
public:
    explicit TextDecoder(TextEncoding encoding);
    QString decode(QByteArrayView bytes);
    // False once the bytes are no UTF-8 that comes back byte for byte
    // (always true for Windows-1252, which takes any byte).
    bool ok() const { return m_ok; }
    // At the end of the file: ok(), and no byte is left over.
    bool finish();

private:
    TextEncoding m_encoding;
    QStringDecoder m_utf8;
    QStringEncoder m_check;
    QByteArray m_unmatched; // bytes read whose text has not been seen yet
    bool m_ok = true;
};

class TextFileCodec {
public:
    static DecodedText decode(const QByteArray &bytes);
    // The text in `preferred` followed by exactly one CR LF.
    static EncodedText encode(const QString &text, TextEncoding preferred);

    // The same for a text given piece by piece, handed to `sink` a piece of
    // bytes at a time, so no copy of a large document is made: `forEachPiece`
    // calls its argument with each piece in order, and stops when it returns
    // false; it may be run twice (once to learn that Windows-1252 cannot
    // hold the text). False when `sink` refused bytes; `used` is the
    // encoding written.
    using PieceVisitor = std::function<bool(QStringView)>;
    using ByteSink = std::function<bool(QByteArrayView)>;
    static bool write(const std::function<void(const PieceVisitor &)> &forEachPiece, TextEncoding preferred,
                      const ByteSink &sink, TextEncoding &used);
};

} // namespace sq
