// SPDX-License-Identifier: MIT
#include "AdvancedCalculation.h"
#include "Optics.h"

namespace sq::optics {

// Turns four typed texts into five result texts, or into an outcome without texts. The inputs are
// parsed and narrowed first, then checked for zero, and only then do the formulas run. The outcome
// starts as Refused and moves to Failed once work begins, so each early return already carries the
// right answer.
AdvancedCalculation CalculateAdvanced(const QString &teleFocal, const QString &eyeFocal, const QString &aperture,
                                      const QString &apparent)
{
    AdvancedCalculation result;
    float values[4];
    const QString *texts[] = {&teleFocal, &eyeFocal, &aperture, &apparent};
    for (int i = 0; i < 4; ++i) {
        const std::optional<float> value = ToSingle(ParseLeadingNumber(*texts[i]));
        if (!value)
            return result;
        values[i] = *value;
    }
    // Tested after narrowing, so "1e-50", which becomes 0 as a float, is refused too.
    const auto [F, f, D, A] = values;
    if (F == 0 || f == 0 || D == 0 || A == 0)
        return result;

    result.outcome = AdvancedCalculation::Failed;
    const std::optional<float> magnification = CalcMagnification(F, f);
    // A magnification of 1 / 300 rounds to 0; the true field then divides by zero, ToSingle
    // rejects the infinity and the outcome stays Failed.
    const std::optional<float> shownMagnification = magnification ? RoundStandard(*magnification) : std::nullopt;
    if (!shownMagnification)
        return result;
    const std::optional<QString> parts[] = {
        ResultText(shownMagnification, false, {}, QStringLiteral(" X")),
        ResultText(CalcFocalRatio(F, D), true, QStringLiteral("f/"), {}),
        ResultText(CalcTrueField(A, *shownMagnification), true, {}, QStringLiteral(" deg.")),
        ResultText(CalcMagLimit(D), false, {}, QStringLiteral(" X")),
        ResultText(CalcResolution(D), false, {}, QStringLiteral(" sec.")),
    };
    QStringList all;
    for (const std::optional<QString> &part : parts) {
        if (!part)
            return result;
        all << *part;
    }
    result.outcome = AdvancedCalculation::Calculated;
    result.texts = all;
    return result;
}

} // namespace sq::optics
