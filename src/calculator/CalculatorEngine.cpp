// SPDX-License-Identifier: MIT
#include "CalculatorEngine.h"
#include "calculator/CalculatorText.h"
#include <cmath>

namespace sq {

namespace {
// Turns key presses into changes of one state, in which the display text doubles as the number
// being typed. digitKey and pointKey edit that text; operatorKey copies it into an operand and,
// once two are counted, has applyPendingOperator carry out the operator pressed before, then keeps
// the new key as the pending one. The kind of the last key decides whether a digit starts a number
// or extends it. In the error state keys do nothing until clearKey or clearEntryKey resets it.
const QString kMinus = QStringLiteral("-");
} // namespace

CalculatorOperand CalculatorOperand::fromText(const QString &text)
{
    CalculatorOperand operand;
    operand.m_kind = Kind::Text;
    operand.m_text = text;
    return operand;
}

CalculatorOperand CalculatorOperand::fromNumber(double number)
{
    CalculatorOperand operand;
    operand.m_kind = Kind::Number;
    operand.m_number = number;
    return operand;
}

std::optional<double> CalculatorOperand::value() const
{
    switch (m_kind) {
    case Kind::Empty: return 0.0;
    case Kind::Text: return calc::readNumber(m_text);
    case Kind::Number: return m_number;
    }
    return std::nullopt;
}

QString CalculatorOperand::displayText() const
{
    if (m_kind == Kind::Text)
        return m_text;
    return calc::numberText(m_kind == Kind::Number ? m_number : 0.0);
}

// Compares the stored form, not the value: the text "5." and the number 5 are unequal.
bool CalculatorOperand::operator==(const CalculatorOperand &other) const
{
    return m_kind == other.m_kind && m_text == other.m_text && m_number == other.m_number;
}

CalculatorEngine::CalculatorEngine(CalculatorOperands *operands) : m_operands(operands ? operands : &m_ownOperands)
{
    initialState();
}

QString CalculatorEngine::errorText()
{
    return QStringLiteral("Error");
}

void CalculatorEngine::initialState()
{
    m_pointEntered = false;
    m_operandCount = 0;
    m_inputKind = InputKind::NONE;
    m_pendingOperator = CalculatorOperator::None;
    m_display = calc::zeroPoint();
    m_error = false;
}

// While whole digits are typed the separator stays at the end, and each digit goes in before it;
// after the point key, digits go behind it. The keys 1, 2, point, 5 show "1.", "12.", "12.",
// "12.5".
void CalculatorEngine::digitKey(int digit)
{
    if (m_error || digit < 0 || digit > 9)
        return;
    const QChar d = QLatin1Char(char('0' + digit));
    if (m_inputKind != InputKind::NUMS) {
        m_display = calc::point();
        m_pointEntered = false;
    }
    if (m_pointEntered) {
        m_display += d;
    } else {
        const QString separator = calc::point();
        const int at = m_display.indexOf(separator);
        m_display = (at < 0 ? m_display : m_display.left(at)) + d + separator;
    }
    // Must come before the kind changes to NUMS: later digits find the sign already in the text.
    if (m_inputKind == InputKind::NEG)
        m_display = kMinus + m_display;
    m_inputKind = InputKind::NUMS;
}

void CalculatorEngine::pointKey()
{
    if (m_error)
        return;
    if (m_inputKind == InputKind::NEG)
        m_display = calc::minusZeroPoint();
    else if (m_inputKind != InputKind::NUMS)
        m_display = calc::zeroPoint();
    // A number already begun has its separator, so only the place of the next digit changes and a
    // second press does nothing.
    m_pointEntered = true;
    m_inputKind = InputKind::NUMS;
}

KeyOutcome CalculatorEngine::operatorKey(CalculatorOperator key)
{
    if (m_error || key == CalculatorOperator::None || key == CalculatorOperator::Percent)
        return KeyOutcome::Done;
    KeyOutcome outcome = KeyOutcome::Done;
    // Only a typed number counts as a new operand, so a second operator replaces the first: 5 + *
    // 3 = gives 15.
    if (m_inputKind == InputKind::NUMS)
        ++m_operandCount;

    switch (m_operandCount) {
    case 0:
        if (key == CalculatorOperator::Minus && m_inputKind != InputKind::NEG) {
            m_display = kMinus + m_display;
            m_inputKind = InputKind::NEG;
        }
        break;
    case 1:
        m_operands->FirstOperand = CalculatorOperand::fromText(m_display);
        // A minus right after another operator is the sign of the next number, and the pending
        // operator stays: 5 * - 3 = gives -15. After = it subtracts.
        if (key == CalculatorOperator::Minus && m_inputKind != InputKind::NUMS
            && m_pendingOperator != CalculatorOperator::Equals) {
            m_display = kMinus;
            m_inputKind = InputKind::NEG;
        }
        break;
    case 2:
        m_operands->SecondOperand = CalculatorOperand::fromText(m_display);
        switch (applyPendingOperator()) {
        // Returns at once, or the lines below would write the zeroed operand over the error text.
        case Applied::OutOfRange: enterError(); return KeyOutcome::Done;
        case Applied::DivideByZero: outcome = KeyOutcome::DivideByZero; break;
        case Applied::Done: break;
        }
        m_display = m_operands->FirstOperand.displayText();
        // The result serves as the first operand, so the next typed number makes two again: 2 + 3
        // * 4 = gives 20.
        m_operandCount = 1;
        break;
    default: break;
    }

    if (m_inputKind != InputKind::NEG) {
        m_inputKind = InputKind::OPS;
        m_pendingOperator = key;
    }
    return outcome;
}

CalculatorEngine::Applied CalculatorEngine::applyPendingOperator()
{
    const std::optional<double> b = m_operands->SecondOperand.value();
    if (!b)
        return Applied::OutOfRange;
    double result = 0;
    // A number typed after = starts a new calculation: it replaces the first operand, which is not
    // read.
    if (m_pendingOperator == CalculatorOperator::Equals) {
        result = *b;
    } else if (m_pendingOperator == CalculatorOperator::Divide && *b == 0) {
        return Applied::DivideByZero;
    } else {
        const std::optional<double> a = m_operands->FirstOperand.value();
        if (!a)
            return Applied::OutOfRange;
        switch (m_pendingOperator) {
        case CalculatorOperator::Plus: result = *a + *b; break;
        case CalculatorOperator::Minus: result = *a - *b; break;
        case CalculatorOperator::Multiply:
        case CalculatorOperator::Percent: result = *a * *b; break;
        case CalculatorOperator::Divide: result = *a / *b; break;
        case CalculatorOperator::None:
        case CalculatorOperator::Equals: return Applied::Done; // nothing pending: the first operand stands
        }
    }
    // Two readable operands can still overflow, as 1E+308 times 10 does.
    if (!std::isfinite(result))
        return Applied::OutOfRange;
    m_operands->FirstOperand = CalculatorOperand::fromNumber(result);
    return Applied::Done;
}

void CalculatorEngine::percentKey()
{
    if (m_error)
        return;
    const std::optional<double> value = calc::readNumber(m_display);
    if (!value) {
        enterError();
        return;
    }
    m_display = calc::numberText(*value / 100);
    m_inputKind = InputKind::OPS;
    // Percent takes the place of the operator pressed before and multiplies: 200 * 5 % shows 0.05,
    // and = then gives 10. The operand is counted here because operatorKey counts only after NUMS.
    m_pendingOperator = CalculatorOperator::Percent;
    ++m_operandCount;
}

void CalculatorEngine::clearEntryKey()
{
    // After an error there is no operation left to continue.
    if (m_error) {
        clearKey();
        return;
    }
    // The pending operator and the operand count stay, so the second number can be typed anew: 5 +
    // 3 CE 4 = gives 9.
    m_display = calc::zeroPoint();
    m_pointEntered = false;
    m_inputKind = InputKind::CE;
}

void CalculatorEngine::clearKey()
{
    m_operands->FirstOperand = CalculatorOperand::fromNumber(0);
    m_operands->SecondOperand = CalculatorOperand::fromNumber(0);
    initialState();
}

void CalculatorEngine::enterError()
{
    // Zeroed so that no out-of-range value survives in the operands, not
    // even into the next opening of the window.
    m_operands->FirstOperand = CalculatorOperand::fromNumber(0);
    m_operands->SecondOperand = CalculatorOperand::fromNumber(0);
    m_pointEntered = false;
    m_operandCount = 0;
    m_inputKind = InputKind::NONE;
    m_pendingOperator = CalculatorOperator::None;
    m_display = errorText();
    m_error = true;
}

} // namespace sq
