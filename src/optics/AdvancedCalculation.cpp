#include "AdvancedCalculation.h"
#include "Optics.h"
#include <optional>

namespace sq::optics {

namespace {

std::optional<QString> shown(std::optional<float> value, bool round, const QString &prefix, const QString &suffix)
{
    if (value && round)
        value = RoundStandard(*value);
    if (!value)
        return std::nullopt;
    return prefix + NumberText(*value) + suffix;
}

} // namespace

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
    const auto [F, f, D, A] = values;
    if (F == 0 || f == 0 || D == 0 || A == 0)
        return result;

    result.outcome = AdvancedCalculation::Failed;
    const std::optional<float> magnification = CalcMagnification(F, f);
    const std::optional<float> shownMagnification = magnification ? RoundStandard(*magnification) : std::nullopt;
    if (!shownMagnification)
        return result;
    const std::optional<QString> parts[] = {
        shown(shownMagnification, false, {}, QStringLiteral(" X")),
        shown(CalcFocalRatio(F, D), true, QStringLiteral("f/"), {}),
        shown(CalcTrueField(A, *shownMagnification), true, {}, QStringLiteral(" deg.")),
        shown(CalcMagLimit(D), false, {}, QStringLiteral(" X")),
        shown(CalcResolution(D), false, {}, QStringLiteral(" sec.")),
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
