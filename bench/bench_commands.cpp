// SPDX-License-Identifier: MIT
// What a user waits for after a click, against the widget work no
// implementation can avoid: writing the result texts into their boxes.
//
// Each command is measured twice: the click alone (handler and text
// updates), and the click followed by the repaint it schedules. Result
// boxes are emptied before every click on both sides: a box handed its own
// text again would need no repaint. Prompts are answered by the fake
// platform, so the time a user spends typing into a prompt is not counted;
// the fake's own bookkeeping is.
#include "BenchHarness.h"
#include "BenchWidgets.h"
#include "FakePlatform.h"
#include "advanced/Form2.h"
#include "calculator/Calculator.h"
#include "first_level/Form1.h"
#include "ut_time/TimePanel.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <vector>

using namespace sq;

namespace {

// A stand-in window at the size of `like`: one widget made by `make` for
// each of `shapes`, with its size, so that a repaint covers as many pixels.
template <class W, class Make>
std::unique_ptr<QWidget> standIn(const QWidget *like, const QList<QWidget *> &shapes, std::vector<W *> &made, Make make)
{
    auto window = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(window.get());
    for (const QWidget *shape : shapes) {
        W *w = make(window.get());
        w->setFixedSize(shape->size());
        column->addWidget(w);
        made.push_back(w);
    }
    column->addStretch();
    window->setFixedSize(like->size());
    return window;
}

// Counts the paint events a widget receives.

// A "+ repaint" line means something only if the click does repaint.
void expectRepaint(QWidget *target, const std::function<void(int)> &click, const char *what)
{
    bench::PaintCounter counter(target);
    click(0);
    QApplication::processEvents();
    bench::expect(counter.count > 0, what);
}

// Runs `click` n times; with `paint`, lets each click's repaint happen too.
template <class Click>
bench::Round clickRound(bool paint, Click click)
{
    return [paint, click](int n) {
        return bench::timeCalls(n, [&](int i) {
            click(i);
            if (paint)
                QApplication::processEvents();
        });
    };
}

void form2Calculate(test::FakePlatform &fake)
{
    Form2 form;
    const QList<QLineEdit *> results = bench::calculateForm2Example(form, fake);
    const QStringList &texts = bench::kForm2ExampleResults;

    std::vector<QLineEdit *> boxes;
    auto base = standIn<QLineEdit>(&form, {results.begin(), results.end()}, boxes, [](QWidget *parent) {
        auto *box = new QLineEdit(parent);
        box->setReadOnly(true);
        return box;
    });
    bench::showAndSettle(base.get());

    const auto calculate = [&](int) {
        fake.calls.clear();
        for (QLineEdit *box : results)
            box->clear();
        form.cmdCalculate->click();
    };
    const auto fiveTexts = [&](int) {
        fake.calls.clear();
        for (int b = 0; b < 5; ++b)
            boxes[b]->clear();
        for (int b = 0; b < 5; ++b)
            boxes[b]->setText(texts[b]);
    };
    bench::compare("Form2 Calculate click", clickRound(false, calculate), "5 x QLineEdit clear + setText",
                   clickRound(false, fiveTexts));
    expectRepaint(form.Text5, calculate, "Form2 Calculate repaints its results");
    expectRepaint(boxes[0], fiveTexts, "stand-in boxes repaint");
    bench::compare("Form2 Calculate click + repaint", clickRound(true, calculate),
                   "5 x QLineEdit clear + setText + repaint", clickRound(true, fiveTexts));
}

void form1Magnification(test::FakePlatform &fake)
{
    Form1 form;
    bench::showAndSettle(&form);
    const QStringList answers{QStringLiteral("1200"), QStringLiteral("9")};
    fake.promptAnswers = answers;
    form.cmdMagnification->click();
    bench::expect(form.Text1->text() == QLatin1String("133.33 X"), "Form1 Magnification result");
    bench::expect(fake.callsOf(QStringLiteral("prompt")).size() == 2, "Form1 Magnification asked twice");
    const QString text = form.Text1->text();

    std::vector<QLineEdit *> boxes;
    auto base = standIn<QLineEdit>(&form, {form.Text1}, boxes, [](QWidget *parent) {
        auto *box = new QLineEdit(parent);
        box->setReadOnly(true);
        return box;
    });
    bench::showAndSettle(base.get());

    const auto magnification = [&](int) {
        fake.calls.clear();
        fake.promptAnswers = answers;
        form.Text1->clear();
        form.cmdMagnification->click();
    };
    const auto oneText = [&](int) {
        fake.calls.clear();
        fake.promptAnswers = answers;
        boxes[0]->clear();
        boxes[0]->setText(text);
    };
    bench::compare("Form1 Magnification (2 prompts)", clickRound(false, magnification), "QLineEdit clear + setText",
                   clickRound(false, oneText));
    expectRepaint(form.Text1, magnification, "Form1 Magnification repaints its result");
    expectRepaint(boxes[0], oneText, "stand-in box repaints");
    bench::compare("Form1 Magnification + repaint", clickRound(true, magnification),
                   "QLineEdit clear + setText + repaint", clickRound(true, oneText));
}

void timeConversion(test::FakePlatform &fake)
{
    Form2 form; // the panel as the advanced window hosts it
    TimePanel *panel = form.fraUTtime;
    panel->txtUThour->setText(QStringLiteral("5"));
    panel->txtUTminute->setText(QStringLiteral("30"));
    bench::showAndSettle(&form);
    panel->cmdStandard->click();
    bench::expect(panel->lblStandard->text() == QLatin1String("12:30 AM"), "UT 5:30 to Eastern time");
    const QString text = panel->lblStandard->text();

    std::vector<QLabel *> labels;
    auto base
        = standIn<QLabel>(&form, {panel->lblStandard}, labels, [](QWidget *parent) { return new QLabel(parent); });
    bench::showAndSettle(base.get());

    // An edit of the entry clears the result, so both sides start from an
    // empty label (a label also ignores a repeated text).
    const auto convert = [&](int) {
        fake.calls.clear();
        panel->lblStandard->clear();
        panel->cmdStandard->click();
    };
    const auto setLabel = [&](int) {
        fake.calls.clear();
        labels[0]->clear();
        labels[0]->setText(text);
    };
    bench::compare("UT to standard time (cmdStandard)", clickRound(false, convert), "QLabel clear + setText",
                   clickRound(false, setLabel));
    expectRepaint(panel->lblStandard, convert, "cmdStandard repaints the standard time");
    expectRepaint(labels[0], setLabel, "stand-in label repaints");
    bench::compare("UT to standard time + repaint", clickRound(true, convert), "QLabel clear + setText + repaint",
                   clickRound(true, setLabel));
}

void calculatorKeys()
{
    CalculatorOperands operands;
    Calculator calculator(&operands);
    bench::showAndSettle(&calculator);
    QPushButton *plus = nullptr, *equals = nullptr;
    for (QPushButton *key : calculator.Operator) {
        if (key->text() == QLatin1String("+"))
            plus = key;
        else if (key->text() == QLatin1String("="))
            equals = key;
    }
    bench::expect(plus && equals, "calculator has + and = keys");
    // 123.45 + 678 = , then C
    const std::vector<QPushButton *> keys{calculator.Number[1],
                                          calculator.Number[2],
                                          calculator.Number[3],
                                          calculator.Decimal,
                                          calculator.Number[4],
                                          calculator.Number[5],
                                          plus,
                                          calculator.Number[6],
                                          calculator.Number[7],
                                          calculator.Number[8],
                                          equals,
                                          calculator.Cancel};
    QStringList displays;
    for (QPushButton *key : keys) {
        key->click();
        displays << calculator.Readout->text();
    }
    bench::expect(displays[10].startsWith(QLatin1String("801.45")), "calculator sum shown");

    std::vector<QLabel *> labels;
    auto base = standIn<QLabel>(&calculator, {calculator.Readout}, labels,
                                [](QWidget *parent) { return new QLabel(parent); });
    bench::showAndSettle(base.get());

    // Rounds end anywhere in the sequence; the next one carries on there.
    size_t keyIndex = 0, labelIndex = 0;
    const auto pressKey = [&](int) { keys[keyIndex++ % keys.size()]->click(); };
    const auto showText = [&](int) { labels[0]->setText(displays[int(labelIndex++ % keys.size())]); };
    bench::compare("Calculator key click", clickRound(false, pressKey), "QLabel::setText (same display texts)",
                   clickRound(false, showText));
    expectRepaint(calculator.Readout, pressKey, "a key click repaints the readout");
    expectRepaint(labels[0], showText, "stand-in readout repaints");
    bench::compare("Calculator key click + repaint", clickRound(true, pressKey), "QLabel::setText + repaint",
                   clickRound(true, showText));
}

} // namespace

int main(int argc, char **argv)
{
    bench::defaultToOffscreen();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    bench::fixLocale();
    test::FakePlatform fake; // answers every prompt; no real dialog opens

    bench::printHeader("bench_commands");
    form2Calculate(fake);
    form1Magnification(fake);
    timeConversion(fake);
    calculatorKeys();
    return 0;
}
