// SPDX-License-Identifier: MIT
// Opening a window: building it, then showing it and painting it the first
// time, against a stock window with as many child widgets (push buttons in
// a grid) at the same size. The stand-in has no menus, toolbar pictures,
// icons, palettes or connections, so the ratio is what those cost on top of
// the bare widget count.
#include "BenchHarness.h"
#include "FakePlatform.h"
#include "advanced/Form2.h"
#include "calculator/Calculator.h"
#include "first_level/Form1.h"
#include <QApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <cmath>
#include <functional>
#include <vector>

using namespace sq;

namespace {

using Make = std::function<QWidget *()>;

int childWidgets(const QWidget *w)
{
    return int(w->findChildren<QWidget *>().size());
}

// `buttons` push buttons in a near-square grid on `parent`.
void fillWithButtons(QWidget *parent, int buttons)
{
    auto *grid = new QGridLayout(parent);
    const int columns = std::max(1, int(std::ceil(std::sqrt(double(buttons)))));
    for (int i = 0; i < buttons; ++i)
        grid->addWidget(new QPushButton(QString::number(i), parent), i / columns, i % columns);
}

// A main window with `children` child widgets in all (its central widget is
// one of them); fixed at `size`, or at its own size hint as the forms are.
QWidget *standInMainWindow(int children, QSize size)
{
    auto *window = new QMainWindow;
    auto *central = new QWidget(window);
    fillWithButtons(central, children - 1);
    window->setCentralWidget(central);
    window->setFixedSize(size.isValid() ? size : window->sizeHint());
    return window;
}

QWidget *standInWidget(int children, QSize size)
{
    auto *window = new QWidget;
    fillWithButtons(window, children);
    window->setFixedSize(size.isValid() ? size : window->sizeHint());
    return window;
}

void deleteAll(std::vector<QWidget *> &windows)
{
    for (QWidget *w : windows)
        delete w;
    windows.clear();
    QApplication::processEvents();
}

bench::Round constructRound(Make make)
{
    return [make](int n) {
        std::vector<QWidget *> made;
        made.reserve(size_t(n));
        const double ns = bench::timeCalls(n, [&](int) { made.push_back(make()); });
        deleteAll(made);
        return ns;
    };
}

// Built untimed; the clock runs over show() and the first full paint.
bench::Round firstPaintRound(Make make)
{
    return [make](int n) {
        std::vector<QWidget *> made;
        for (int i = 0; i < n; ++i)
            made.push_back(make());
        const double ns = bench::timeCalls(n, [&](int i) {
            made[size_t(i)]->show();
            bench::consume(made[size_t(i)]->grab().width());
        });
        deleteAll(made);
        return ns;
    };
}

void compareWindow(const char *name, Make make, const std::function<QWidget *(int, QSize)> &standIn)
{
    QWidget *sample = make();
    const int children = childWidgets(sample);
    sample->show(); // a fixed-size layout settles the size only now
    const QSize size = sample->size();
    delete sample;
    QWidget *check = standIn(children, size);
    bench::expect(childWidgets(check) == children, "stand-in has as many child widgets");
    delete check;

    const QByteArray label = QByteArray(name) + " construct";
    const QByteArray paintLabel = QByteArray(name) + " show + first paint";
    const QByteArray baseLabel = "stand-in, " + QByteArray::number(children) + " children";
    const QByteArray paintBaseLabel
        = baseLabel + ", " + QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
    bench::compare(label.constData(), constructRound(make), baseLabel.constData(),
                   constructRound([standIn, children] { return standIn(children, QSize()); }));
    bench::compare(paintLabel.constData(), firstPaintRound(make), paintBaseLabel.constData(),
                   firstPaintRound([standIn, children, size] { return standIn(children, size); }));
}

} // namespace

int main(int argc, char **argv)
{
    bench::defaultToOffscreen();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    bench::fixLocale();
    test::FakePlatform fake; // nothing here asks, but no real dialog may ever open

    bench::printHeader("bench_windows");
    CalculatorOperands operands;
    compareWindow(
        "Form1",
        [] {
            auto *form = new Form1;
            form->ensurePolished(); // its controls, as the splash's hand-over builds them
            return form;
        },
        standInMainWindow);
    compareWindow(
        "Form2", [] { return new Form2; }, standInMainWindow);
    compareWindow(
        "Calculator", [&operands] { return new Calculator(&operands); }, standInWidget);
    return 0;
}
