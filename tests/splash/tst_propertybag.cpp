// SPDX-License-Identifier: MIT
#include "CoreTestMain.h"
#include "splash/PropertyBag.h"
#include <QFont>

using namespace sq;

namespace {

// Gives a font sized in points, so its pixelSize() reads -1. The style flags follow in the order
// bold, italic, underline, strike-out.
QFont makeFont(const QString &family, double points, bool bold = false, bool italic = false, bool underline = false,
               bool strikeOut = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    return f;
}

// Turns a value into text for comparing. A font is reduced to family, sizes and the four style
// flags, so other font attributes do not affect the result, and a failed comparison prints
// readable values.
QString describe(const QVariant &v)
{
    if (v.typeId() == QMetaType::QFont) {
        const QFont f = v.value<QFont>();
        // Both sizes are listed because a font carries one of them and gives -1 for the other. A
        // font in pixels that came back in points would therefore show up.
        return QStringLiteral("%1 %2 b%3 i%4 u%5 s%6 px%7")
            .arg(f.family())
            .arg(f.pointSizeF())
            .arg(f.bold())
            .arg(f.italic())
            .arg(f.underline())
            .arg(f.strikeOut())
            .arg(f.pixelSize());
    }
    // The type name in front keeps equal-looking values of different types apart, such as a 16-bit
    // and a 32-bit 100.
    return QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString();
}

} // namespace

// Tests the property bag at three levels: single values written and read against a default, the
// text form of a whole bag, and a design text holding several bags by control name. The default
// passed to readProperty() also decides the type in which the stored text is read.
class TestPropertyBag : public QObject {
    Q_OBJECT
private slots:
    // Through the text form and back: the value returns with its type, and
    // a value equal to its default is not stored at all.
    void roundTrip_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("defaultValue");
        QTest::addColumn<bool>("stored");

        // The u suffix makes these unsigned 32-bit variants. System colours have the top bit set
        // and would not fit a signed 32-bit value.
        QTest::newRow("colour") << QVariant(16711680u) << QVariant(0x8000000Fu) << true;
        QTest::newRow("system colour") << QVariant(0x80000012u) << QVariant(0u) << true;
        QTest::newRow("colour at default") << QVariant(0x8000000Fu) << QVariant(0x8000000Fu) << false;
        QTest::newRow("false") << QVariant(false) << QVariant(true) << true;
        QTest::newRow("true at default") << QVariant(true) << QVariant(true) << false;
        // fromValue is needed here: the plain QVariant constructor would promote a qint16 to int,
        // and the row would test the wrong type. -32768 is the lowest value the type holds.
        QTest::newRow("16-bit") << QVariant::fromValue<qint16>(-32768) << QVariant::fromValue<qint16>(0) << true;
        QTest::newRow("32-bit") << QVariant(qint32(250)) << QVariant(qint32(100)) << true;
        QTest::newRow("32-bit at default") << QVariant(qint32(100)) << QVariant(qint32(100)) << false;
        QTest::newRow("double") << QVariant(0.1) << QVariant(0.0) << true;
        QTest::newRow("text") << QVariant(QStringLiteral("Click Me !")) << QVariant(QStringLiteral("Scroller")) << true;
        QTest::newRow("text at default") << QVariant(QStringLiteral("Scroller")) << QVariant(QStringLiteral("Scroller"))
                                         << false;
        // Quotes, backslash and line breaks would end or split the value if written raw, while = ;
        // [ ] have a meaning elsewhere in the text form. They must come back as plain characters.
        QTest::newRow("text with quotes and escapes")
            << QVariant(QStringLiteral("say \"hi\"\\ \n\r\t = ; [x]")) << QVariant(QString()) << true;
        // An empty text that differs from its default has to be stored. Left out, it would come
        // back as "Scroller".
        QTest::newRow("empty text") << QVariant(QString()) << QVariant(QStringLiteral("Scroller")) << true;
        // Blanks around an unquoted value are dropped on reading, so these survive only because
        // the text is quoted.
        QTest::newRow("text with outer blanks")
            << QVariant(QStringLiteral("  spaced  ")) << QVariant(QString()) << true;
        QTest::newRow("font") << QVariant(makeFont(QStringLiteral("MS Sans Serif"), 13.5, true))
                              << QVariant(makeFont(QStringLiteral("MS Sans Serif"), 8.25)) << true;
        // The family holds a comma and quotes, the very characters that separate and enclose the
        // parts of a stored font.
        QTest::newRow("font with every style")
            << QVariant(makeFont(QStringLiteral("Times, \"New\" Roman"), 11.25, true, true, true, true))
            << QVariant(makeFont(QStringLiteral("Arial"), 8)) << true;
        QTest::newRow("font at default") << QVariant(makeFont(QStringLiteral("Arial"), 12, false, true))
                                         << QVariant(makeFont(QStringLiteral("Arial"), 12, false, true)) << false;
        // Built by hand because makeFont sets points. The stored text must tell the 18 pixels from
        // a point size.
        QFont pixels(QStringLiteral("Arial"));
        pixels.setPixelSize(18);
        QTest::newRow("font in pixels") << QVariant(pixels) << QVariant(makeFont(QStringLiteral("Arial"), 12)) << true;
    }
    void roundTrip()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, defaultValue);
        QFETCH(bool, stored);

        // Write, turn into text, parse and read back. Presence is checked on both sides of the
        // text, so a value lost in writing can be told from one lost in parsing.
        PropertyBag written;
        written.writeProperty(QStringLiteral("Value"), value, defaultValue);
        QCOMPARE(written.contains(QStringLiteral("Value")), stored);

        const PropertyBag read = PropertyBag::fromText(written.toText());
        QCOMPARE(read.contains(QStringLiteral("Value")), stored);
        // In the rows that are not stored, this returns the default passed in, which equals the
        // value; the comparisons below therefore hold for both kinds of row.
        const QVariant back = read.readProperty(QStringLiteral("Value"), defaultValue);
        QCOMPARE(back.typeId(), defaultValue.typeId());
        QCOMPARE(describe(back), describe(value));
    }

    void missingNameGivesItsDefault()
    {
        const PropertyBag bag = PropertyBag::fromText(QStringLiteral("Caption = \"x\"\n"));
        QCOMPARE(bag.readProperty(QStringLiteral("Interval"), qint32(100)).toInt(), 100);
        // Names are case-sensitive: "caption" does not find the stored "Caption" and gives the
        // default "d".
        QCOMPARE(bag.readProperty(QStringLiteral("caption"), QStringLiteral("d")).toString(), QStringLiteral("d"));
    }

    // A stored text that does not read as the default's type gives the default.
    void unreadableValueGivesItsDefault_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QVariant>("defaultValue");
        QTest::newRow("word for a number") << "Value = abc" << QVariant(qint32(100));
        // 70000 is above 32767. It must be refused as a whole, not cut to its low 16 bits, which
        // would read as 4464.
        QTest::newRow("too big for 16 bits") << "Value = 70000" << QVariant::fromValue<qint16>(0);
        QTest::newRow("negative colour") << "Value = -1" << QVariant(0x8000000Fu);
        // 4294967296 is 2^32, one more than an unsigned 32-bit value can hold.
        QTest::newRow("too big for 32 bits") << "Value = 4294967296" << QVariant(0u);
        QTest::newRow("not a boolean") << "Value = maybe" << QVariant(true);
        QTest::newRow("unterminated text") << "Value = \"open" << QVariant(QStringLiteral("d"));
        // Characters after the closing quote make the whole value unreadable; the "a" before them
        // is not used.
        QTest::newRow("text after the quotes") << "Value = \"a\" b" << QVariant(QStringLiteral("d"));
        QTest::newRow("unknown escape") << "Value = \"a\\q\"" << QVariant(QStringLiteral("d"));
        QTest::newRow("font without family") << "Value = \"\", 12" << QVariant(makeFont(QStringLiteral("Arial"), 9));
        // One unknown style word spoils the whole font: neither the family nor the 12 points are
        // taken over, and the default with 9 points is returned.
        QTest::newRow("font with unknown style")
            << "Value = \"Arial\", 12, Wavy" << QVariant(makeFont(QStringLiteral("Arial"), 9));
        QTest::newRow("font with no size") << "Value = \"Arial\", 0" << QVariant(makeFont(QStringLiteral("Arial"), 9));
    }
    void unreadableValueGivesItsDefault()
    {
        QFETCH(QString, line);
        QFETCH(QVariant, defaultValue);
        const PropertyBag bag = PropertyBag::fromText(line);
        // The line does parse and the name is present. The value is judged when it is read, since
        // the wanted type is not known before.
        QVERIFY(bag.contains(QStringLiteral("Value")));
        QCOMPARE(describe(bag.readProperty(QStringLiteral("Value"), defaultValue)), describe(defaultValue));
    }

    void textFormReadsAsWritten()
    {
        // Mixes lines to skip (comments, an empty line, one without an equals sign, a name with a
        // blank in it) with lines to read. The BackColor line also has outer blanks and a carriage
        // return that must not become part of the value.
        const PropertyBag bag = PropertyBag::fromText(QStringLiteral("; a comment\n"
                                                                     "# another\n"
                                                                     "\n"
                                                                     "   BackColor   =   16711680   \r\n"
                                                                     "no equals sign here\n"
                                                                     "bad name = 1\n"
                                                                     "Enabled = false\n"
                                                                     "Caption = \"first\"\n"
                                                                     "Caption = \"Click Me !\"\n"
                                                                     "Font = MS Sans Serif, 13.5, bold\n"));
        // The skipped lines leave no names behind, and Caption is listed once although it is given
        // twice.
        QCOMPARE(bag.names(), (QStringList{"BackColor", "Enabled", "Caption", "Font"}));
        QCOMPARE(bag.readProperty(QStringLiteral("BackColor"), 0u).toUInt(), 16711680u);
        QCOMPARE(bag.readProperty(QStringLiteral("Enabled"), true).toBool(), false);
        // Of the two Caption lines the later one wins.
        QCOMPARE(bag.readProperty(QStringLiteral("Caption"), QString()).toString(), QStringLiteral("Click Me !"));
        // Hand-written forms are accepted: the family has no quotes and the style is in lower
        // case, unlike what toText() writes.
        const QFont font = bag.readProperty(QStringLiteral("Font"), QFont()).value<QFont>();
        QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(font.pointSizeF(), 13.5);
        QVERIFY(font.bold());
    }

    void writingTheDefaultAgainRemovesTheValue()
    {
        PropertyBag bag;
        bag.writeProperty(QStringLiteral("Interval"), qint32(250), qint32(100));
        bag.writeProperty(QStringLiteral("Caption"), QStringLiteral("x"), QStringLiteral("Scroller"));
        // Writing a value equal to its default has to erase the 250 stored before; merely skipping
        // the write would leave the old value to be loaded.
        bag.writeProperty(QStringLiteral("Interval"), qint32(100), qint32(100));
        QCOMPARE(bag.names(), QStringList{QStringLiteral("Caption")});
    }

    void writtenInTheOrderGiven()
    {
        PropertyBag bag;
        bag.writeProperty(QStringLiteral("BackColor"), 16711680u, 0x8000000Fu);
        bag.writeProperty(QStringLiteral("ForeColor"), 65535u, 0x80000012u);
        bag.writeProperty(QStringLiteral("Font"), makeFont(QStringLiteral("MS Sans Serif"), 13.5, true), QFont());
        bag.writeProperty(QStringLiteral("Caption"), QStringLiteral("Click Me !"), QStringLiteral("Scroller"));
        // Pins the exact text: names in the order of writing rather than sorted, colours in
        // decimal, texts and font family in quotes, the point size without trailing zeros, and a
        // line break after the last entry too.
        QCOMPARE(bag.toText(),
                 QStringLiteral("BackColor = 16711680\n"
                                "ForeColor = 65535\n"
                                "Font = \"MS Sans Serif\", 13.5, Bold\n"
                                "Caption = \"Click Me !\"\n"));
    }

    void designHoldsEachControlUnderItsName()
    {
        PropertyBag marquee;
        marquee.writeProperty(QStringLiteral("Caption"), QStringLiteral("Click Me !"), QStringLiteral("Scroller"));
        PropertyBag other;
        // This caption looks like a section heading. It has to stay a value and must not open a
        // section of its own when the design is parsed.
        other.writeProperty(QStringLiteral("Caption"), QStringLiteral("[not a section]"), QString());
        const QString text
            = formatDesign({{QStringLiteral("Scroller1"), marquee}, {QStringLiteral("Scroller2"), other}});
        const QMap<QString, PropertyBag> design = parseDesign(text);
        // parseDesign returns a QMap, so the keys come out sorted by name. The check says nothing
        // about the order of the sections in the text.
        QCOMPARE(design.keys(), (QStringList{"Scroller1", "Scroller2"}));
        QCOMPARE(
            design.value(QStringLiteral("Scroller1")).readProperty(QStringLiteral("Caption"), QString()).toString(),
            QStringLiteral("Click Me !"));
        QCOMPARE(
            design.value(QStringLiteral("Scroller2")).readProperty(QStringLiteral("Caption"), QString()).toString(),
            QStringLiteral("[not a section]"));
    }
};

SQ_CORE_TEST_MAIN(TestPropertyBag)
#include "tst_propertybag.moc"
