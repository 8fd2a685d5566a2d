// SPDX-License-Identifier: MIT
#pragma once
#include <QList>
#include <QStringList>

// The advanced Calculate's examples, shared by the optics core's test and
// the window's test so that both run the same table.
namespace sq::examples {

struct AdvancedResults {
    const char *name;
    QStringList entries; // telescope focal length, eyepiece focal length, aperture, apparent field
    QStringList texts; // Text5, Text6, Text7, Text8, Text10
};

// Expected texts worked out separately with float32 arithmetic.
inline const QList<AdvancedResults> &advancedResults()
{
    static const QList<AdvancedResults> rows = {
        {"1000 25 100 50", {"1000", "25", "100", "50"}, {"40 X", "f/10", "1.25 deg.", "236.4 X", "1.12 sec."}},
        {"1200 9 114 52",
         {"1200", "9", "114", "52"},
         {"133.33 X", "f/10.53", "0.39 deg.", "269.496 X", "0.9824561 sec."}},
        {"900 20 80 65", {"900", "20", "80", "65"}, {"45 X", "f/11.25", "1.44 deg.", "189.12 X", "1.4 sec."}},
        {"2000 40 203 50", {"2000", "40", "203", "50"}, {"50 X", "f/9.85", "1 deg.", "479.892 X", "0.5517241 sec."}},
        {"exact half rounds up",
         {"1500", "32", "150", "68"},
         {"46.88 X", "f/10", "1.45 deg.", "354.6 X", "0.7466667 sec."}},
        {"true field from rounded 391.67",
         {"2350", "6", "235", "82"},
         {"391.67 X", "f/10", "0.21 deg.", "555.54 X", "0.4765958 sec."}},
        {"no thousands separator", {"4000", "4", "250", "100"}, {"1000 X", "f/16", "0.1 deg.", "591 X", "0.448 sec."}},
        {"exponent forms", {"1000", "25", "2e7", "50"}, {"40 X", "f/0", "1.25 deg.", "4.728E+07 X", "5.6E-06 sec."}},
        // 85 / 142.86 is 0.59, while 85 / (1000 / 7) would show 0.6.
        {"true field from shown 142.86",
         {"1000", "7", "100", "85"},
         {"142.86 X", "f/10", "0.59 deg.", "236.4 X", "1.12 sec."}},
        {"600 7 60 45", {"600", "7", "60", "45"}, {"85.71 X", "f/10", "0.53 deg.", "141.84 X", "1.866667 sec."}},
        {"negative focal length",
         {"-1000", "25", "100", "50"},
         {"-40 X", "f/-10", "-1.25 deg.", "236.4 X", "1.12 sec."}},
        {"units after the numbers",
         {"1200 mm", "9mm", "114 mm", "52 deg"},
         {"133.33 X", "f/10.53", "0.39 deg.", "269.496 X", "0.9824561 sec."}},
        {"12 mm reads 12", {"12 mm", "12", "12", "12"}, {"1 X", "f/1", "12 deg.", "28.368 X", "9.333333 sec."}},
    };
    return rows;
}

struct AdvancedRefusal {
    const char *name;
    QStringList entries;
    bool afterWork; // refused only once the working cue has played
};

inline const QList<AdvancedRefusal> &advancedRefusals()
{
    static const QList<AdvancedRefusal> rows = {
        {"zero focal length", {"0", "25", "100", "50"}, false},
        {"zero eyepiece", {"1000", "0.0", "100", "50"}, false},
        {"blank aperture", {"1000", "25", " ", "50"}, false},
        {"abc field", {"1000", "25", "100", "abc"}, false},
        {"underflows to zero", {"1e-50", "25", "100", "50"}, false},
        {"1e39 beyond single", {"1000", "1e39", "100", "50"}, false},
        {"quotient beyond single", {"3e38", "0.1", "100", "50"}, true},
        {"later quotient beyond single", {"3e38", "3e38", "1e-30", "50"}, true},
        // Magnification 0.001 shows as 0, and the true field would divide by it.
        {"rounded magnification zero", {"1", "1000", "100", "50"}, true},
    };
    return rows;
}

} // namespace sq::examples
