// SPDX-License-Identifier: MIT
#include "CoreTestMain.h"
#include "splash/MarqueeMath.h"
#include <QHash>
#include <QSet>

using namespace sq::marquee;

namespace {

// A measure without kerning: letters 100 twips, blanks 50, a few others.
double fakeWidth(const QString &text)
{
    // Built once and shared by later calls. A character missing from the table counts 100 through
    // the fallback of value() below, so "Click Me !" measures 7 * 100 + 30 for the i + 2 * 50 for
    // the blanks = 830.
    static const QHash<QChar, double> special = {
        {QLatin1Char(' '), 50},
        {QLatin1Char('i'), 30},
        {QLatin1Char('W'), 180},
        {QLatin1Char('@'), 200},
    };
    double total = 0;
    // The sum is purely additive, with no kerning between neighbours. That is what lets the
    // expected lengths in the tables be worked out by hand.
    for (const QChar c : text)
        total += special.value(c, 100);
    return total;
}

// The padding rule exactly as written: one blank at a time.
QString padOneBlankAtATime(const QString &caption, double minimumWidth, const TextWidth &width)
{
    // The caption gets as many blanks as it has UTF-16 units before any width is looked at, so
    // "Click Me !" is at least 20 long even for a minimum of 0.
    QString text = caption + QString(caption.size(), QLatin1Char(' '));
    // Strictly less, so a text that meets the minimum exactly gets no further blank. The loop ends
    // only because a blank adds width in the measure passed in; with blanks of width 0 it would
    // run forever, so this rule cannot serve for the case of blanks without width.
    while (width(text) < minimumWidth)
        text += QLatin1Char(' ');
    return text;
}

} // namespace

// Checks the marquee arithmetic as plain functions, with made-up measures in place of real fonts,
// so the results do not depend on the installed faces. Qt Test calls a slot ending in _data first
// and then runs the slot of the same name once per row; the type given to QFETCH must be the type
// of the column.
class TestMarqueeMath : public QObject {
    Q_OBJECT
private slots:
    void padding_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("minimumWidth");
        QTest::addColumn<int>("expectedLength");

        // "Click Me !" measures 830; with its own 10 blanks 1330.
        QTest::newRow("own blanks even when already wide") << "Click Me !" << 0.0 << 20;
        // 830 + 10 * 50 = 1330 is not less than the minimum, so nothing is added.
        QTest::newRow("own blanks reach the width") << "Click Me !" << 1330.0 << 20;
        // One twip more than the own blanks reach costs one whole blank: 1380 at length 21.
        QTest::newRow("one more blank") << "Click Me !" << 1331.0 << 21;
        // 1930 - 1330 = 600, which is exactly 12 blanks on top of the 20 characters.
        QTest::newRow("width reached exactly") << "Click Me !" << 1930.0 << 32;
        // The 12 blanks of the row above fall one twip short, so a 13th is needed.
        QTest::newRow("just over") << "Click Me !" << 1931.0 << 33;
        QTest::newRow("empty caption, no width") << "" << 0.0 << 0;
        // An empty caption has no blanks of its own; 500 / 50 = 10 blanks make up the whole text.
        QTest::newRow("empty caption, blanks only") << "" << 500.0 << 10;
        // "A" with its one blank measures 150. The remaining 850 take 17 blanks, and 2 + 17 = 19.
        QTest::newRow("single letter") << "A" << 1000.0 << 19;
    }
    void padding()
    {
        QFETCH(QString, caption);
        QFETCH(double, minimumWidth);
        QFETCH(int, expectedLength);
        const QString padded = padCaption(caption, minimumWidth, fakeWidth);
        QCOMPARE(padded.size(), expectedLength);
        QVERIFY(padded.startsWith(caption));
        // Whatever follows the caption has to be blanks, so the length above cannot be met by
        // other characters.
        QVERIFY(padded.mid(caption.size()).trimmed().isEmpty());
    }

    // The padding jumps ahead instead of measuring blank by blank; it must
    // land on the same text as the plain rule for every width.
    void paddingMatchesTheBlankByBlankRule_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("Click Me !") << "Click Me !";
        QTest::newRow("narrow letters") << "iii";
        QTest::newRow("wide letters") << "W@W";
        QTest::newRow("empty") << "";
    }
    void paddingMatchesTheBlankByBlankRule()
    {
        QFETCH(QString, caption);
        // Steps of 37 share no factor with the blank width of 50, so the minimum falls at changing
        // distances from a whole number of blanks, exact hits included. This is where a jump
        // computed by division could land one blank off.
        for (double minimum = 0; minimum <= 9000; minimum += 37) {
            const QString expected = padOneBlankAtATime(caption, minimum, fakeWidth);
            QCOMPARE(padCaption(caption, minimum, fakeWidth), expected);
        }
    }

    void paddingStopsWhereBlanksCannotReachTheWidth_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("spaceWidth");
        QTest::addColumn<double>("minimumWidth");
        QTest::addColumn<int>("expectedLength");
        // Two letters and their two own blanks make 4. Further blanks would add no width, so
        // adding them could not bring the text closer to 1000.
        QTest::newRow("blanks without width") << "ab" << 0.0 << 1000.0 << 4;
        // At 50 twips a blank, 1e12 would take billions of blanks. The padded text ends at
        // kLongestPadding characters instead, the caption included.
        QTest::newRow("absurdly wide control") << "ab" << 50.0 << 1e12 << kLongestPadding;
    }
    void paddingStopsWhereBlanksCannotReachTheWidth()
    {
        QFETCH(QString, caption);
        QFETCH(double, spaceWidth);
        QFETCH(double, minimumWidth);
        QFETCH(int, expectedLength);
        // A measure of its own, since fakeWidth fixes the blank at 50. The blank width is captured
        // by value from the row, and other characters count 100.
        const auto width = [spaceWidth](const QString &text) {
            double total = 0;
            for (const QChar c : text)
                total += c == QLatin1Char(' ') ? spaceWidth : 100;
            return total;
        };
        QCOMPARE(padCaption(caption, minimumWidth, width).size(), expectedLength);
    }

    void aLongCaptionKeepsItsOwnBlanks()
    {
        // The 20000 own blanks bring the text to 40000 characters and 3,000,000 twips, far below
        // 1e12. The length limit neither shortens the caption's own blanks nor lets further ones
        // be added here.
        const QString caption(20000, QLatin1Char('x'));
        QCOMPARE(padCaption(caption, 1e12, fakeWidth).size(), 40000);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // Halves are exact in binary, so these rows really are ties and the even neighbour
        // decides: 0.5 goes to 0 and 1.5 to 2. Rounding halves away from zero would give 1 for
        // this row and 3 for 2.5.
        QTest::newRow("0.5 down") << 0.5 << 0.0;
        QTest::newRow("1.5 up") << 1.5 << 2.0;
        QTest::newRow("2.5 down") << 2.5 << 2.0;
        QTest::newRow("134.5 down") << 134.5 << 134.0;
        QTest::newRow("135.5 up") << 135.5 << 136.0;
        QTest::newRow("below half") << 2.49 << 2.0;
        QTest::newRow("above half") << 2.51 << 3.0;
        // The tie rule holds below zero as well: of -1 and -2, the even one is -2.
        QTest::newRow("negative half") << -1.5 << -2.0;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        // The qualification is needed: inside the class the plain name finds this test slot, which
        // hides the function under test. The same goes for the other slots named after their
        // function.
        QCOMPARE(sq::marquee::roundHalfEven(value), expected);
    }

    void stepAdvance_data()
    {
        QTest::addColumn<double>("wideLetter");
        QTest::addColumn<double>("character");
        QTest::addColumn<int>("expected");
        QTest::newRow("fixed pitch") << 135.0 << 135.0 << 1;
        QTest::newRow("blank passed with neighbours") << 180.0 << 60.0 << 3;
        // 180 / 50 = 3.6 is cut to 3; rounding the quotient would give 4.
        QTest::newRow("quotient cut, not rounded") << 180.0 << 50.0 << 3;
        QTest::newRow("letter i") << 180.0 << 45.0 << 4;
        // The character is rounded before dividing: 60.5 becomes 60 and 180 / 60 = 3. Rounded up
        // to 61, the quotient 2.95 would be cut to 2.
        QTest::newRow("character rounded half to even") << 180.0 << 60.5 << 3;
        QTest::newRow("wide letter rounded half to even") << 120.5 << 60.0 << 2;
        // 121.5 rounds to the even 122 and 60.5 to the even 60, and 122 / 60 is cut to 2.
        QTest::newRow("wide letter rounded up") << 121.5 << 60.5 << 2;
        // Characters wider than W would stop the marquee for good.
        QTest::newRow("wider than W still moves") << 180.0 << 200.0 << 1;
        // A width of 0 must not reach the division; the advance is 1 instead.
        QTest::newRow("no width still moves") << 180.0 << 0.0 << 1;
        // 0.4 is not zero, but it rounds to zero, so the zero case has to be judged after
        // rounding.
        QTest::newRow("rounds to no width") << 180.0 << 0.4 << 1;
        // 0.6 rounds to 1, so the advance is 180 / 1 = 180 characters.
        QTest::newRow("tiny character") << 180.0 << 0.6 << 180;
    }
    void stepAdvance()
    {
        QFETCH(double, wideLetter);
        QFETCH(double, character);
        QFETCH(int, expected);
        QCOMPARE(sq::marquee::stepAdvance(wideLetter, character), expected);
    }

    void nextScrollPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("advance");
        QTest::addColumn<int>("expected");
        // Positions count from 1, so in "abcdef" they run from 1 to 6.
        QTest::newRow("first step") << "abcdef" << 1 << 1 << 2;
        QTest::newRow("onto the last") << "abcdef" << 5 << 1 << 6;
        QTest::newRow("several onto the last") << "abcdef" << 3 << 3 << 6;
        // 6 + 1 = 7 lies past the end and gives 1.
        QTest::newRow("past the end starts over") << "abcdef" << 6 << 1 << 1;
        // 4 + 3 = 7 also gives 1. The overshoot is dropped, not carried into the next round.
        QTest::newRow("jump past the end starts over") << "abcdef" << 4 << 3 << 1;
        // The smiley lies outside the 16-bit range and takes two UTF-16 units, so this text has
        // size 4: a at 1, the pair at 2 and 3, b at 4.
        const QString smiley = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b");
        QTest::newRow("onto a pair") << smiley << 1 << 1 << 2;
        // 1 + 2 = 3 would be the second half of the pair, so the position moves on to 4.
        QTest::newRow("never inside a pair") << smiley << 1 << 2 << 4;
        // 2 + 2 = 4 is the second half of the pair. Moving on gives 5, past the size of 4, and so
        // the text starts over at 1.
        QTest::newRow("pair at the end") << QString::fromUcs4(U"ab\U0001F600") << 2 << 2 << 1;
    }
    void nextScrollPosition()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, advance);
        QFETCH(int, expected);
        QCOMPARE(sq::marquee::nextScrollPosition(text, position, advance), expected);
    }

    void characterAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << "abc" << 1 << "a";
        QTest::newRow("last") << "abc" << 3 << "c";
        // A position past the end gives an empty string rather than reading out of bounds.
        QTest::newRow("past the end") << "abc" << 4 << "";
        QTest::newRow("empty text") << "" << 1 << "";
        // Position 1 yields both units of the pair, as half a pair cannot be measured or drawn as
        // a character.
        QTest::newRow("a pair is one character")
            << QString::fromUcs4(U"\U0001F600x") << 1 << QString::fromUcs4(U"\U0001F600");
    }
    void characterAt()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, expected);
        QCOMPARE(sq::marquee::characterAt(text, position), expected);
    }

    void rotatedCaption_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        // From the position to the end, then the first `position` characters.
        QTest::newRow("start") << 1 << "abcdefa";
        // "cdef" from position 3 on, then "abc". The character at the position stands at both
        // ends, so the result is one longer than the text.
        QTest::newRow("middle") << 3 << "cdefabc";
        QTest::newRow("last") << 6 << "fabcdef";
    }
    void rotatedCaption()
    {
        QFETCH(int, position);
        QFETCH(QString, expected);
        QCOMPARE(sq::marquee::rotatedCaption(QStringLiteral("abcdef"), position), expected);
    }

    void fitFontSize_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("lastHeight");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("expected");
        // The letter is 20 twips per point high.
        QTest::newRow("first resize grows until taller") << 10.0 << 0.0 << 300.0 << 15.25;
        QTest::newRow("taller control grows") << 10.0 << 200.0 << 300.0 << 15.25;
        // Shrinking mirrors this: 10 points give exactly 200, which is not lower yet, so it goes
        // on to 9.75 and 195.
        QTest::newRow("lower control shrinks until lower") << 15.25 << 300.0 << 200.0 << 9.75;
        // With the height unchanged the letter decides: 305 is above 300, so it shrinks past 15 to
        // 14.75. The next row starts from there and grows back, so repeated fits at one height
        // swing between the two sizes.
        QTest::newRow("same height after growing shrinks") << 15.25 << 300.0 << 300.0 << 14.75;
        QTest::newRow("same height after shrinking grows") << 14.75 << 300.0 << 300.0 << 15.25;
        // The control grew from 100 to 150, but the letter is already 200 high. It shrinks past
        // 7.5, exactly 150, to 7.25.
        QTest::newRow("taller but letter already taller shrinks") << 10.0 << 100.0 << 150.0 << 7.25;
        // Even 1.25 points give 25, still above 10; the lower limit ends the shrinking, not the
        // height.
        QTest::newRow("never below 1.25") << 10.0 << 300.0 << 10.0 << 1.25;
        QTest::newRow("already below 1.25 stays") << 1.0 << 300.0 << 10.0 << 1.0;
        // A letter exactly as high as the control counts as too tall to grow, so one quarter point
        // is taken off: 195.
        QTest::newRow("letter as tall as the control shrinks") << 10.0 << 200.0 << 200.0 << 9.75;
    }
    void fitFontSize()
    {
        QFETCH(double, points);
        QFETCH(double, lastHeight);
        QFETCH(double, height);
        QFETCH(double, expected);
        const auto letter = [](double size) { return 20 * size; };
        QCOMPARE(sq::marquee::fitFontSize(points, lastHeight, height, letter), expected);
    }

    // Each size measured is a font the platform realises: a fit from far
    // off measures a few sizes, not one per quarter point.
    void fitFontSizeMeasuresFewSizes_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("lastHeight");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("expected");
        // 14 points give 19 * 14 + 4 = 270, not yet taller, so the answer is 14.25 with 274.75.
        // The constant 4 makes a size estimated by simple proportion miss a little.
        QTest::newRow("grows 24 steps") << 8.25 << 0.0 << 270.0 << 14.25;
        // 10.5 points give 203.5 and 10.25 give 198.75, the first value below 200.
        QTest::newRow("shrinks 39 steps") << 20.0 << 300.0 << 200.0 << 10.25;
    }
    void fitFontSizeMeasuresFewSizes()
    {
        QFETCH(double, points);
        QFETCH(double, lastHeight);
        QFETCH(double, height);
        QFETCH(double, expected);
        // A set, so measuring the same size twice counts once; the bound below is on distinct
        // sizes.
        QSet<double> measured;
        // Letters a little taller than proportional, as real faces round.
        const auto letter = [&measured](double size) {
            measured.insert(size);
            return 19 * size + 4;
        };
        QCOMPARE(sq::marquee::fitFontSize(points, lastHeight, height, letter), expected);
        QVERIFY2(measured.size() <= 5, qPrintable(QString::number(measured.size())));
    }

    // A font whose letters never get taller (a bitmap face) must not grow forever.
    void fitFontSizeStopsGrowingAtTheLimit()
    {
        const auto letter = [](double) { return 100.0; };
        // A height of 100 never exceeds 300, so the size limit is what ends the growing, and the
        // limit itself is the result.
        QCOMPARE(sq::marquee::fitFontSize(10, 0, 300, letter), kLargestFit);
    }

    void pixelsToTwips_data()
    {
        QTest::addColumn<double>("pixels");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("expected");
        // An inch has 1440 twips, so a pixel at 96 dpi is 15 twips and 10 pixels are 150. At 120
        // dpi a pixel is 12 twips, at 144 dpi it is 10.
        QTest::newRow("96 dpi") << 10.0 << 96.0 << 150.0;
        QTest::newRow("120 dpi") << 10.0 << 120.0 << 120.0;
        QTest::newRow("144 dpi") << 3.0 << 144.0 << 30.0;
    }
    void pixelsToTwips()
    {
        QFETCH(double, pixels);
        QFETCH(double, dpi);
        QFETCH(double, expected);
        QCOMPARE(sq::marquee::pixelsToTwips(pixels, dpi), expected);
    }
};

// The moc include below has to stay after the class: Q_OBJECT in a .cpp file needs its generated
// code compiled in this same unit, where the class is known.
SQ_CORE_TEST_MAIN(TestMarqueeMath)
#include "tst_marqueemath.moc"
