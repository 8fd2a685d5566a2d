// SPDX-License-Identifier: MIT
#include "CoreTestMain.h"
#include "platform/Windows1252.h"
#include <array>

using namespace sq;

namespace {

// The code page as Microsoft publishes it, byte by byte; 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D are unassigned and stand for the C1 control of their value.
std::array<char16_t, 256> codePage()
{
    std::array<char16_t, 256> table{};
    // Every byte first stands for its own value. The loop below replaces only 0x80 to 0x9F, so
    // ASCII and 0xA0 to 0xFF keep this identity: 0xE9 stays U+00E9.
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = char16_t(byte);
    const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // high[0] lands at 0x80 and high[31] at 0x9F, so byte 0x82 reads as high[2], U+201A.
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = high[i];
    return table;
}

QString hex(char16_t u)
{
    // Pads to four digits, so 0x41 prints as U+0041.
    return QStringLiteral("U+%1").arg(uint(u), 4, 16, QLatin1Char('0'));
}

} // namespace

class TestWindows1252 : public QObject {
    Q_OBJECT
private slots:
    void everyByteReadsAsItsCharacter()
    {
        const auto table = codePage();
        QByteArray all;
        for (int byte = 0; byte < 256; ++byte)
            all.append(char(byte));
        const QString text = decodeWindows1252(all);
        QCOMPARE(text.size(), 256);
        for (int byte = 0; byte < 256; ++byte) {
            QVERIFY2(text[byte].unicode() == table[byte],
                     qPrintable(QString::number(byte, 16) + " read as " + hex(text[byte].unicode())));
            // Decodes the byte again on its own, so a result that depends on its neighbours shows
            // up.
            QCOMPARE(decodeWindows1252(all.mid(byte, 1)), QString(QChar(table[byte])));
        }
    }

    // Every character of the basic plane: the byte the table gives it, or
    // none when the table has none.
    void everyCharacterWritesAsItsByteOrNone()
    {
        const auto table = codePage();
        std::array<int, 0x10000> byteOf;
        // -1 marks a character without a byte; 0 can't, because U+0000 has byte 0. The array has
        // no initialiser, so without the fill its entries would be indeterminate.
        byteOf.fill(-1);
        // Turns the table round. Its 256 values all differ, so no entry is overwritten:
        // byteOf[0x20AC] becomes 0x80, while byteOf[0x80] stays -1 and U+0080 must be refused.
        for (int byte = 0; byte < 256; ++byte)
            byteOf[table[byte]] = byte;
        // The counter is an int because a char16_t would wrap from 0xFFFF to 0 and the loop would
        // never end. Surrogates are covered too, each as a lone one.
        for (int u = 0; u < 0x10000; ++u) {
            const QChar c = QChar(char16_t(u));
            const std::optional<QByteArray> bytes = encodeWindows1252(QStringView(&c, 1));
            if (byteOf[u] < 0)
                QVERIFY2(!bytes, qPrintable(hex(char16_t(u)) + " has no byte, but was written"));
            else
                QVERIFY2(bytes && *bytes == QByteArray(1, char(byteOf[u])), qPrintable(hex(char16_t(u))));
        }
    }

    // Such a text is written as UTF-8 throughout; a lone surrogate as U+FFFD.
    void textWithoutBytesIsRefusedWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("one Greek letter among Latin")
            << QString::fromUtf8("caf\u00e9 \u03a9") << QByteArray("caf\xC3\xA9 \xCE\xA9");
        // The literal is split because a hex escape swallows every hex digit after it, and b is
        // one.
        QTest::newRow("a pair beyond the plane") << QString::fromUtf8("a\U0001F600b")
                                                 << QByteArray("a\xF0\x9F\x98\x80"
                                                               "b");
        QTest::newRow("a lone high surrogate at the end")
            << QString("ab") + QChar(0xD800) << QByteArray("ab\xEF\xBF\xBD");
        QTest::newRow("a lone low surrogate") << QString("a") + QChar(0xDC00) + QString("b")
                                              << QByteArray("a\xEF\xBF\xBD"
                                                            "b");
    }
    void textWithoutBytesIsRefusedWhole()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, utf8);
        QVERIFY(!encodeWindows1252(text));
        QCOMPARE(encodeWindows1252OrUtf8(text), utf8);
    }

    void textThatFitsIsOneBytePerCharacter()
    {
        const QString text = QString::fromUtf8("\u20ac 5 \u2013 caf\u00e9\r\n");
        QCOMPARE(encodeWindows1252(text).value_or("none"), QByteArray("\x80 5 \x96 caf\xE9\r\n"));
        QCOMPARE(encodeWindows1252OrUtf8(text), QByteArray("\x80 5 \x96 caf\xE9\r\n"));
        // Empty text has to give an empty array, not a refusal; value_or turns a refusal into
        // "none", so the two can't be mistaken for each other.
        QCOMPARE(encodeWindows1252(QString()).value_or("none"), QByteArray());
    }
};

SQ_CORE_TEST_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
