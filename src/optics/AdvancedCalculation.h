// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>

namespace sq::optics {

// What the advanced window's Calculate comes to, from the four box texts.
struct AdvancedCalculation {
    enum Outcome {
        Calculated, // `texts` holds the five results
        Refused, // an input reads as zero or beyond the single range: refused before any work
        Failed, // a result beyond the single range: refused after the work began
    };
    Outcome outcome = Refused;
    QStringList texts; // magnification, focal ratio, true field, limit, resolution
};

// Calculate over telescope focal length, eyepiece focal length, aperture and
// apparent field as typed. The true field divides by the magnification as it
// is shown (rounded); the limit and the resolution are not rounded.
AdvancedCalculation CalculateAdvanced(const QString &teleFocal, const QString &eyeFocal, const QString &aperture,
                                      const QString &apparent);

} // namespace sq::optics
