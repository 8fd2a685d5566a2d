// SPDX-License-Identifier: MIT
#pragma once
#include "calculator/CalculatorEngine.h"
#include <QWidget>
#include <array>

class QGridLayout;
class QLabel;
class QPushButton;

namespace sq {

// The pocket calculator window. Operated with the mouse: the keys are
// buttons and the window takes no typed keys of its own. Discarded when
// closed; the operands outlive it (only C resets them).
class Calculator : public QWidget {
    Q_OBJECT
public:
    // `operands` (not owned) must outlive the window; nullptr: the ones
    // shared by every opening of the calculator during the run.
    explicit Calculator(CalculatorOperands *operands = nullptr, QWidget *parent = nullptr);

    QLabel *Readout = nullptr;
    std::array<QPushButton *, 10> Number{};
    std::array<QPushButton *, 5> Operator{};
    QPushButton *Decimal = nullptr;
    QPushButton *Percent = nullptr;
    QPushButton *Cancel = nullptr;
    QPushButton *CancelEntry = nullptr;

    const CalculatorEngine &engine() const { return m_engine; }

    static CalculatorOperands &sessionOperands();

protected:
    // The arrow keys move by the keypad's rows and columns.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *keyAt(int row, int column) const;
    void Number_Click(int index);
    void Operator_Click(int index);
    void Decimal_Click();
    void Percent_Click();
    void CancelEntry_Click();
    void Cancel_Click();

    void showDisplay();
    void setReadout(const QString &shown);

    CalculatorEngine m_engine;
    QGridLayout *m_grid = nullptr;
};

} // namespace sq
