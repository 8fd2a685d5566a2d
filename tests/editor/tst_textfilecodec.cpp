// SPDX-License-Identifier: MIT
#include "CoreTestMain.h"
#include "editor/TextFileCodec.h"

using namespace sq;

// Declares the encoding as a meta type, the form in which test data columns carry a value.
Q_DECLARE_METATYPE(sq::TextEncoding)

// The file format: bytes in, text, bytes out plus one CR LF.
class TestTextFileCodec : public QObject {
    Q_OBJECT
private slots:
    // The encoding column is what decoding has to choose by itself: UTF-8 where the bytes are well
    // formed, otherwise Windows-1252 for the whole file.
    void fileRoundTripsWithOneCrLf_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");

        const auto utf8 = TextEncoding::Utf8;
        const auto ansi = TextEncoding::Windows1252;
        QTest::newRow("abc") << QByteArray("abc") << "abc" << utf8;
        // With no bytes there is nothing against UTF-8, so that is the answer, and encoding then
        // gives the bare CR LF.
        QTest::newRow("empty") << QByteArray() << "" << utf8;
        QTest::newRow("crlf lines") << QByteArray("one\r\ntwo") << "one\r\ntwo" << utf8;
        QTest::newRow("trailing crlf stays text") << QByteArray("abc\r\n") << "abc\r\n" << utf8;
        QTest::newRow("lone lf") << QByteArray("a\nb\n") << "a\nb\n" << utf8;
        QTest::newRow("lone cr") << QByteArray("a\rb") << "a\rb" << utf8;
        QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd\n\re") << "a\r\nb\nc\rd\n\re" << utf8;
        // The explicit length of 5 keeps the NUL inside the data; without it the literal would end
        // after "a".
        QTest::newRow("nul and tab") << QByteArray("a\0b\tc", 5) << QString::fromUtf16(u"a\0b\tc", 5) << utf8;
        QTest::newRow("utf8 letters") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC") << QString::fromUtf8("café €") << utf8;
        // The BOM stays in the text as U+FEFF, so writing the text again gives back its three
        // bytes.
        QTest::newRow("utf8 bom kept") << QByteArray("\xEF\xBB\xBFhi") << QString(QChar(0xFEFF)) + "hi" << utf8;
        QTest::newRow("utf8 paragraph separator")
            << QByteArray("a\xE2\x80\xA9z") << QString::fromUtf16(u"a\u2029z") << utf8;
        // U+FDD0 is a noncharacter, but its three bytes are well-formed UTF-8, so they must not
        // push the file into Windows-1252.
        QTest::newRow("utf8 noncharacter") << QByteArray("a\xEF\xB7\x90z") << QString::fromUtf16(u"a\uFDD0z") << utf8;
        // Four bytes become a surrogate pair, two QChars for one character.
        QTest::newRow("utf8 astral") << QByteArray("\xF0\x9F\x94\xAD") << QString::fromUtf8("\xF0\x9F\x94\xAD") << utf8;
        // 0xE9 would open a three-byte UTF-8 sequence, but nothing follows it, so the file is read
        // as Windows-1252.
        QTest::newRow("latin-1 letter") << QByteArray("caf\xE9") << QString::fromUtf8("café") << ansi;
        QTest::newRow("windows-1252 quotes and euro")
            << QByteArray("\x93Hi\x94 \x80") << QString::fromUtf8("“Hi” €") << ansi;
        // 0x81 and 0x9D have no character in Windows-1252. They become the control characters of
        // the same number, so that they can be written back unchanged.
        QTest::newRow("unassigned 1252 byte")
            << QByteArray("x\x81y\x9D") << QString::fromUtf16(u"x\u0081y\u009D") << ansi;
        QTest::newRow("truncated utf8") << QByteArray("ab\xC3") << QString::fromUtf8("abÃ") << ansi;
        // 0xC0 0xAF spells "/" in two bytes where one is enough, which UTF-8 forbids.
        QTest::newRow("overlong utf8") << QByteArray("\xC0\xAF") << QString::fromUtf8("À¯") << ansi;
        // These bytes would be U+D800, half of a surrogate pair, which UTF-8 may not encode. Read
        // singly they are "í", a no-break space and "€".
        QTest::newRow("utf8-encoded surrogate")
            << QByteArray("\xED\xA0\x80") << QString::fromUtf8("í\xC2\xA0€") << ansi;
        QByteArray every;
        // The counter is an int because an 8-bit one could not reach 256 to end the loop.
        for (int b = 0; b < 256; ++b)
            every.append(char(b));
        // The text is left empty because the test skips the comparison for this row, which it
        // knows by its name.
        QTest::newRow("every byte") << every << QString() << ansi;
    }
    void fileRoundTripsWithOneCrLf()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);

        const DecodedText decoded = TextFileCodec::decode(bytes);
        // Wrapping the name in a QByteArray compares the characters and not two pointers. Renaming
        // the row means changing it here too.
        if (QTest::currentDataTag() != QByteArray("every byte"))
            QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.encoding, encoding);
        if (encoding == TextEncoding::Windows1252)
            QCOMPARE(decoded.text.size(), bytes.size()); // one character per byte
        const EncodedText encoded = TextFileCodec::encode(decoded.text, decoded.encoding);
        // The CR LF is added even if the text ends with one: "abc\r\n" comes back as
        // "abc\r\n\r\n".
        QCOMPARE(encoded.bytes, bytes + "\r\n");
        QCOMPARE(encoded.encoding, encoding);
    }

    // The preferred encoding is a wish and the used one the outcome; they differ where the text
    // has a character without a Windows-1252 byte.
    void writesExactBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("preferred");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("used");

        const auto utf8 = TextEncoding::Utf8;
        const auto ansi = TextEncoding::Windows1252;
        QTest::newRow("abc is five bytes") << "abc" << utf8 << QByteArray("\x61\x62\x63\x0D\x0A") << utf8;
        QTest::newRow("empty is crlf") << "" << utf8 << QByteArray("\x0D\x0A") << utf8;
        // Empty text has nothing that needs UTF-8, so the preference stands.
        QTest::newRow("empty in 1252") << "" << ansi << QByteArray("\x0D\x0A") << ansi;
        QTest::newRow("1252 keeps single bytes")
            << QString::fromUtf8("é€") << ansi << QByteArray("\xE9\x80\r\n") << ansi;
        // A typed letter that Windows-1252 cannot hold is not lost.
        QTest::newRow("beyond 1252 becomes utf8")
            << QString::fromUtf8("é Ω") << ansi << QByteArray("\xC3\xA9 \xCE\xA9\r\n") << utf8;
        // In Windows-1252 the byte 0x80 is the euro sign, so U+0080 cannot be written as that byte
        // without reading back as "€". It goes out as UTF-8, 0xC2 0x80.
        QTest::newRow("C1 control without 1252 byte")
            << QString(QChar(0x80)) << ansi << QByteArray("\xC2\x80\r\n") << utf8;
        QTest::newRow("no line end translation") << "a\nb\rc" << utf8 << QByteArray("a\nb\rc\r\n") << utf8;
    }
    void writesExactBytes()
    {
        QFETCH(QString, text);
        QFETCH(TextEncoding, preferred);
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, used);
        const EncodedText encoded = TextFileCodec::encode(text, preferred);
        QCOMPARE(encoded.bytes, bytes);
        QCOMPARE(encoded.encoding, used);
        // What was written reads back as the same text plus the CR LF.
        QCOMPARE(TextFileCodec::decode(encoded.bytes).text, text + "\r\n");
    }

    // A file read a piece at a time decodes as it does whole, wherever a
    // piece ends: inside a UTF-8 sequence, a BOM, or before a bad byte.
    void decodingInPiecesMatchesWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two-byte letters") << QByteArray("caf\xC3\xA9 \xC3\xA9");
        QTest::newRow("euro sign") << QByteArray("5 \xE2\x82\xAC");
        QTest::newRow("astral") << QByteArray("\xF0\x9F\x94\xAD!");
        QTest::newRow("bom") << QByteArray("\xEF\xBB\xBFhi");
        QTest::newRow("truncated at the end") << QByteArray("ab\xC3");
        QTest::newRow("bad byte late") << QByteArray("abc\xC3\xA9\xFF");
        QTest::newRow("windows-1252") << QByteArray("caf\xE9\r\n");
    }
    void decodingInPiecesMatchesWhole()
    {
        QFETCH(QByteArray, bytes);
        const DecodedText whole = TextFileCodec::decode(bytes);
        // Both ends are included, so the first or the second piece is empty once.
        for (int split = 0; split <= bytes.size(); ++split) {
            // A new decoder for each split, because it carries an unfinished sequence from one
            // call to the next.
            TextDecoder utf8(TextEncoding::Utf8);
            QString text = utf8.decode(bytes.left(split));
            text += utf8.decode(bytes.mid(split));
            // A sequence cut off by the end of the data, as in "ab\xC3", can be told only here,
            // when no more bytes can come.
            const bool isUtf8 = utf8.finish();
            QCOMPARE(isUtf8, whole.encoding == TextEncoding::Utf8);
            // After a failed UTF-8 read the collected text is not used, so it is not compared.
            if (isUtf8)
                QCOMPARE(text, whole.text);
        }
        TextDecoder ansi(TextEncoding::Windows1252);
        const QString text = ansi.decode(bytes.left(2)) + ansi.decode(bytes.mid(2));
        // Reading as Windows-1252 succeeds for all the rows, also for those that are UTF-8, since
        // a byte without a character is accepted as well.
        QVERIFY(ansi.finish());
        if (whole.encoding == TextEncoding::Windows1252)
            QCOMPARE(text, whole.text);
    }

    // Text written a piece at a time gives the bytes of the whole text; the
    // encoding is chosen for all pieces, also when only a late one needs UTF-8.
    void writingInPiecesMatchesWhole_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<TextEncoding>("preferred");
        QTest::newRow("1252 holds all") << QStringList{"caf", QString::fromUtf8("é"), "\r\n", "x"}
                                        << TextEncoding::Windows1252;
        // "é" alone would fit in one byte, 0xE9, but the "Ω" two pieces later has none, so the "é"
        // must already go out as 0xC3 0xA9.
        QTest::newRow("last piece needs utf8")
            << QStringList{QString::fromUtf8("é"), "\n", QString::fromUtf8("Ω")} << TextEncoding::Windows1252;
        QTest::newRow("utf8") << QStringList{QString::fromUtf8("é"), "\r", "b"} << TextEncoding::Utf8;
        // Without pieces the result is that of empty text, the CR LF alone.
        QTest::newRow("no pieces") << QStringList{} << TextEncoding::Windows1252;
    }
    void writingInPiecesMatchesWhole()
    {
        QFETCH(QStringList, pieces);
        QFETCH(TextEncoding, preferred);
        const EncodedText whole = TextFileCodec::encode(pieces.join(QString()), preferred);
        QByteArray bytes;
        TextEncoding used = preferred;
        // Each call begins again at the first piece, so the pieces can be walked more than once. A
        // visitor that returns false stops the walk.
        const auto forEachPiece = [&](const TextFileCodec::PieceVisitor &visit) {
            for (const QString &piece : pieces)
                if (!visit(piece))
                    return;
        };
        QVERIFY(TextFileCodec::write(
            forEachPiece, preferred,
            [&](QByteArrayView chunk) {
                bytes.append(chunk);
                return true;
            },
            used));
        // The whole text ends in one CR LF, so this also shows that none is added between the
        // pieces.
        QCOMPARE(bytes, whole.bytes);
        QCOMPARE(used, whole.encoding);
        // A refused write is reported.
        QVERIFY(!TextFileCodec::write(
            forEachPiece, preferred, [](QByteArrayView) { return false; }, used));
    }
};

SQ_CORE_TEST_MAIN(TestTextFileCodec)
#include "tst_textfilecodec.moc"
