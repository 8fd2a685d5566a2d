// SPDX-License-Identifier: MIT
// Key presses on the pocket calculator: whatever the user presses, the
// display is a number the calculator can read again, or "Error".
#include "FuzzSupport.h"
#include "calculator/CalculatorEngine.h"
#include "calculator/CalculatorText.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>

using namespace sq;
using sq::fuzz::check;
using sq::fuzz::fail;

namespace {

// Each key appends at most forty digits to the display and every check
// reads the whole display, so the cost of an input grows with the square of
// its length. Longer inputs find nothing shorter ones cannot, and cap the
// run at a few hundred inputs a second.
constexpr std::size_t kMaxInput = 32;

// Each value is one kind of press that pressFor can pick for a byte. Nines, Invalid and Reopen are
// no single key: Nines sends digit 9 forty times, Invalid passes arguments that belong to no key
// and must change nothing, and Reopen destroys the engine and builds another over the same
// operands. A new value needs a case in both switches of LLVMFuzzerTestOneInput and a slot in
// pressFor.
enum class Key { Digit, Nines, Point, Operator, Percent, ClearEntry, Clear, Invalid, Reopen };

// The digit matters for Digit and Invalid, the operator for Operator and Invalid, and the caption
// only feeds the key log of failure messages. The constructor is left implicit because pressFor
// and operatorPress return braced lists such as {Key::Point}.
struct Press {
    Press(Key key, int digit = 0, const QString &caption = QString(), CalculatorOperator op = CalculatorOperator::None)
        : key(key), digit(digit), caption(caption), op(op)
    {}
    Key key;
    int digit;
    QString caption;
    CalculatorOperator op;
};

Press operatorPress(char caption)
{
    static const std::pair<char, CalculatorOperator> operators[] = {
        {'/', CalculatorOperator::Divide}, {'+', CalculatorOperator::Plus},   {'X', CalculatorOperator::Multiply},
        {'-', CalculatorOperator::Minus},  {'=', CalculatorOperator::Equals},
    };
    for (const auto &[c, op] : operators) {
        if (c == caption)
            return {Key::Operator, 0, QString(QLatin1Char(c)), op};
    }
    // A caption outside the table becomes an Invalid press with digit -1 and no operator, so the
    // caller then expects an unchanged engine.
    return {Key::Invalid, -1};
}

// Readable bytes are the keys they name ("12+3=", "C", "E" for CE, "R" for
// closing and reopening the window, "N" for forty nines, which reach the
// ends of the double range sooner); any other byte picks a key by value.
Press pressFor(std::uint8_t b)
{
    // The order counts: picks 11 to 15 below index this array as pick - 11, so 11 is '/' and 15 is
    // '='.
    static const char operators[] = {'/', '+', 'X', '-', '='};
    if (b >= '0' && b <= '9')
        return {Key::Digit, b - '0'};
    switch (b) {
    case '.': return {Key::Point};
    case '/':
    case '+':
    case 'X':
    case '-':
    case '=': return operatorPress(char(b));
    case '%': return {Key::Percent};
    case 'E': return {Key::ClearEntry};
    case 'C': return {Key::Clear};
    case 'R': return {Key::Reopen};
    case 'N': return {Key::Nines};
    default: break;
    }
    // The 22 remainders cover ten digits, the point, five operators and six further presses. Byte
    // 'a' is 97, and 97 % 22 is 9, so it presses digit 9; 'A' is 65, leaves 21 and falls through
    // to Nines. Changing the modulus or the order gives saved inputs another meaning.
    const int pick = b % 22;
    if (pick < 10)
        return {Key::Digit, pick};
    if (pick == 10)
        return {Key::Point};
    if (pick < 16)
        return operatorPress(operators[pick - 11]);
    if (pick == 16)
        return {Key::Percent};
    if (pick == 17)
        return {Key::ClearEntry};
    if (pick == 18)
        return {Key::Clear};
    // The quotient picks the bad operator: byte 19 has quotient 0 and passes Percent, which
    // operatorKey must ignore, while byte 41 has quotient 1 and passes None.
    if (pick == 19)
        return {Key::Invalid, (b & 1) ? 10 : -1, QString(),
                (b / 22) % 2 ? CalculatorOperator::None : CalculatorOperator::Percent};
    if (pick == 20)
        return {Key::Reopen};
    return {Key::Nines};
}

// Holds copies of what the engine's accessors report, so the state before a press can still be
// compared after the engine has moved on. The checks that a press changed nothing see only the
// fields kept here, so state added to the engine has to be added to the constructor and to
// operator== as well.
struct Snapshot {
    QString display;
    bool error;
    CalculatorOperand first, second;
    bool point;
    int count;
    InputKind inputKind;
    CalculatorOperator pending;

    explicit Snapshot(const CalculatorEngine &e)
        : display(e.display()), error(e.hasError()), first(e.FirstOperand()), second(e.SecondOperand()),
          point(e.PointEntered()), count(e.OperandCount()), inputKind(e.inputKind()), pending(e.PendingOperator())
    {}
    bool operator==(const Snapshot &o) const
    {
        return display == o.display && error == o.error && first == o.first && second == o.second && point == o.point
            && count == o.count && inputKind == o.inputKind && pending == o.pending;
    }
};

// Accepts ASCII digits alone, whatever the locale. An index at or past the end gives false, which
// is what ends the scanning loops in isDisplayText.
bool isDigit(const QString &s, qsizetype i)
{
    return i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9');
}

// A display the calculator may show: "-" alone, or an optional "-" and
// digits with at most one separator among or after them, then for results
// an exponent "E+dd" or "E-dd" (two digits or more). `wholeDigits` gets the
// significant digits before the separator.
bool isDisplayText(const QString &text, bool &hasExponent, qsizetype &wholeDigits)
{
    // Both outputs are set before the first return, so they are defined for "-" and for rejected
    // texts too.
    hasExponent = false;
    wholeDigits = 0;
    if (text == QLatin1String("-"))
        return true;
    const QString separator = calc::point();
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype digits = 0;
    // Zeros ahead of the first other digit are not counted in wholeDigits: "007.5" gives 1, "0.5"
    // gives 0 and "100" gives 3. Once a non-zero digit is met, later zeros do count.
    bool leading = true;
    while (isDigit(text, i)) {
        leading = leading && text[i] == QLatin1Char('0');
        if (!leading)
            ++wholeDigits;
        ++i;
        ++digits;
    }
    // The separator is compared and skipped by its own length, not assumed to be one character. At
    // the end of the text mid() is empty and does not match.
    if (text.mid(i, separator.size()) == separator) {
        i += separator.size();
        while (isDigit(text, i)) {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the separator are enough, so "5." and ".5" pass, while an empty
    // text, a lone separator or "-" followed by one does not.
    if (digits == 0)
        return false;
    if (i == text.size())
        return true;
    // At least "E+dd".
    if (text[i] != QLatin1Char('E') || text.size() - i < 4
        || !(text[i + 1] == QLatin1Char('+') || text[i + 1] == QLatin1Char('-')))
        return false;
    hasExponent = true;
    // Skips the "E" and its sign, then demands digits to the end. "1E+15" has four characters left
    // from the "E" and passes; "1E+5" has three and was turned away above.
    for (i += 2; i < text.size(); ++i)
        if (!isDigit(text, i))
            return false;
    return true;
}

// The documented form of a result text: exponent form outside 1E-05 up to
// below 1E+15, no trailing zeros, no point for whole values, "0" below 1.
template <class Describe>
void checkResultForm(const QString &text, double value, const Describe &detail)
{
    bool hasExponent = false;
    qsizetype wholeDigits = 0;
    // isDisplayText accepts a lone "-" because a display may show it during entry, but a result
    // may not be one.
    check(isDisplayText(text, hasExponent, wholeDigits) && text != QLatin1String("-"), "numberText is no number text",
          detail);
    // Negative zero compares equal to 0 as well, so "-0" is refused. Returning here keeps zero
    // away from the magnitude test, which would ask for an exponent.
    if (value == 0) {
        check(text == QLatin1String("0"), "numberText of zero is not \"0\"", detail);
        return;
    }
    const double magnitude = std::fabs(value);
    check(hasExponent == (magnitude >= 1e15 || magnitude < 1e-5), "numberText picked the wrong form", detail);
    const QString separator = calc::point();
    const qsizetype at = text.indexOf(separator);
    if (at >= 0) {
        // The mantissa ends at the "E" or at the end of the text. In "1.5E+20" the separator is at
        // 1 and the end at 3, so the last digit is the 5. "1.50" fails on its zero and "1." fails
        // for having nothing after the separator.
        const qsizetype end = hasExponent ? text.indexOf(QLatin1Char('E')) : text.size();
        check(end > at + separator.size() && text[end - 1] != QLatin1Char('0'), "numberText has a trailing zero",
              detail);
    }
    // A first digit of zero is allowed only directly before the separator in a value below 1:
    // "-0.5" has first 1 and the separator at 2, while "00.5" and "05" fail.
    const qsizetype first = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    check(text[first] != QLatin1Char('0') || (magnitude < 1 && at == first + 1), "numberText has a leading zero",
          detail);
    check(text.startsWith(QLatin1Char('-')) == (value < 0), "numberText has the wrong sign", detail);
}

// Checks an operand only when it holds a number; one of another kind is passed over. The steps
// build on each other, since check() aborts on failure: the number must be finite before it is
// formatted, and the text must read back before the result is dereferenced.
void checkOperand(const CalculatorOperand &operand, const char *which)
{
    if (operand.kind() != CalculatorOperand::Kind::Number)
        return;
    const double n = operand.number();
    QString text;
    // Captures text by reference and runs only on failure, so the message shows whatever text
    // holds by then: empty for the finite check, the formatted number afterwards.
    const auto detail = [&] {
        return QStringLiteral("%1 operand %2 as \"%3\" in %4")
            .arg(QLatin1String(which))
            .arg(n, 0, 'g', 17)
            .arg(text, QLocale().name());
    };
    check(std::isfinite(n), "an operand holds a non-finite number", detail);
    text = calc::numberText(n);
    check(!text.isEmpty() && !sq::fuzz::containsNonFiniteWord(text), "numberText of a finite number", detail);
    const std::optional<double> back = calc::readNumber(text);
    check(back.has_value(), "numberText does not read back", detail);
    // Judged against the number read back, not n itself. Rounding to fifteen digits can carry a
    // number just under 1E+15 up to it, and the form has to match the value the text shows.
    checkResultForm(text, *back, detail);
    // Fifteen digits always survive a trip through a double; reading them
    // back rounds once more.
    if (std::fabs(n) >= DBL_MIN) {
        // Half a unit in the fifteenth digit is at most 5e-15 of the number, reached when its
        // digits start near 1.000; 0x1p-52 leaves room for the rounding on reading back. Numbers
        // below DBL_MIN are excluded because subnormals carry fewer digits.
        check(std::fabs(*back - n) <= std::fabs(n) * (5e-15 + 0x1p-52), "numberText is not 15 digits of the number",
              detail);
        check(calc::numberText(*back) == text, "numberText does not survive reading back", detail);
    }
}

QString describeKeys(const QByteArray &keys, const QString &display)
{
    // Keeps the latest keys and the start of the display, as a few Nines make both long. The three
    // texts go into a single arg() call because the keys can contain "%1", which a chained call
    // would take for a placeholder.
    return QStringLiteral("keys \"%1\" in %2 show \"%3\"")
        .arg(QString::fromLatin1(keys.right(300)), QLocale().name(), display.left(300));
}

// Runs on the fresh engine and again after each press, and holds whatever was pressed. The
// operands are checked even in the error state; the number checks on the display stop there,
// because the error text is no number.
void checkState(const CalculatorEngine &engine, const QByteArray &keys)
{
    const QString display = engine.display();
    const auto detail = [&] { return describeKeys(keys, display); };
    check(engine.hasError() == (display == CalculatorEngine::errorText()), "error flag and display disagree", detail);
    check(!sq::fuzz::containsNonFiniteWord(display), "display names a non-finite number", detail);
    checkOperand(engine.FirstOperand(), "first");
    checkOperand(engine.SecondOperand(), "second");
    if (engine.hasError())
        return;
    bool hasExponent = false;
    qsizetype wholeDigits = 0;
    check(isDisplayText(display, hasExponent, wholeDigits), "display is no number text", detail);
    // An unreadable display is let through only with no exponent and more than 308 significant
    // whole digits. Eight Nines presses send 320.
    const std::optional<double> value = calc::readNumber(display);
    // Only an entry typed past the double range cannot be read.
    check(value.has_value() || (!hasExponent && wholeDigits > DBL_MAX_10_EXP), "display does not read as a number",
          detail);
    if (value)
        check(std::isfinite(*value), "display reads as a non-finite number", detail);
}

} // namespace

// Plays each byte of the payload as one press on a calculator built anew for this input. Around
// each press it takes a Snapshot before and after, runs checkState, and then applies the rules for
// that kind of press. A broken rule aborts the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > kMaxInput)
        return -1; // not worth keeping in the corpus
    // Also sets the default locale, so it comes before the engine is built and before any number
    // text is made or read.
    const QByteArray payload = sq::fuzz::takeLocale(data, size);

    CalculatorOperands operands; // outlive the window, as in the program
    // Optional so that Reopen can destroy the engine and build another in the same place while the
    // operands live on.
    std::optional<CalculatorEngine> engine;
    engine.emplace(&operands);
    QByteArray keys;
    checkState(*engine, keys);
    for (const char byte : payload) {
        const Press press = pressFor(std::uint8_t(byte));
        const Snapshot before(*engine);
        KeyOutcome outcome = KeyOutcome::Done;
        // Worked out before the press, because percent replaces the display it depends on. After
        // an error it stays false, since the rule there is that nothing changes.
        const bool unreadable = press.key == Key::Percent && !before.error && !calc::readNumber(before.display);
        switch (press.key) {
        case Key::Digit:
            engine->digitKey(press.digit);
            keys += char('0' + press.digit);
            break;
        case Key::Nines:
            for (int i = 0; i < 40; ++i)
                engine->digitKey(9);
            keys += QByteArray(40, '9');
            break;
        case Key::Point:
            engine->pointKey();
            keys += '.';
            break;
        case Key::Operator:
            outcome = engine->operatorKey(press.op);
            keys += press.caption.toLatin1();
            break;
        case Key::Percent:
            engine->percentKey();
            keys += '%';
            break;
        case Key::ClearEntry:
            engine->clearEntryKey();
            keys += "[CE]";
            break;
        case Key::Clear:
            engine->clearKey();
            keys += "[C]";
            break;
        // Both entry points get the bad arguments in one press. The outcome is kept, so an answer
        // of DivideByZero would fail below, where only an Operator press may give it.
        case Key::Invalid:
            engine->digitKey(press.digit);
            outcome = engine->operatorKey(press.op);
            keys += press.op == CalculatorOperator::None ? "[no key]" : "[percent as operator]";
            break;
        case Key::Reopen:
            engine.reset();
            engine.emplace(&operands);
            keys += "[reopen]";
            break;
        }
        checkState(*engine, keys);

        const Snapshot after(*engine);
        const auto detail = [&] { return describeKeys(keys, after.display); };
        // For "8/0=" the division is pending when "=" arrives and the display reads as zero. The
        // divisor must then be stored as the text that was shown, the 8 must stay in the first
        // operand and no error may be set. An unreadable display gives an empty optional, which
        // never equals 0.0.
        if (outcome == KeyOutcome::DivideByZero) {
            check(press.key == Key::Operator && before.pending == CalculatorOperator::Divide,
                  "divide by zero without a division", detail);
            check(after.second == CalculatorOperand::fromText(before.display)
                      && calc::readNumber(before.display) == 0.0,
                  "divide by zero with a divisor that is not zero", detail);
            check(after.first == before.first && !after.error, "a zero divisor changed the first operand", detail);
        }
        switch (press.key) {
        case Key::Invalid: check(after == before, "a key that is no key changed the state", detail); break;
        case Key::Clear:
            check(after.display == calc::zeroPoint() && !after.error && after.count == 0
                      && after.first == CalculatorOperand::fromNumber(0)
                      && after.second == CalculatorOperand::fromNumber(0),
                  "C did not clear everything", detail);
            break;
        // CE is held to clearing the entry only. After an error it must also reset the first
        // operand and the count.
        case Key::ClearEntry:
            check(after.display == calc::zeroPoint() && !after.error, "CE did not clear the entry", detail);
            if (before.error)
                check(after.count == 0 && after.first == CalculatorOperand::fromNumber(0),
                      "CE after an error did not clear everything", detail);
            break;
        case Key::Reopen:
            check(after.first == before.first && after.second == before.second, "reopening lost the operands", detail);
            check(after.display == calc::zeroPoint() && !after.error, "reopened calculator does not show 0.", detail);
            break;
        // Digits, Nines, the point, operators and percent share the rule that an error blocks them
        // until C or CE.
        default:
            if (before.error)
                check(after == before, "a key other than C or CE acted after an error", detail);
            else if (unreadable)
                check(after.error, "percent of an unreadable display is no error", detail);
            break;
        }
    }
    return 0;
}
