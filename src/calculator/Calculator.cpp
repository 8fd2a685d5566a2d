// SPDX-License-Identifier: MIT
#include "Calculator.h"
#include "platform/Announcement.h"
#include "platform/DesignedLook.h"
#include "platform/MessageStyle.h"
#include "platform/OleColor.h"
#include "platform/Platform.h"
#include "shell/ProgramIcons.h"
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <iterator>

namespace sq {

namespace {
constexpr int kKeySize = 48;
constexpr int kKeySpacing = 4;
// Extra space between the digit block and the operator keys.
constexpr int kBlockGap = 12;
// The keypad's rows under the display and its grid columns (3 is the gap).
constexpr int kKeyRows = 4;
constexpr int kKeyColumns[] = {0, 1, 2, 4, 5};

struct KeyCaption {
    const char *caption;
    const char *accessibleName; // nullptr when the caption reads as a word
};

const KeyCaption kOperatorKeys[5] = {
    {"/", "Divide"}, {"+", "Plus"}, {"X", "Multiply"}, {"-", "Minus"}, {"=", "Equals"},
};

// Some desktops (KDE Plasma) write "&" accelerators into the captions of a
// program's buttons at run time; the key's caption is the text without them.
QString captionOf(const QPushButton *key)
{
    return key->text().remove(QLatin1Char('&'));
}

// The operation an operator key's caption names; None for any other caption.
CalculatorOperator operatorOf(const QString &caption)
{
    if (caption == QLatin1String("/"))
        return CalculatorOperator::Divide;
    if (caption == QLatin1String("+"))
        return CalculatorOperator::Plus;
    if (caption == QLatin1String("X"))
        return CalculatorOperator::Multiply;
    if (caption == QLatin1String("-"))
        return CalculatorOperator::Minus;
    if (caption == QLatin1String("="))
        return CalculatorOperator::Equals;
    return CalculatorOperator::None;
}

QPushButton *makeKey(QWidget *parent, const QString &caption, const QString &objectName, const char *accessibleName,
                     double points = 20.25)
{
    auto *key = new QPushButton(caption, parent);
    key->setObjectName(objectName);
    key->setFont(designedFont(QStringLiteral("Times New Roman"), points, true));
    key->setFixedSize(kKeySize, kKeySize);
    if (accessibleName)
        key->setAccessibleName(QString::fromLatin1(accessibleName));
    return key;
}
} // namespace

CalculatorOperands &Calculator::sessionOperands()
{
    static CalculatorOperands operands;
    return operands;
}

Calculator::Calculator(CalculatorOperands *operands, QWidget *parent)
    : QWidget(parent), m_engine(operands ? operands : &sessionOperands())
{
    setObjectName(QStringLiteral("Calculator"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Calculator"));
    const QIcon drawn = programVectorIcon(QStringLiteral(":/icons/calculator.svg"));
    setWindowIcon(drawn.isNull() ? programIcon(QStringLiteral("calculator")) : drawn);
    setBorder(this, Border::FixedSingle, /*minimizeButton*/ true);
    setBackgroundColor(this, toQColor(kWindowGrey));

    Readout = new QLabel(this);
    Readout->setObjectName(QStringLiteral("Readout"));
    // Named by its caption and what it shows (see setReadout), so that
    // where-am-I says both; reachable with Tab so that it can be read again.
    // Typed characters still do nothing.
    Readout->setFocusPolicy(Qt::TabFocus);
    Readout->setTextFormat(Qt::PlainText);
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout->setFrameStyle(QFrame::Box | QFrame::Plain);
    Readout->setMargin(4);
    Readout->setFont(designedFont(QStringLiteral("MS Sans Serif"), 12, true));
    setBackgroundColor(Readout, toQColor(oleRgb(0, 192, 0)));
    QPalette readoutPalette = Readout->palette();
    readoutPalette.setColor(QPalette::WindowText, Qt::black);
    Readout->setPalette(readoutPalette);
    // A long entry must not widen the fixed window; its right end stays in view.
    Readout->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Readout->setMinimumHeight(36);

    for (int i = 0; i < 10; ++i) {
        Number[i] = makeKey(this, QString::number(i), QStringLiteral("Number_%1").arg(i), nullptr);
        connect(Number[i], &QPushButton::clicked, this, [this, i] { Number_Click(i); });
    }
    for (int i = 0; i < 5; ++i) {
        Operator[i] = makeKey(this, QString::fromLatin1(kOperatorKeys[i].caption), QStringLiteral("Operator_%1").arg(i),
                              kOperatorKeys[i].accessibleName);
        connect(Operator[i], &QPushButton::clicked, this, [this, i] { Operator_Click(i); });
    }
    Decimal = makeKey(this, QStringLiteral("."), QStringLiteral("Decimal"), "Decimal point");
    Percent = makeKey(this, QStringLiteral("%"), QStringLiteral("Percent"), "Percent");
    Cancel = makeKey(this, QStringLiteral("C"), QStringLiteral("Cancel"), "Clear");
    CancelEntry = makeKey(this, QStringLiteral("CE"), QStringLiteral("CancelEntry"), "Clear entry", 12);
    connect(Decimal, &QPushButton::clicked, this, [this] { Decimal_Click(); });
    connect(Percent, &QPushButton::clicked, this, [this] { Percent_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
    connect(CancelEntry, &QPushButton::clicked, this, [this] { CancelEntry_Click(); });

    // Grid columns 0-2 digits, 3 the gap, 4-5 the operator keys.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(kKeySpacing);
    grid->setColumnMinimumWidth(3, kBlockGap - kKeySpacing);
    grid->addWidget(Readout, 0, 0, 1, 6);
    grid->setRowMinimumHeight(0, 36 + kKeySpacing);
    const int digitRows[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            grid->addWidget(Number[digitRows[row][column]], row + 1, column);
    Number[0]->setFixedWidth(2 * kKeySize + kKeySpacing);
    grid->addWidget(Number[0], 4, 0, 1, 2);
    grid->addWidget(Decimal, 4, 2);
    grid->addWidget(Cancel, 1, 4);
    grid->addWidget(CancelEntry, 1, 5);
    grid->addWidget(Operator[1], 2, 4);
    grid->addWidget(Operator[3], 2, 5);
    grid->addWidget(Operator[2], 3, 4);
    grid->addWidget(Operator[0], 3, 5);
    grid->addWidget(Operator[4], 4, 4);
    grid->addWidget(Percent, 4, 5);
    for (int column : {0, 1, 2, 4, 5})
        grid->setColumnMinimumWidth(column, kKeySize);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    m_grid = grid;

    // Tab follows the keypad row by row, after the display.
    QWidget *previous = Readout;
    for (int row = 1; row <= kKeyRows; ++row)
        for (int column : kKeyColumns)
            if (QWidget *key = keyAt(row, column); key && key != previous) {
                setTabOrder(previous, key);
                previous = key;
            }
    for (QWidget *key : findChildren<QPushButton *>())
        key->installEventFilter(this);
    Readout->installEventFilter(this);
    setReadout(m_engine.display());
}

void Calculator::setReadout(const QString &shown)
{
    Readout->setText(shown);
    // Orca's where-am-I reads a label's name and role only, never its
    // description, so the caption goes into the name with the value.
    Readout->setAccessibleName(QStringLiteral("Display ") + shown);
}

QWidget *Calculator::keyAt(int row, int column) const
{
    if (row == 0)
        return Readout;
    QLayoutItem *item = m_grid->itemAtPosition(row, column);
    return item ? item->widget() : nullptr;
}

bool Calculator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    int rowStep = 0, columnStep = 0;
    switch (key) {
    case Qt::Key_Up: rowStep = -1; break;
    case Qt::Key_Down: rowStep = 1; break;
    case Qt::Key_Left: columnStep = -1; break;
    case Qt::Key_Right: columnStep = 1; break;
    default: return QWidget::eventFilter(watched, event);
    }
    auto *from = qobject_cast<QWidget *>(watched);
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    const int index = m_grid->indexOf(from);
    if (index < 0)
        return false;
    m_grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    if (from == Readout)
        column = kKeyColumns[0];
    // The arrow moves to the next key in its row or column; at the edge of
    // the keypad it stays.
    int position = int(std::find(std::begin(kKeyColumns), std::end(kKeyColumns), column) - std::begin(kKeyColumns));
    QWidget *to = nullptr;
    while (!to || to == from) {
        if (columnStep) {
            position += columnStep;
            if (position < 0 || position >= int(std::size(kKeyColumns)))
                return true;
        } else {
            row += rowStep;
            if (row < 0 || row > kKeyRows)
                return true;
        }
        to = keyAt(row, kKeyColumns[position]);
    }
    to->setFocus(Qt::TabFocusReason);
    return true;
}

void Calculator::showDisplay()
{
    const QString shown = m_engine.display();
    if (Readout->text() == shown)
        return;
    setReadout(shown);
    announce(shown);
}

void Calculator::Number_Click(int index)
{
    m_engine.digitKey(captionOf(Number[index]).toInt());
    showDisplay();
}

void Calculator::Operator_Click(int index)
{
    // The message comes while the divisor is still on show, as on the real keypad.
    if (m_engine.operatorKey(operatorOf(captionOf(Operator[index]))) == KeyOutcome::DivideByZero)
        platform().messageBox(QStringLiteral("Can't divide by zero"), MsgStyle::OkOnly + MsgStyle::Exclamation,
                              QStringLiteral("Calculator"));
    showDisplay();
}

void Calculator::Decimal_Click()
{
    m_engine.pointKey();
    showDisplay();
}

void Calculator::Percent_Click()
{
    m_engine.percentKey();
    showDisplay();
}

void Calculator::CancelEntry_Click()
{
    m_engine.clearEntryKey();
    showDisplay();
}

void Calculator::Cancel_Click()
{
    m_engine.clearKey();
    showDisplay();
}

} // namespace sq
