// SPDX-License-Identifier: MIT
#include "AssetGen.h"
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cstdio>
#include <cstring>

namespace assetgen {

namespace {

// All icons share a 256 unit canvas; strokes are kept wide enough to survive
// the 16 pixel rendering.
const char *const kHead = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
)svg";

// The telescope on its tripod, shared by the program icon and the advanced
// level's variant; %1 is the colour of the tube's bands.
QString telescope(const QString &bandColour)
{
    // Each leg is drawn twice, first 17 wide in dark, then 11 wide in tan on top, which leaves a
    // dark edge of 3 units on both sides; a leg that moves must move in both groups. The tube is
    // laid out lying flat around its own origin, then turned by -32 degrees, which lifts its right
    // end. Its fill refers to the "tube" gradient, so the document that embeds this fragment must
    // also contain kSkyDefs.
    return QString::fromLatin1(R"svg(  <g stroke="#0a1430" stroke-width="17" stroke-linecap="round">
    <line x1="126" y1="150" x2="78" y2="226"/>
    <line x1="126" y1="150" x2="126" y2="234"/>
    <line x1="126" y1="150" x2="174" y2="226"/>
  </g>
  <g stroke="#d9b36c" stroke-width="11" stroke-linecap="round">
    <line x1="126" y1="150" x2="78" y2="226"/>
    <line x1="126" y1="150" x2="126" y2="234"/>
    <line x1="126" y1="150" x2="174" y2="226"/>
  </g>
  <rect x="110" y="134" width="32" height="24" rx="5" fill="#7d8ba1" stroke="#0a1430" stroke-width="5"/>
  <g transform="translate(128 112) rotate(-32)">
    <rect x="-104" y="-11" width="24" height="22" rx="3" fill="#55657e" stroke="#0a1430" stroke-width="5"/>
    <rect x="-84" y="-20" width="144" height="40" rx="6" fill="url(#tube)" stroke="#0a1430" stroke-width="5"/>
    <rect x="-40" y="-22" width="14" height="44" fill="%1" stroke="#0a1430" stroke-width="4"/>
    <rect x="54" y="-27" width="40" height="54" rx="6" fill="#e8eef6" stroke="#0a1430" stroke-width="5"/>
    <rect x="-20" y="18" width="16" height="12" fill="#55657e" stroke="#0a1430" stroke-width="4"/>
  </g>
)svg")
        .arg(bandColour);
}

// The ids "sky" and "tube" are looked up by name from the background circles and from telescope(),
// so renaming one here means changing its url(#...) users too. Gradient positions are fractions of
// the filled shape, not canvas units.
const char *const kSkyDefs = R"svg(  <defs>
    <radialGradient id="sky" cx="0.38" cy="0.32" r="0.8">
      <stop offset="0" stop-color="#3262bd"/>
      <stop offset="1" stop-color="#0a1a47"/>
    </radialGradient>
    <linearGradient id="tube" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffffff"/>
      <stop offset="1" stop-color="#b4c2d6"/>
    </linearGradient>
  </defs>
)svg";

// Builds a four-pointed star as eight corners, clockwise from the top: tips at distance r from the
// centre, alternating with inner corners at w on both axes.
QString sparkle(double cx, double cy, double r, const char *fill)
{
    // The smaller this factor, the thinner the points. For r = 36, w is 10.08, so a star at (70,
    // 70) runs from its tip (70, 34) to the inner corner (80.08, 59.92) and on to the tip (106,
    // 70).
    const double w = r * 0.28;
    // Each arg() call fills the lowest marker still left, wherever it occurs, so the calls must
    // stay in the order of the numbers; %3, %4, %6, %7 and %9 are shared by several corners.
    // Without %L the numbers keep a decimal point in any locale, as SVG needs.
    return QString::fromLatin1(R"svg(  <path d="M%1 %2 L%3 %4 L%5 %6 L%3 %7 L%1 %8 L%9 %7 L%10 %6 L%9 %4 Z" fill="%11"/>
)svg")
        .arg(cx)
        .arg(cy - r)
        .arg(cx + w)
        .arg(cy - w)
        .arg(cx + r)
        .arg(cy)
        .arg(cy + w)
        .arg(cy + r)
        .arg(cx - w)
        .arg(cx - r)
        .arg(QLatin1String(fill));
}

QString starquillSvg()
{
    // SVG paints in document order, so the sky disc comes first and the telescope last, in front
    // of the stars. With its 6 unit stroke the disc reaches 125 units from the centre, just inside
    // the canvas edge at 128. kHead leaves the svg element open, hence the closing tag at the end.
    return QLatin1String(kHead) + QLatin1String(kSkyDefs)
        + QString::fromLatin1(
               R"svg(  <circle cx="128" cy="128" r="122" fill="url(#sky)" stroke="#07112e" stroke-width="6"/>
  <circle cx="196" cy="58" r="5" fill="#dfe8ff"/>
  <circle cx="214" cy="118" r="4" fill="#dfe8ff"/>
  <circle cx="44" cy="150" r="4" fill="#dfe8ff"/>
  <circle cx="160" cy="32" r="3" fill="#dfe8ff"/>
)svg") + sparkle(70, 70, 36, "#ffe9a3")
        + telescope(QStringLiteral("#c0392b")) + QStringLiteral("</svg>\n");
}

// Same telescope, told apart by a gold ring and a gold star.
QString advancedSvg()
{
    // The gold ring covers radii 106 to 120 and the disc's stroke starts at 119, so no sky shows
    // between them. The sparkle sits at 74 rather than 70 as in starquillSvg(): its top tip (74,
    // 38) is about 105 from the centre and stays inside the ring, while (70, 34) would be about
    // 110 and run into it.
    return QLatin1String(kHead) + QLatin1String(kSkyDefs)
        + QString::fromLatin1(
               R"svg(  <circle cx="128" cy="128" r="122" fill="url(#sky)" stroke="#5c3d00" stroke-width="6"/>
  <circle cx="128" cy="128" r="113" fill="none" stroke="#f0b93a" stroke-width="14"/>
  <circle cx="198" cy="66" r="5" fill="#fff2c4"/>
  <circle cx="206" cy="122" r="4" fill="#fff2c4"/>
  <circle cx="52" cy="150" r="4" fill="#fff2c4"/>
)svg") + sparkle(74, 74, 36, "#ffc933")
        + telescope(QStringLiteral("#f0b93a")) + QStringLiteral("</svg>\n");
}

// Seven-segment digit in a 20 x 34 cell at (x, y).
QString sevenSegment(int digit, int x, int y)
{
    // Indexed by the digit, so digit must be 0 to 9; nothing checks it. Each string names the
    // segments that light up.
    static const char *const lit[]
        = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    // Offsets are relative to the cell's top left corner: a, g and d are the top, middle and
    // bottom bars, f and e the left side, b and c the right side.
    const struct {
        char name;
        double x, y, w, h;
    } segments[] = {{'a', 3, 0, 14, 5},  {'b', 15, 2, 5, 15}, {'c', 15, 17, 5, 15}, {'d', 3, 29, 14, 5},
                    {'e', 0, 17, 5, 15}, {'f', 0, 2, 5, 15},  {'g', 3, 14.5, 14, 5}};
    QString out;
    for (const auto &s : segments) {
        if (!std::strchr(lit[digit], s.name))
            continue;
        // For the digit 4 at (136, 42) the segments b, c, f and g are drawn; b lands at (151, 44)
        // and g at (139, 56.5).
        out += QString::fromLatin1(R"svg(  <rect x="%1" y="%2" width="%3" height="%4" rx="1.5" fill="#2c3a22"/>
)svg")
                   .arg(x + s.x)
                   .arg(y + s.y)
                   .arg(s.w)
                   .arg(s.h);
    }
    return out;
}

QString calculatorSvg()
{
    QString keys;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The last column is orange, like the operator keys of a pocket calculator.
            const char *fill = col == 3 ? "#f39c34" : "#e6ebf2";
            // With a step of 33, keys start at x = 66, 99, 132 and 165 and y = 104 to 203. The
            // last one ends at (191, 227), within the body, whose edges are at 210 and 242.
            keys += QString::fromLatin1(R"svg(  <rect x="%1" y="%2" width="26" height="24" rx="4" fill="%3"/>
)svg")
                        .arg(66 + col * 33)
                        .arg(104 + row * 33)
                        .arg(QLatin1String(fill));
        }
    }
    // The digits read 42 at the right of the display: their cells span x 136 to 156 and 162 to
    // 182, and 34 units of height in a display of 50 leave 8 above and below. Body and display
    // must precede digits and keys, or they would cover them.
    return QLatin1String(kHead) + QString::fromLatin1(R"svg(  <defs>
    <linearGradient id="body" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#56647a"/>
      <stop offset="1" stop-color="#2b3445"/>
    </linearGradient>
  </defs>
  <rect x="46" y="14" width="164" height="228" rx="22" fill="url(#body)" stroke="#151b26" stroke-width="6"/>
  <rect x="64" y="34" width="128" height="50" rx="6" fill="#bfe6ad" stroke="#151b26" stroke-width="4"/>
)svg") + sevenSegment(4, 136, 42)
        + sevenSegment(2, 162, 42) + keys + QStringLiteral("</svg>\n");
}

QString editorSvg()
{
    // The pencil is drawn along its own x axis with the tip at -58, then turned by -45 degrees,
    // which puts the tip near (119, 213) on the page. The metal band follows the eraser because it
    // overlaps it by 2 units and hides the joint. The dark point's 6.3 half height keeps its sides
    // on the slope of the wood: 17 * 14 / 38 is about 6.3.
    return QLatin1String(kHead)
        + QString::fromLatin1(
               R"svg(  <path d="M48 18 H160 L206 64 V238 H48 Z" fill="#ffffff" stroke="#2a3342" stroke-width="8" stroke-linejoin="round"/>
  <path d="M160 18 V64 H206" fill="#dbe3ee" stroke="#2a3342" stroke-width="8" stroke-linejoin="round"/>
  <g stroke="#6f82a0" stroke-width="12" stroke-linecap="round">
    <line x1="76" y1="96" x2="176" y2="96"/>
    <line x1="76" y1="128" x2="176" y2="128"/>
    <line x1="76" y1="160" x2="150" y2="160"/>
    <line x1="76" y1="192" x2="120" y2="192"/>
  </g>
  <g transform="translate(160 172) rotate(-45)">
    <rect x="-20" y="-17" width="90" height="34" fill="#f6c343" stroke="#2a3342" stroke-width="6"/>
    <line x1="-20" y1="0" x2="70" y2="0" stroke="#d9a21f" stroke-width="6"/>
    <rect x="82" y="-17" width="20" height="34" rx="4" fill="#f28fa0" stroke="#2a3342" stroke-width="6"/>
    <rect x="70" y="-17" width="14" height="34" fill="#b7c0cc" stroke="#2a3342" stroke-width="6"/>
    <path d="M-20 -17 L-58 0 L-20 17 Z" fill="#f1dcb8" stroke="#2a3342" stroke-width="6" stroke-linejoin="round"/>
    <path d="M-44 -6.3 L-58 0 L-44 6.3 Z" fill="#2a3342"/>
  </g>
</svg>
)svg");
}

QString aboutSvg()
{
    // The letter i is made of a circle and a rectangle instead of a text element, so the picture
    // depends on no installed font. Both are centred on x = 128, with a gap of 10 units between
    // dot and stem.
    return QLatin1String(kHead) + QString::fromLatin1(R"svg(  <defs>
    <radialGradient id="gold" cx="0.45" cy="0.4" r="0.7">
      <stop offset="0" stop-color="#ffe27a"/>
      <stop offset="1" stop-color="#e9a21b"/>
    </radialGradient>
  </defs>
  <path d="M128 6 L165 84 L250 94 L187 152 L204 236 L128 194 L52 236 L69 152 L6 94 L91 84 Z"
        fill="url(#gold)" stroke="#8a5a00" stroke-width="7" stroke-linejoin="round"/>
  <circle cx="128" cy="88" r="16" fill="#1d3f8f"/>
  <rect x="114" y="114" width="28" height="70" rx="7" fill="#1d3f8f"/>
</svg>
)svg");
}

QString moonSvg()
{
    // The dark patches are partly transparent so that the moon's shading shows through them. The
    // dashed ring covers radii 99.5 to 108.5, clear of both the moon at 80 and the disc's edge at
    // 119.
    return QLatin1String(kHead) + QString::fromLatin1(R"svg(  <defs>
    <radialGradient id="moon" cx="0.42" cy="0.4" r="0.65">
      <stop offset="0" stop-color="#f7f4ea"/>
      <stop offset="1" stop-color="#b9b5aa"/>
    </radialGradient>
  </defs>
  <circle cx="128" cy="128" r="122" fill="#0b1738" stroke="#050b1f" stroke-width="6"/>
  <circle cx="128" cy="128" r="104" fill="none" stroke="#ffd24a" stroke-width="9" stroke-dasharray="46 16"/>
  <circle cx="128" cy="128" r="80" fill="url(#moon)"/>
  <g fill="#8f8c84" fill-opacity="0.75">
    <ellipse cx="100" cy="98" rx="26" ry="20"/>
    <ellipse cx="148" cy="92" rx="16" ry="13"/>
    <ellipse cx="160" cy="124" rx="14" ry="18"/>
    <ellipse cx="96" cy="146" rx="22" ry="16"/>
    <ellipse cx="128" cy="168" rx="12" ry="9"/>
  </g>
  <g fill="none" stroke="#7f7c74" stroke-width="4">
    <circle cx="118" cy="186" r="8"/>
    <circle cx="172" cy="158" r="6"/>
    <circle cx="84" cy="120" r="5"/>
  </g>
</svg>
)svg");
}

QString teletypesSvg()
{
    // The yellow lines retrace the polylines from x = 52 to the meeting point (214, 128), so the
    // darker amber stays visible just on the incoming part, left of the lens. The lens comes last
    // to cover the bends at x = 52.
    return QLatin1String(kHead)
        + QString::fromLatin1(
               R"svg(  <rect x="6" y="30" width="244" height="196" rx="30" fill="#eef3fa" stroke="#5f7088" stroke-width="7"/>
  <rect x="46" y="88" width="164" height="80" fill="#1e2a3b" stroke="#0e1522" stroke-width="6"/>
  <rect x="210" y="114" width="34" height="28" fill="#5a6b85" stroke="#0e1522" stroke-width="5"/>
  <g stroke="#e8a600" stroke-width="8" stroke-linecap="round" fill="none">
    <polyline points="14,102 52,102 214,128"/>
    <polyline points="14,154 52,154 214,128"/>
  </g>
  <g stroke="#ffd84a" stroke-width="8" stroke-linecap="round" fill="none">
    <line x1="52" y1="102" x2="214" y2="128"/>
    <line x1="52" y1="154" x2="214" y2="128"/>
    <line x1="14" y1="128" x2="214" y2="128"/>
  </g>
  <path d="M52 80 Q68 128 52 176 Q36 128 52 80 Z" fill="#9fd4f6" stroke="#235f92" stroke-width="5"/>
</svg>
)svg");
}

bool writeText(const QString &file, const QString &text)
{
    // QSaveFile collects the data in a temporary file and replaces the target in commit(), so a
    // failed write leaves an existing file as it was.
    QSaveFile f(file);
    const QByteArray bytes = text.toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

// Stops at the first failure and returns false; files finished before that stay in the folder. The
// folder must already exist, as main() ensures.
bool writeWindowIcons(const QDir &dir)
{
    // The name becomes the stem of the file names, and "starquill" is also compared below to add
    // the logo pictures, so a rename has to reach that test too.
    const struct {
        const char *name;
        QString (*svg)();
    } icons[] = {
        {"starquill", starquillSvg}, {"advanced", advancedSvg}, {"calculator", calculatorSvg}, {"editor", editorSvg},
        {"about", aboutSvg},         {"moon", moonSvg},         {"teletypes", teletypesSvg},
    };
    for (const auto &icon : icons) {
        const QString name = QLatin1String(icon.name);
        const QString svg = icon.svg();
        const QString svgFile = dir.filePath(name + QStringLiteral(".svg"));
        if (!writeText(svgFile, svg))
            return false;
        // Rendered from the file just written, so the pictures cannot drift
        // from the vector source.
        QSvgRenderer renderer(svgFile);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "invalid SVG %s\n", qPrintable(svgFile));
            return false;
        }
        const auto render = [&renderer](int size, const QString &png) {
            // QPainter works well on premultiplied pixels; they are converted back before saving
            // because PNG stores plain alpha.
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage has undefined contents, so without this the area around the drawing
            // would hold random pixels.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // Scales the whole 256 unit canvas to the square: at size 16 one pixel is 16 units, so
            // a 17 unit stroke is about one pixel wide.
            renderer.render(&painter, QRectF(0, 0, size, size));
            // Painting has to be finished before the image is converted and saved.
            painter.end();
            if (!image.convertToFormat(QImage::Format_ARGB32).save(png)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(png));
                return false;
            }
            return true;
        };
        // Gives names such as "moon-16.png" to "moon-256.png".
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            if (!render(size, dir.filePath(QStringLiteral("%1-%2.png").arg(name).arg(size))))
                return false;
        // The splash shows the program's icon as its 120-pixel logo: drawn
        // at that size (and twice it), the splash scales nothing at start.
        if (name == QLatin1String("starquill")
            && !(render(120, dir.filePath(QStringLiteral("starquill-logo.png")))
                 && render(240, dir.filePath(QStringLiteral("starquill-logo@2x.png")))))
            return false;
    }
    return true;
}

} // namespace assetgen
