// SPDX-License-Identifier: MIT
#include "CoreTestMain.h"
#include "editor/FindText.h"

using namespace sq;

// Checks findText as a plain function, without any window. It gives the index of the first match
// at or after a start position, or -1, and ignores case by the rules of the locale passed in.
// Indexes count UTF-16 units of the text as given, not of a lowered copy.
class TestFindText : public QObject {
    Q_OBJECT
private slots:
    void findsFromPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("found");

        QTest::newRow("case differs") << "xAbyab"
                                      << "ab" << 0 << "en_US" << 1;
        // The match at 1 began before the start position 2, so it no longer counts, and the next
        // one is at 4.
        QTest::newRow("from second letter of match") << "xAbyab"
                                                     << "ab" << 2 << "en_US" << 4;
        QTest::newRow("no wrap to start") << "xAbyab"
                                          << "ab" << 5 << "en_US" << -1;
        // Matches may overlap: the one at 0 does not use up the letter at 1, so a search from 1
        // finds "aa" right there.
        QTest::newRow("overlapping") << "aaaa"
                                     << "aa" << 1 << "en_US" << 1;
        QTest::newRow("last overlapping") << "aaaa"
                                          << "aa" << 2 << "en_US" << 2;
        QTest::newRow("after last overlapping") << "aaaa"
                                                << "aa" << 3 << "en_US" << -1;
        // A start past the end is allowed and simply finds nothing.
        QTest::newRow("start beyond text") << "abc"
                                           << "c" << 10 << "en_US" << -1;
        QTest::newRow("needle longer than text") << "ab"
                                                 << "abc" << 0 << "en_US" << -1;
        QTest::newRow("accented capitals")
            << QString::fromUtf8("une ÉCOLE") << QString::fromUtf8("école") << 0 << "fr_FR" << 4;
        QTest::newRow("accent still matters") << "ecole" << QString::fromUtf8("école") << 0 << "fr_FR" << -1;
        QTest::newRow("turkish dotless i")
            << QString::fromUtf8("KIŞ kış") << QString::fromUtf8("kış") << 0 << "tr_TR" << 0;
        QTest::newRow("turkish I is not i") << "IS"
                                            << "is" << 0 << "tr_TR" << -1;
        QTest::newRow("english I is i") << "IS"
                                        << "is" << 0 << "en_US" << 0;
        // İ lowers to two characters outside Turkish; indexes must not shift.
        QTest::newRow("dotted capital keeps indexes") << QString::fromUtf8("İx y") << "y" << 0 << "en_US" << 3;
        // Most characters are passed over by their first character alone:
        // any that lowers to the needle's must still be looked at.
        QTest::newRow("kelvin sign is k") << QString::fromUtf8("xx\u212Ay") << "ky" << 0 << "en_US" << 2;
        QTest::newRow("turkish I starts a dotless match") << "xxIS" << QString::fromUtf8("ıs") << 0 << "tr_TR" << 2;
        QTest::newRow("match after the first eight") << "abcdefghijkLM"
                                                     << "lm" << 0 << "en_US" << 11;
        // The match takes the last two units, 40 and 41, so the final place where the needle still
        // fits has to be tried.
        QTest::newRow("match ends the text") << QString(40, 'x') + "aB"
                                             << "ab" << 0 << "en_US" << 40;
        QTest::newRow("match inside the first eight") << "xxxAbxxxxxxx"
                                                      << "ab" << 0 << "en_US" << 3;
        // The "ab" at 4 is followed by "A" instead of "c". The search must go on from just after
        // that false start to reach the match at 6.
        QTest::newRow("false start before the match") << "xxxxabAbcxxxxxxxxxxx"
                                                      << "abc" << 0 << "en_US" << 6;
        // Long documents are searched a piece at a time.
        const QString x65535(65535, 'x');
        // This capital lies outside the 16-bit range and takes two units, a surrogate pair. Its
        // small form, the needle in the rows below, is a pair too.
        const QString deseretCapital = QString::fromUtf8("\xF0\x90\x90\x80");
        // "A" is at 65535 and "b" at 65536, so neither side of the boundary holds the whole match.
        QTest::newRow("match across a piece boundary") << x65535 + "Ab"
                                                       << "ab" << 0 << "en_US" << 65535;
        QTest::newRow("match in a later piece") << QString(200000, 'x') + "AB"
                                                << "ab" << 0 << "en_US" << 200000;
        // The only place left for two letters is 99998. An index kept in 16 bits would wrap to
        // 34462.
        QTest::newRow("match beyond 16 bits from far on") << QString(100000, 'a') << "aa" << 99998 << "en_US" << 99998;
        QTest::newRow("pair across a piece boundary")
            << x65535 + deseretCapital + "y" << QString::fromUtf8("\xF0\x90\x90\xA8") << 0 << "en_US" << 65535;
        // The pair fills 65535 and 65536, which puts "Y" at 65537. Counting the pair as one
        // character would give 65536.
        QTest::newRow("after a pair across a piece boundary") << x65535 + deseretCapital + "Y"
                                                              << "y" << 0 << "en_US" << 65537;
        QTest::newRow("astral capitals") << QString::fromUtf8("a\xF0\x90\x90\x80")
                                         << QString::fromUtf8("\xF0\x90\x90\xA8") << 0 << "en_US" << 1;
    }
    void findsFromPosition()
    {
        QFETCH(QString, text);
        QFETCH(QString, needle);
        QFETCH(int, from);
        QFETCH(QString, locale);
        QFETCH(int, found);
        QCOMPARE(findText(text, needle, from, QLocale(locale)), found);
    }
};

SQ_CORE_TEST_MAIN(TestFindText)
#include "tst_findtext.moc"
