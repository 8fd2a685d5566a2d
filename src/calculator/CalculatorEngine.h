// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <optional>

namespace sq {

// An operand of the calculator: nothing yet (reads as 0), the display text
// as it stood when it was taken, or the number an operation produced.
class CalculatorOperand {
public:
    enum class Kind { Empty, Text, Number };

    CalculatorOperand() = default;
    static CalculatorOperand fromText(const QString &text);
    static CalculatorOperand fromNumber(double number);

    Kind kind() const { return m_kind; }
    QString text() const { return m_text; }
    double number() const { return m_number; }

    // Its number; nullopt when a text is no number or beyond the double range.
    std::optional<double> value() const;
    // How the display shows it: a text unchanged, a number as its text.
    QString displayText() const;

    bool operator==(const CalculatorOperand &other) const;

private:
    Kind m_kind = Kind::Empty;
    QString m_text;
    double m_number = 0;
};

// The two operands live apart from the rest of the state: closing the
// calculator window does not reset them, only C does.
struct CalculatorOperands {
    CalculatorOperand FirstOperand;
    CalculatorOperand SecondOperand;
};

// Kind of the last key, by its designed names.
enum class InputKind {
    NONE, // nothing since the start or C
    NUMS, // a digit or the point: a number is being typed
    OPS, // an operator or percent
    NEG, // a minus sign taken as the sign of the next number
    CE, // clear entry
};

// The operator keys, and what the percent key or a fresh state leaves pending.
enum class CalculatorOperator { None, Divide, Plus, Multiply, Minus, Equals, Percent };

// What a key asks the window to tell the user; the engine itself has no
// business with the desktop.
enum class KeyOutcome { Done, DivideByZero };

// The pocket calculator without its window: a strict left-to-right machine
// whose display text is part of the state. One method per key.
//
// When a number needed by an operation, or its result, lies beyond the
// double range, the display shows "Error" and every key but C and CE is
// ignored; either of those two clears everything, as C does.
class CalculatorEngine {
public:
    // `operands` (not owned) must outlive the engine; nullptr: the engine's own.
    explicit CalculatorEngine(CalculatorOperands *operands = nullptr);

    void digitKey(int digit);
    // Divide, Plus, Multiply, Minus or Equals; None and Percent are ignored.
    // A zero divisor leaves the first operand as it was and says so.
    KeyOutcome operatorKey(CalculatorOperator key);
    void pointKey();
    void percentKey();
    void clearEntryKey();
    void clearKey();

    // The window's load and the end of C; the operands are not touched.
    void initialState();

    QString display() const { return m_display; }
    bool hasError() const { return m_error; }

    const CalculatorOperand &FirstOperand() const { return m_operands->FirstOperand; }
    const CalculatorOperand &SecondOperand() const { return m_operands->SecondOperand; }
    bool PointEntered() const { return m_pointEntered; }
    int OperandCount() const { return m_operandCount; }
    sq::InputKind inputKind() const { return m_inputKind; }
    CalculatorOperator PendingOperator() const { return m_pendingOperator; }

    static QString errorText();

private:
    enum class Applied { Done, DivideByZero, OutOfRange };
    Applied applyPendingOperator();
    void enterError();

    CalculatorOperands m_ownOperands;
    CalculatorOperands *m_operands = nullptr;
    bool m_pointEntered = false;
    int m_operandCount = 0;
    sq::InputKind m_inputKind = sq::InputKind::NONE;
    CalculatorOperator m_pendingOperator = CalculatorOperator::None;
    QString m_display;
    bool m_error = false;
};

} // namespace sq
