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
    // By caption: "/", "+", "X", "-" or "="; any other caption is ignored.
    void operatorKey(const QString &caption);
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
    QString InputKind() const { return m_inputKind; }
    QString PendingOperator() const { return m_pendingOperator; }

    static QString errorText();

private:
    // Applies PendingOperator to the operands; false when out of range.
    bool applyPendingOperator();
    void enterError();

    CalculatorOperands m_ownOperands;
    CalculatorOperands *m_operands;
    bool m_pointEntered = false;
    int m_operandCount = 0;
    QString m_inputKind;
    QString m_pendingOperator;
    QString m_display;
    bool m_error = false;
};

} // namespace sq
