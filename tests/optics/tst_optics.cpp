// SPDX-License-Identifier: MIT
#include "AdvancedCalculationExamples.h"
#include "CoreTestMain.h"
#include "optics/AdvancedCalculation.h"
#include "optics/Optics.h"

#include <cfloat>

using namespace sq::optics;

namespace {

// The values index kFirstLevel and kAdvanced, so the order here and in both tables must agree. A
// new quantity needs an entry in each table and a case in compute.
enum Quantity { Magnification, FocalRatio, TrueField, MagLimit, Resolution, InchToMm };

// Nine significant digits tell any two different singles apart, so equal texts mean equal values,
// except that both zeros print as "0".
QString exactText(float value)
{
    return QString::number(double(value), 'g', 9);
}

// How each calculator window rounds a quantity and dresses its number.
struct ResultForm {
    // Handed to ResultText, which rounds to two decimals when it is set: 269.496 then shows as
    // 269.5.
    bool rounded;
    // Both texts carry their own spacing, such as the blank in " X", because nothing is put
    // between them and the figure.
    const char *prefix;
    const char *suffix;
};
// One entry per Quantity, in enum order. Resolution and millimetres stay unrounded here.
const ResultForm kFirstLevel[] = {
    {true, "", " X"}, {true, "f/", ""}, {true, "", " deg"}, {true, "", " X"}, {false, "", " sec."}, {false, "", " mm"},
};
// Differs from the first level in three places: "deg." ends with a point, the magnification limit
// is unrounded and the millimetres are rounded.
const ResultForm kAdvanced[] = {
    {true, "", " X"}, {true, "f/", ""}, {true, "", " deg."}, {false, "", " X"}, {false, "", " sec."}, {true, "", " mm"},
};

// Typed text as both windows read it: leading number, narrowed.
std::optional<float> typed(const QString &text)
{
    // The result is empty when the number lies beyond single range; text without a number gives 0
    // and counts as a value.
    return ToSingle(ParseLeadingNumber(text));
}

// Lets the tables name a calculation as data. The last three quantities take one input and ignore
// b.
std::optional<float> compute(Quantity q, float a, float b)
{
    switch (q) {
    case Magnification: return CalcMagnification(a, b);
    case FocalRatio: return CalcFocalRatio(a, b);
    case TrueField: return CalcTrueField(a, b);
    case MagLimit: return CalcMagLimit(a);
    case Resolution: return CalcResolution(a);
    case InchToMm: return CalcInchToMm(a);
    }
    // Reached only by a value outside the enum, since each enumerator returns from its case.
    return std::nullopt;
}

// A failed calculation becomes the text "<failed>", so the rows can state failures in the same
// column as results.
QString resultText(const ResultForm &form, std::optional<float> value)
{
    return ResultText(value, form.rounded, QLatin1String(form.prefix), QLatin1String(form.suffix))
        .value_or(QStringLiteral("<failed>"));
}

} // namespace

// Lets Quantity travel through QVariant, which addColumn and QFETCH rely on. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Quantity)

class TestOptics : public QObject {
    Q_OBJECT
private slots:
    // Expected values are written with nine digits, enough to name one exact single. Where fits is
    // false, expected is a filler, as is b for quantities with one input.
    void formula_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<float>("a");
        QTest::addColumn<float>("b");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<float>("expected");

        QTest::newRow("magnification") << Magnification << 1200.0f << 9.0f << true << 133.333328f;
        QTest::newRow("negative magnification") << Magnification << -1000.0f << 25.0f << true << -40.0f;
        // 3e38 / 0.1 is about 3e39, above the largest single of about 3.4e38, so no value may come
        // back.
        QTest::newRow("magnification overflows") << Magnification << 3e38f << 0.1f << false << 0.0f;
        QTest::newRow("negative magnification overflows") << Magnification << -3e38f << 0.1f << false << 0.0f;
        // Floating-point division would give infinity here without any error, so the function has
        // to turn that into an empty result.
        QTest::newRow("zero eyepiece fails, no infinity") << Magnification << 1000.0f << 0.0f << false << 0.0f;
        // 0 / 0 gives NaN instead of infinity, and a check for infinity alone would miss it.
        QTest::newRow("zero over zero fails") << Magnification << 0.0f << 0.0f << false << 0.0f;
        QTest::newRow("focal ratio") << FocalRatio << 1200.0f << 114.0f << true << 10.5263157f;
        QTest::newRow("focal ratio overflows") << FocalRatio << 3e38f << 0.5f << false << 0.0f;
        QTest::newRow("true field") << TrueField << 52.0f << 133.33f << true << 0.390009731f;
        QTest::newRow("true field, typed magnification") << TrueField << 50.0f << 33.333f << true << 1.50001502f;
        QTest::newRow("true field overflows") << TrueField << 1e38f << 0.001f << false << 0.0f;
        QTest::newRow("limit 100") << MagLimit << 100.0f << 0.0f << true << 236.399994f;
        QTest::newRow("limit 114") << MagLimit << 114.0f << 0.0f << true << 269.496002f;
        // 200.84 × 2.364 would give 474.785767: the product runs left to right.
        QTest::newRow("limit multiplies left to right") << MagLimit << 200.84f << 0.0f << true << 474.785736f;
        // Single-precision arithmetic would give 280.1576.
        QTest::newRow("limit in double precision") << MagLimit << 118.51f << 0.0f << true << 280.157654f;
        // 1e38 × 2.364 = 2.364e38 still fits; FLT_MAX in the next row does not.
        QTest::newRow("limit near the top") << MagLimit << 1e38f << 0.0f << true << 2.36400003e38f;
        QTest::newRow("limit overflows") << MagLimit << FLT_MAX << 0.0f << false << 0.0f;
        QTest::newRow("resolution 114") << Resolution << 114.0f << 0.0f << true << 0.982456148f;
        // 112 / 1e-44 is about 1e46: a tiny divisor overflows although it isn't zero.
        QTest::newRow("resolution overflows") << Resolution << 1e-44f << 0.0f << false << 0.0f;
        QTest::newRow("inches") << InchToMm << 0.01f << 0.0f << true << 0.254000008f;
        // Single-precision arithmetic would give 8122.919.
        QTest::newRow("inches in double precision") << InchToMm << 319.8f << 0.0f << true << 8122.91992f;
        // 1e37 × 25.4 = 2.54e38 fits; ten times the input, in the next row, gives 2.54e39 and
        // fails.
        QTest::newRow("inches near the top") << InchToMm << 1e37f << 0.0f << true << 2.54000003e38f;
        QTest::newRow("inches overflow") << InchToMm << 1e38f << 0.0f << false << 0.0f;
    }
    void formula()
    {
        QFETCH(Quantity, quantity);
        QFETCH(float, a);
        QFETCH(float, b);
        QFETCH(bool, fits);
        QFETCH(float, expected);
        const std::optional<float> result = compute(quantity, a, b);
        // Checked first, so that a missing value ends the row before the dereference below.
        QCOMPARE(result.has_value(), fits);
        if (fits)
            QCOMPARE(exactText(*result), exactText(expected));
    }

    // Whole result-box texts of both windows. The first-level true field
    // divides by the magnification as typed; the advanced one by its own
    // rounded magnification, so its inputs are apparent field, telescope
    // and eyepiece focal lengths.
    void resultTexts_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<QStringList>("firstInputs");
        QTest::addColumn<QStringList>("advancedInputs");
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<QString>("advancedText");

        // Turns the literals into QString, because the type streamed into a row must match the
        // type of its column.
        const auto row = [](const char *name, Quantity q, QStringList first, QStringList advanced,
                            const char *firstText, const char *advancedText) {
            QTest::newRow(name) << q << first << advanced << QString(firstText) << QString(advancedText);
        };
        // For rows where both windows take the same inputs and show the same text.
        const auto same = [&row](const char *name, Quantity q, QStringList in, const char *text) {
            row(name, q, in, in, text, text);
        };
        same("magnification 1000/25", Magnification, {"1000", "25"}, "40 X");
        same("magnification 1200/9", Magnification, {"1200", "9"}, "133.33 X");
        same("focal ratio 1000/100", FocalRatio, {"1000", "100"}, "f/10");
        same("focal ratio 1200/114", FocalRatio, {"1200", "114"}, "f/10.53");
        // The advanced window first works out 1000 / 25 = 40 and then 50 / 40 = 1.25, the same as
        // the first level gets from a typed 40.
        row("true field 50 at 40", TrueField, {"50", "40"}, {"50", "1000", "25"}, "1.25 deg", "1.25 deg.");
        row("true field 52 at 133.33", TrueField, {"52", "133.33"}, {"52", "1200", "9"}, "0.39 deg", "0.39 deg.");
        same("limit 100", MagLimit, {"100"}, "236.4 X");
        // The same 269.496 in both windows: only the first level rounds it, to 269.5.
        row("limit 114", MagLimit, {"114"}, {"114"}, "269.5 X", "269.496 X");
        same("resolution 100", Resolution, {"100"}, "1.12 sec.");
        same("resolution 114", Resolution, {"114"}, "0.9824561 sec.");
        row("inches 0.01", InchToMm, {"0.01"}, {"0.01"}, "0.254 mm", "0.25 mm");
        row("inches 2.54", InchToMm, {"2.54"}, {"2.54"}, "64.516 mm", "64.52 mm");
        same("inches 3.3", InchToMm, {"3.3"}, "83.82 mm");
        same("negative focal length", Magnification, {"-1000", "25"}, "-40 X");
        same("negative focal ratio", FocalRatio, {"-1000", "100"}, "f/-10");
        same("1000 X has no separator", Magnification, {"2000", "2"}, "1000 X");
        same("unit typed after the number", Magnification, {"1000", "25mm"}, "40 X");
        // The first level divides by 33.333 as typed. The advanced one rounds 100 / 3 to 33.33
        // first, which gives about 1.50015. Both round to 1.5.
        row("true field at typed 33.333", TrueField, {"50", "33.333"}, {"50", "100", "3"}, "1.5 deg", "1.5 deg.");
        // 0.001 / 100 = 0.00001 rounds to zero, which is a result and not a failure.
        row("tiny true field rounds to 0", TrueField, {"0.001", "100"}, {"0.001", "1000", "10"}, "0 deg", "0 deg.");
        same("exponent form for large", Magnification, {"12500000", "1"}, "1.25E+07 X");
        same("exponent form for millimetres", InchToMm, {"500000"}, "1.27E+07 mm");
        // 112 / 11200000 = 0.00001; resolution is unrounded, so it shows in exponent form instead
        // of as 0.
        same("exponent form for small", Resolution, {"11200000"}, "1E-05 sec.");
        // Fails while the entry is narrowed, before any calculation. In the next two rows the
        // entries fit and the result overflows.
        same("inches beyond single range", InchToMm, {"1E39"}, "<failed>");
        same("product beyond single range", InchToMm, {"1e38"}, "<failed>");
        same("quotient beyond single range", Magnification, {"3e38", "0.1"}, "<failed>");
    }
    void resultTexts()
    {
        QFETCH(Quantity, quantity);
        QFETCH(QStringList, firstInputs);
        QFETCH(QStringList, advancedInputs);
        QFETCH(QString, firstText);
        QFETCH(QString, advancedText);

        // Reads the entries in order and gives up at the first that doesn't fit a single, so a bad
        // entry and an overflowing result both end as "<failed>".
        const auto run = [quantity](const QStringList &texts) -> std::optional<float> {
            std::vector<float> in;
            for (const QString &t : texts) {
                const std::optional<float> v = typed(t);
                if (!v)
                    return std::nullopt;
                in.push_back(*v);
            }
            // One-input rows leave a single element, and in[1] below would be out of range without
            // this. The added zeros are ignored by those quantities.
            in.resize(3, 0.0f);
            return compute(quantity, in[0], in[1]);
        };
        QCOMPARE(resultText(kFirstLevel[quantity], run(firstInputs)), firstText);
        if (quantity == TrueField) {
            // The advanced true field exists only inside Calculate.
            const AdvancedCalculation all
                = CalculateAdvanced(advancedInputs[1], advancedInputs[2], QStringLiteral("100"), advancedInputs[0]);
            // Index 2 is the true field in the list of texts. The row holds apparent field,
            // telescope and eyepiece, while CalculateAdvanced takes the apparent field last, hence
            // the reordered indices. The third argument is a fixed 100, so that entry is filled
            // too. An empty list gives "<failed>".
            QCOMPARE(all.texts.value(2, QStringLiteral("<failed>")), advancedText);
            return;
        }
        QCOMPARE(resultText(kAdvanced[quantity], run(advancedInputs)), advancedText);
    }

    // The advanced Calculate: true field from the rounded magnification,
    // limit and resolution unrounded; a refusal says whether the work began.
    void calculateAdvanced_data()
    {
        QTest::addColumn<QStringList>("entries"); // F, f, D, A
        // Stored as int, so the outcome type needs no metatype declaration of its own.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("texts"); // Text5, Text6, Text7, Text8, Text10
        for (const auto &row : sq::examples::advancedResults())
            QTest::newRow(row.name) << row.entries << int(AdvancedCalculation::Calculated) << row.texts;
        // A refusal expects no texts at all. afterWork decides the outcome: Failed if the
        // calculation had begun, Refused if not.
        for (const auto &row : sq::examples::advancedRefusals())
            QTest::newRow(row.name) << row.entries
                                    << int(row.afterWork ? AdvancedCalculation::Failed : AdvancedCalculation::Refused)
                                    << QStringList();
    }
    void calculateAdvanced()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, outcome);
        QFETCH(QStringList, texts);
        // The entries go in the order of the column: F, f, D, A.
        const AdvancedCalculation got = CalculateAdvanced(entries[0], entries[1], entries[2], entries[3]);
        QCOMPARE(int(got.outcome), outcome);
        // Compares the whole list, so a text left over after a refusal fails the row too.
        QCOMPARE(got.texts, texts);
    }
};

SQ_CORE_TEST_MAIN(TestOptics)
#include "tst_optics.moc"
