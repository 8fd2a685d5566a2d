// SPDX-License-Identifier: MIT
// The arithmetic behind every command, against the Qt calls a plain
// implementation would make on the same inputs.
#include "BenchHarness.h"
#include "calculator/CalculatorEngine.h"
#include "optics/Optics.h"
#include <QCoreApplication>
#include <QString>
#include <array>

using namespace sq;

namespace {

// Typical results: whole, two-decimal, seven digits, tiny, huge, negative.
const std::array<float, 10> kValues{40.0f,   133.33f, 0.9824561f, 1.25f,  236.4f,
                                    64.516f, -10.0f,  1.5e-5f,    3.2e8f, 1000.0f};

// What users type into prompts and boxes, including the sloppy forms.
const std::array<QString, 10> kTyped{QStringLiteral("1000"),   QStringLiteral("25mm"),  QStringLiteral(" 1 2 0 0"),
                                     QStringLiteral("133.33"), QStringLiteral("1.5E3"), QStringLiteral("&H1F"),
                                     QStringLiteral("-1000"),  QStringLiteral("0.01"),  QStringLiteral("114"),
                                     QStringLiteral("2.54D2")};

// A calculation as keys: 123.45 + 678 = , then C.
enum Key { K1, K2, K3, KPoint, K4, K5, KPlus, K6, K7, K8, KEquals, KClear };
// Runs in step with kKeyChars: position i has to mean the same key in both, since each side of the
// last comparison walks its own array. KClear must stay last, because the check in main presses
// the first 11 entries and expects a sum still on display.
const std::array<Key, 12> kKeys{K1, K2, K3, KPoint, K4, K5, KPlus, K6, K7, K8, KEquals, KClear};
const std::array<char, 12> kKeyChars{'1', '2', '3', '.', '4', '5', '+', '6', '7', '8', '=', 'C'};

// Equals goes through operatorKey like Plus, while the point and C have calls of their own.
void press(CalculatorEngine &engine, Key key)
{
    switch (key) {
    case K1: engine.digitKey(1); break;
    case K2: engine.digitKey(2); break;
    case K3: engine.digitKey(3); break;
    case K4: engine.digitKey(4); break;
    case K5: engine.digitKey(5); break;
    case K6: engine.digitKey(6); break;
    case K7: engine.digitKey(7); break;
    case K8: engine.digitKey(8); break;
    case KPoint: engine.pointKey(); break;
    case KPlus: engine.operatorKey(CalculatorOperator::Plus); break;
    case KEquals: engine.operatorKey(CalculatorOperator::Equals); break;
    case KClear: engine.clearKey(); break;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Comes before the timing because QLocale() further down picks up the default locale on each
    // call.
    bench::fixLocale();
    bench::printHeader("bench_text");

    bench::compare(
        "optics::NumberText",
        [](int n) {
            return bench::timeCalls(n, [](int i) { bench::consume(optics::NumberText(kValues[i % 10]).size()); });
        },
        "QString::number(v, 'g', 7)",
        [](int n) {
            // 'g' with 7 significant digits hides the float's widening error: 133.33f is about
            // 133.3300018 as a double and prints as 133.33.
            return bench::timeCalls(
                n, [](int i) { bench::consume(QString::number(double(kValues[i % 10]), 'g', 7).size()); });
        });

    bench::compare(
        "optics::RoundStandard",
        [](int n) {
            // The result is dereferenced without a test, so every entry of kValues has to yield a
            // value. Multiplying by 100 keeps two decimals in the integer, 1.25 becoming 125;
            // qint64 leaves room for 3.2e8 becoming 3.2e10.
            return bench::timeCalls(
                n, [](int i) { bench::consume(qint64(*optics::RoundStandard(kValues[i % 10]) * 100)); });
        },
        "QLocale().toString(v, 'f', 2)",
        [](int n) {
            return bench::timeCalls(
                n, [](int i) { bench::consume(QLocale().toString(double(kValues[i % 10]), 'f', 2).size()); });
        });

    bench::compare(
        "optics::ParseLeadingNumber",
        [](int n) {
            return bench::timeCalls(n,
                                    [](int i) { bench::consume(qint64(optics::ParseLeadingNumber(kTyped[i % 10]))); });
        },
        "QString::toDouble",
        [](int n) { return bench::timeCalls(n, [](int i) { bench::consume(qint64(kTyped[i % 10].toDouble())); }); });

    {
        CalculatorEngine engine;
        // Stops after KEquals, at index 10, so the display holds 123.45 + 678 = 801.45 when it is
        // checked.
        for (int i = 0; i < 11; ++i)
            press(engine, kKeys[i]);
        bench::expect(engine.display().startsWith(QStringLiteral("801.45")), "calculator key sequence result");
        // The timed presses start at K1, so the sum must be gone first.
        engine.clearKey();

        // Rounds end anywhere in the sequence; the next one carries on there.
        size_t engineKey = 0, typedKey = 0;
        QString typed;
        bench::compare(
            "CalculatorEngine key press",
            [&](int n) {
                return bench::timeCalls(n, [&](int) {
                    // The lambda ignores its call index and uses the running counter: after 1000
                    // presses, 1000 % 12 = 4, so K4 comes next.
                    press(engine, kKeys[engineKey++ % kKeys.size()]);
                    bench::consume(engine.display().size());
                });
            },
            "QString append (C: clear)",
            [&](int n) {
                return bench::timeCalls(n, [&](int) {
                    const char c = kKeyChars[typedKey++ % kKeyChars.size()];
                    // Clearing on every twelfth key keeps the string to at most 11 characters,
                    // however long the run.
                    if (c == 'C')
                        typed.clear();
                    else
                        typed += QLatin1Char(c);
                    bench::consume(typed.size());
                });
            });
    }
    return 0;
}
