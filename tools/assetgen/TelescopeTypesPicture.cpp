// SPDX-License-Identifier: MIT
#include "AssetGen.h"
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

// Paints four labelled cutaway diagrams of telescopes into one picture and writes it twice, at
// single and double pixel density. For each panel, drawPanel moves the painter's origin to the
// panel's left edge on the optical axis and calls a diagram function, so the diagrams work in
// local coordinates with y = 0 on the axis and negative y above it. A diagram paints back to
// front: tube and eyepiece, then light rays, then glass and mirrors, then labels. Ray corners are
// computed from the same numbers as the mirrors, so moving a part means moving both. The painter
// is the shared state, and each helper sets the pen and brush it needs.
constexpr int kWidth = 635;
constexpr int kHeight = 430;

const QColor kPaper(0xfb, 0xfb, 0xf8);
const QColor kPanel(0xff, 0xff, 0xff);
const QColor kPanelEdge(0xcf, 0xd6, 0xe0);
const QColor kTitle(0x1d, 0x2c, 0x4a);
const QColor kText(0x30, 0x36, 0x40);
const QColor kLabel(0x4a, 0x5d, 0x7a);
const QColor kTubeWall(0x4f, 0x5d, 0x70);
const QColor kTubeInside(0x1f, 0x2a, 0x3b);
// Alpha 230 of 255 lets rays painted earlier show faintly through a lens or corrector plate.
const QColor kGlass(0xa6, 0xd8, 0xf7, 230);
const QColor kGlassEdge(0x23, 0x5f, 0x92);
const QColor kMirror(0xd2, 0xd9, 0xe2);
const QColor kMirrorEdge(0x55, 0x60, 0x70);
const QColor kLight(0xff, 0xd2, 0x3c);
const QColor kLightOutside(0xe0, 0x9c, 0x00);

// The drawing area of one panel: x grows to the right, the optical axis is
// y = 0, and light arrives from the left.
struct Panel {
    QPointF origin; // top-left of the panel
    QSizeF size;
    QString title;
    QString note1;
    QString note2;
};

// With panels 184 high and the first note's baseline 30 above the bottom, this leaves 184 - 30 -
// 88 = 66 units between the axis and that baseline. Lower labels sit at 36 or 50 and so stay above
// the notes.
constexpr double kAxisY = 88; // from the panel's top
// Must stay left of every tube start; the tightest diagram begins its tube at 34, which leaves 26
// units for the incoming light and its arrow.
constexpr double kEntryX = 8; // where the incoming rays start

// Draws each path twice under two clips that meet at tubeStartX, so a ray changes colour exactly
// at the tube's front without being split into two polylines. The clips are in the diagram's
// coordinates and follow the panel's translation.
void rays(QPainter &p, const QVector<QPolygonF> &paths, double tubeStartX)
{
    // Outside the tube the light is drawn darker so it shows on white.
    for (const QPolygonF &path : paths) {
        // The clip has to be dropped after each pass, otherwise the lens, mirrors and labels
        // painted later would be cut off at tubeStartX.
        p.save();
        // Starts at -1000 and is 1000 + tubeStartX wide, so its right edge falls on tubeStartX,
        // where the second clip begins.
        p.setClipRect(QRectF(-1000, -1000, 1000 + tubeStartX, 2000));
        p.setPen(QPen(kLightOutside, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(path);
        p.restore();
        p.save();
        p.setClipRect(QRectF(tubeStartX, -1000, 2000, 2000));
        p.setPen(QPen(kLight, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(path);
        p.restore();
    }
}

// dx is a direction sign along the axis, not a distance: with 1 the tip lies 5 to the right of the
// given point and the base 1 to the left, with -1 the head is turned round.
void arrowHead(QPainter &p, QPointF at, double dx)
{
    QPainterPath head;
    head.moveTo(at + QPointF(dx * 5, 0));
    head.lineTo(at + QPointF(-dx * 1, -3));
    head.lineTo(at + QPointF(-dx * 1, 3));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kLightOutside);
    p.drawPath(head);
}

// Tube walls from x0 to x1 around an inside of half height h.
void tubeBody(QPainter &p, double x0, double x1, double h)
{
    // No outline here, so the inside and the walls meet edge to edge. The walls lie outside h,
    // which makes the whole tube 2 * h + 8 high.
    p.setPen(Qt::NoPen);
    p.setBrush(kTubeInside);
    p.drawRect(QRectF(x0, -h, x1 - x0, 2 * h));
    p.setBrush(kTubeWall);
    p.drawRect(QRectF(x0, -h - 4, x1 - x0, 4));
    p.drawRect(QRectF(x0, h, x1 - x0, 4));
}

// Closes the tube behind x. Its height includes both 4-unit walls, so h must be the value given to
// tubeBody: for h = 22 it runs from -26 to 26.
void endCap(QPainter &p, double x, double h)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kTubeWall);
    p.drawRect(QRectF(x, -h - 4, 4, 2 * h + 8));
}

// Focuser and eyepiece: behind the tube on the axis, or on top of it.
void eyepieceRight(QPainter &p, double x, double length)
{
    // Reaches length + 9 units beyond x in total: the barrel, a 7-unit dark holder, and a glass
    // strip that overlaps the holder by 0.5 and sticks out by 2.
    p.setPen(Qt::NoPen);
    p.setBrush(kTubeWall);
    p.drawRect(QRectF(x, -8, length, 16));
    p.setBrush(QColor(0x2e, 0x38, 0x48));
    p.drawRect(QRectF(x + length, -6, 7, 12));
    p.setBrush(kGlass);
    p.setPen(QPen(kGlassEdge, 1));
    p.drawRect(QRectF(x + length + 6.5, -5, 2.5, 10));
}

// The upright counterpart of eyepieceRight. top is the outer face of the upper tube wall, and
// since y grows downwards the parts stack by subtracting from it.
void eyepieceUp(QPainter &p, double x, double top, double length)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kTubeWall);
    p.drawRect(QRectF(x - 8, top - length, 16, length));
    p.setBrush(QColor(0x2e, 0x38, 0x48));
    p.drawRect(QRectF(x - 6, top - length - 7, 12, 7));
    p.setBrush(kGlass);
    p.setPen(QPen(kGlassEdge, 1));
    p.drawRect(QRectF(x - 5, top - length - 9, 10, 2.5));
}

// A concave mirror facing left: its face bends back towards the light at
// the edges. hole > 0 leaves a central hole.
void concaveMirror(QPainter &p, double vertexX, double h, double sag, double hole)
{
    // Builds one closed piece of mirror between two heights: down the curved face in 16 short
    // segments, then back up along a flat rear 6 units behind the vertex.
    auto half = [&](double from, double to) {
        QPainterPath path;
        const int n = 16;
        for (int i = 0; i <= n; ++i) {
            const double y = from + (to - from) * i / n;
            // A parabola: the face is at vertexX on the axis and sag further left at y = h or y =
            // -h. mirrorX repeats this formula, so change both together or the rays will bend off
            // the drawn surface.
            const QPointF pt(vertexX - sag * (y / h) * (y / h), y);
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        path.lineTo(vertexX + 6, to);
        path.lineTo(vertexX + 6, from);
        path.closeSubpath();
        p.setPen(QPen(kMirrorEdge, 1));
        p.setBrush(kMirror);
        p.drawPath(path);
    };
    if (hole > 0) {
        // Two separate pieces leave the gap unpainted, so rays drawn before the mirror remain
        // visible as they pass through the hole.
        half(-h, -hole);
        half(hole, h);
    } else {
        half(-h, h);
    }
}

// Gives the x where a ray at height y meets the face drawn by concaveMirror, provided vertexX, h
// and sag are the same. With vertexX 222, h 28, sag 5 and y 20 it is 222 - 5 * (20 / 28)^2, about
// 219.4; squaring makes y = -20 give the same x.
double mirrorX(double vertexX, double h, double sag, double y)
{
    return vertexX - sag * (y / h) * (y / h);
}

// textAt is a point on the text's baseline; align decides whether its x marks the left end, the
// centre or the right end. A default-constructed target means no leader line, so a label cannot
// point at exactly (0, 0).
void label(QPainter &p, const QString &text, QPointF textAt, QPointF target, Qt::Alignment align = Qt::AlignLeft)
{
    // The font must be set before measuring, because the width drives both the alignment and the
    // start of the leader.
    p.setFont(uiFont(10));
    const QFontMetricsF fm(p.font());
    const double w = fm.horizontalAdvance(text);
    double x = textAt.x();
    if (align & Qt::AlignHCenter)
        x -= w / 2;
    else if (align & Qt::AlignRight)
        x -= w;
    // Whole units keep the text on the pixel grid in both picture sizes. The leader is worked out
    // from this rounded point, so it stays centred on the text.
    const QPointF base(std::round(x), std::round(textAt.y()));
    p.setPen(QPen(QColor(0x8a, 0x98, 0xac), 0.8));
    // Leader from the nearer edge of the text to the part it names.
    QPointF from(base.x() + w / 2, target.y() < base.y() ? base.y() - fm.ascent() - 1 : base.y() + 3);
    if (target != QPointF())
        p.drawLine(from, target);
    p.setPen(kLabel);
    p.drawText(base, text);
}

void refractor(QPainter &p)
{
    const double x0 = 40, x1 = 244, h = 22;
    tubeBody(p, x0, x1, h);
    endCap(p, x1, h);
    eyepieceRight(p, x1 + 4, 22);
    const double lensX = x0 + 10;
    // Behind the 4-unit end cap and inside the 22-unit barrel: the barrel covers 248 to 270 and
    // the focus is at 264.
    const double focusX = x1 + 20;
    QVector<QPolygonF> paths;
    // The outer rays bend at the lens plane and meet on the axis; the middle one passes straight
    // through. The heights must stay within the lens's half height of 20.
    for (double y : {-15.0, 0.0, 15.0})
        paths.append(QPolygonF({QPointF(kEntryX, y), QPointF(lensX, y), QPointF(focusX, 0)}));
    // Before the lens, so that the translucent glass lies over the corners where the rays bend.
    rays(p, paths, x0);
    arrowHead(p, QPointF(kEntryX + 12, -15), 1);
    arrowHead(p, QPointF(kEntryX + 12, 15), 1);
    // Biconvex objective.
    QPainterPath lens;
    lens.moveTo(lensX, -20);
    // A quadratic curve reaches only half way to its control point, so an offset of 11 makes each
    // face bulge 5.5 units at the axis.
    lens.quadTo(lensX + 11, 0, lensX, 20);
    lens.quadTo(lensX - 11, 0, lensX, -20);
    p.setPen(QPen(kGlassEdge, 1.2));
    p.setBrush(kGlass);
    p.drawPath(lens);
    label(p, QStringLiteral("objective lens"), QPointF(lensX + 6, -38), QPointF(lensX + 1, -21));
    label(p, QStringLiteral("focus"), QPointF(x1 - 34, -34), QPointF(x1 - 6, -8));
    label(p, QStringLiteral("eyepiece"), QPointF(x1 + 30, 36), QPointF(x1 + 30, 8), Qt::AlignHCenter);
}

// The folded path shared by both Cassegrains: primary, secondary, and out
// through the hole to a focus behind the tube.
QVector<QPolygonF> cassegrainPaths(double entryStop, double primaryX, double h, double sag, double secondaryX,
                                   double focusX)
{
    // Each ray keeps its side of the axis until the focus. It comes in at 20, clear of the small
    // secondary, meets that mirror at 20 * 0.3 = 6, and has closed in enough to pass the hole of
    // half height 5: in the Schmidt-Cassegrain it is about 1.1 from the axis at the primary.
    // entryStop lies on the straight incoming stretch and does not change the line's shape.
    QVector<QPolygonF> paths;
    for (double y : {-20.0, 20.0}) {
        const double mx = mirrorX(primaryX, h, sag, y);
        paths.append(QPolygonF({QPointF(kEntryX, y), QPointF(entryStop, y), QPointF(mx, y),
                                QPointF(secondaryX, y * 0.3), QPointF(focusX, 0)}));
    }
    return paths;
}

void schmidtCassegrain(QPainter &p)
{
    const double x0 = 78, x1 = 228, h = 30;
    tubeBody(p, x0, x1, h);
    endCap(p, x1, h);
    eyepieceRight(p, x1 + 4, 16);
    const double primaryX = x1 - 6;
    const double sag = 5;
    const double secondaryX = x0 + 9;
    // 28 is the mirror's half height, not the tube's 30. It and sag must match the concaveMirror
    // call below, or the rays would turn in front of or behind the face.
    rays(p, cassegrainPaths(x0, primaryX, 28, sag, secondaryX, x1 + 24), x0);
    arrowHead(p, QPointF(kEntryX + 14, -20), 1);
    arrowHead(p, QPointF(kEntryX + 14, 20), 1);
    concaveMirror(p, primaryX, 28, sag, 5);
    // Thin corrector plate across the whole aperture.
    p.setPen(QPen(kGlassEdge, 1));
    p.setBrush(kGlass);
    p.drawRect(QRectF(x0 - 1, -h, 5, 2 * h));
    // Convex secondary held by the corrector.
    QPainterPath secondary;
    secondary.moveTo(secondaryX - 3, -8);
    // The control point 3 beyond secondaryX puts the curve's crest exactly on secondaryX, the x at
    // which the rays turn.
    secondary.quadTo(secondaryX + 3, 0, secondaryX - 3, 8);
    secondary.lineTo(secondaryX - 6, 8);
    secondary.lineTo(secondaryX - 6, -8);
    secondary.closeSubpath();
    p.setPen(QPen(kMirrorEdge, 1));
    p.setBrush(kMirror);
    p.drawPath(secondary);
    label(p, QStringLiteral("corrector plate"), QPointF(x0 - 12, -46), QPointF(x0 + 1, -h - 4), Qt::AlignHCenter);
    label(p, QStringLiteral("secondary mirror"), QPointF(x0 + 52, 50), QPointF(secondaryX - 3, 8), Qt::AlignHCenter);
    label(p, QStringLiteral("primary mirror"), QPointF(x1 - 18, -46), QPointF(primaryX - 2, -h + 4), Qt::AlignHCenter);
    label(p, QStringLiteral("eyepiece"), QPointF(x1 + 28, 36), QPointF(x1 + 26, 8), Qt::AlignHCenter);
}

void newtonian(QPainter &p)
{
    const double x0 = 34, x1 = 262, h = 30;
    tubeBody(p, x0, x1, h);
    endCap(p, x1, h);
    const double primaryX = x1 - 6;
    const double sag = 4;
    const double diagonalX = x0 + 46;
    // 14 units above the inner wall is 10 above the outer one, which is inside the 14-unit focuser
    // barrel.
    const double focusY = -h - 14;
    // Focuser on top of the tube: cut the wall away for it.
    eyepieceUp(p, diagonalX, -h - 4, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(kTubeInside);
    // Restores the dark inside across the 4-unit wall. At 14 wide it stays within the 16-unit
    // barrel above, so no gap shows beside the focuser.
    p.drawRect(QRectF(diagonalX - 7, -h - 4, 14, 4));
    // The focus above the tube, mirrored in the diagonal, lies on the axis:
    // each ray heads from the primary towards that point until the diagonal
    // (the line y = x - diagonalX) turns it upwards.
    const double unfoldedFocusX = diagonalX + focusY;
    QVector<QPolygonF> paths;
    for (double y : {-22.0, 22.0}) {
        const double mx = mirrorX(primaryX, 28, sag, y);
        const double slope = y / (mx - unfoldedFocusX);
        // The ray is y = slope * (x - unfoldedFocusX); setting that equal to x - diagonalX and
        // solving for x gives this. With the diagonal at 80 and the unfolded focus at 36, the ray
        // at y = 22 has a slope of about 0.101 and hits at x = 84.95, y = 4.95. The ray at -22
        // hits at about (75.96, -4.04). Both lie on the mirror, which spans -8 to 8; a slope of 1
        // would be parallel to it and divide by zero.
        const double hitX = (diagonalX - slope * unfoldedFocusX) / (1 - slope);
        paths.append(QPolygonF({QPointF(kEntryX, y), QPointF(x0, y), QPointF(mx, y), QPointF(hitX, hitX - diagonalX),
                                QPointF(diagonalX, focusY)}));
    }
    // The colour changes by x alone, so the stretch that leaves through the top of the tube keeps
    // the inside colour.
    rays(p, paths, x0);
    arrowHead(p, QPointF(kEntryX + 12, -22), 1);
    arrowHead(p, QPointF(kEntryX + 12, 22), 1);
    concaveMirror(p, primaryX, 28, sag, 0);
    // Flat diagonal at 45 degrees, seen edge-on; its silvered face looks
    // towards the primary and the eyepiece.
    p.setPen(QPen(kMirrorEdge, 1));
    p.setBrush(kMirror);
    p.drawPolygon(QPolygonF({QPointF(diagonalX - 8, -8), QPointF(diagonalX + 8, 8), QPointF(diagonalX + 6, 10),
                             QPointF(diagonalX - 10, -6)}));
    label(p, QStringLiteral("eyepiece"), QPointF(diagonalX + 18, -54), QPointF(diagonalX + 9, -h - 10));
    label(p, QStringLiteral("diagonal mirror"), QPointF(diagonalX + 40, 50), QPointF(diagonalX + 5, 8),
          Qt::AlignHCenter);
    label(p, QStringLiteral("primary mirror"), QPointF(x1 - 40, -46), QPointF(primaryX - 3, -h + 4), Qt::AlignHCenter);
}

void maksutov(QPainter &p)
{
    const double x0 = 96, x1 = 222, h = 30;
    tubeBody(p, x0, x1, h);
    endCap(p, x1, h);
    eyepieceRight(p, x1 + 4, 16);
    const double primaryX = x1 - 6;
    const double sag = 5;
    // Deep meniscus, concave towards the sky; its centre lies further in.
    const double depth = 8, thickness = 7;
    // The crest of the corrector's inner face on the axis: 96 + 8 + 7 = 111. The reflecting spot
    // is painted there, so the rays must turn there too.
    const double secondaryX = x0 + depth + thickness;
    rays(p, cassegrainPaths(x0 + depth * 0.6, primaryX, 28, sag, secondaryX, x1 + 24), x0);
    arrowHead(p, QPointF(kEntryX + 14, -20), 1);
    arrowHead(p, QPointF(kEntryX + 14, 20), 1);
    concaveMirror(p, primaryX, 28, sag, 5);
    QPainterPath meniscus;
    meniscus.moveTo(x0, -h);
    // The control point is at twice the depth because the curve goes only half way to it. The
    // outer face therefore crosses the axis at x0 + depth, and the inner face runs parallel,
    // thickness further in.
    meniscus.quadTo(x0 + 2 * depth, 0, x0, h);
    meniscus.lineTo(x0 + thickness, h);
    meniscus.quadTo(x0 + thickness + 2 * depth, 0, x0 + thickness, -h);
    meniscus.closeSubpath();
    p.setPen(QPen(kGlassEdge, 1.2));
    p.setBrush(kGlass);
    p.drawPath(meniscus);
    // The secondary is an aluminised spot on the corrector's inner face.
    QPainterPath spot;
    // On the axis the spot spans x0 + 13.4 to x0 + 15.8 and so straddles the inner face at x0 +
    // 15. It is painted after the meniscus because the glass would otherwise tint it.
    spot.moveTo(x0 + thickness + depth - 0.6, -7);
    spot.quadTo(x0 + thickness + depth + 2.2, 0, x0 + thickness + depth - 0.6, 7);
    spot.lineTo(x0 + thickness + depth - 3, 7);
    spot.quadTo(x0 + thickness + depth - 0.2, 0, x0 + thickness + depth - 3, -7);
    spot.closeSubpath();
    p.setPen(QPen(kMirrorEdge, 1));
    p.setBrush(kMirror);
    p.drawPath(spot);
    label(p, QStringLiteral("meniscus corrector"), QPointF(x0 - 14, -46), QPointF(x0 + 3, -h - 4), Qt::AlignHCenter);
    label(p, QStringLiteral("secondary spot"), QPointF(x0 + 56, 50), QPointF(secondaryX - 1, 7), Qt::AlignHCenter);
    label(p, QStringLiteral("primary mirror"), QPointF(x1 - 8, -46), QPointF(primaryX - 2, -h + 4), Qt::AlignHCenter);
    label(p, QStringLiteral("eyepiece"), QPointF(x1 + 30, 36), QPointF(x1 + 26, 8), Qt::AlignHCenter);
}

// The diagram is not clipped to its panel, so its coordinates have to fit the frame by themselves.
void drawPanel(QPainter &p, const Panel &panel, void (*diagram)(QPainter &))
{
    const QRectF frame(panel.origin, panel.size);
    p.setPen(QPen(kPanelEdge, 1));
    p.setBrush(kPanel);
    // Half a unit inwards centres the one-unit edge on whole pixels and keeps it within the
    // panel's area.
    p.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    p.setPen(kTitle);
    p.setFont(uiFont(14, true));
    p.drawText(QPointF(panel.origin.x() + 12, panel.origin.y() + 22), panel.title);

    // Undoes the translation as well as any pen, brush or font the diagram leaves behind. For a
    // panel at (10, 236) the diagram's origin lands at (10, 324).
    p.save();
    p.translate(panel.origin.x(), panel.origin.y() + kAxisY);
    diagram(p);
    p.restore();

    p.setPen(kText);
    p.setFont(uiFont(11));
    const double textY = panel.origin.y() + panel.size.height() - 30;
    p.drawText(QPointF(panel.origin.x() + 12, textY), panel.note1);
    p.drawText(QPointF(panel.origin.x() + 12, textY + 15), panel.note2);
}

} // namespace

namespace {

bool writeTelescopeTypesPictureAt(const QString &file, int ratio)
{
    QImage image(kWidth * ratio, kHeight * ratio, QImage::Format_RGB32);
    // Has to precede the painter: it lets all drawing below use 635 by 430 units whatever the
    // ratio. At ratio 2 the image holds 1270 by 860 pixels and the same coordinates come out twice
    // as fine.
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, so the background must be filled before anything is
    // painted.
    image.fill(kPaper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    p.setPen(kTitle);
    p.setFont(uiFont(16, true));
    const QString heading = QStringLiteral("Common Telescope Designs");
    const double headingWidth = QFontMetricsF(p.font()).horizontalAdvance(heading);
    p.drawText(QPointF(std::round((kWidth - headingWidth) / 2), 24), heading);
    p.setPen(QColor(0x6a, 0x77, 0x8a));
    p.setFont(uiFont(10));
    const QString legend = QStringLiteral("Light enters from the left; yellow lines trace its path.");
    const double legendWidth = QFontMetricsF(p.font()).horizontalAdvance(legend);
    p.drawText(QPointF(std::round((kWidth - legendWidth) / 2), 39), legend);

    const QSizeF size(303, 184);
    // The outer margins are 10, so the right column starts at 635 - 10 - 303 = 322 and the lower
    // row at 430 - 10 - 184 = 236. That leaves 9 units between the columns and 4 between the rows;
    // larger panels would soon overlap.
    const double left = 10, right = kWidth - 10 - size.width();
    const double top = 48, bottom = kHeight - 10 - size.height();
    drawPanel(p,
              {QPointF(left, top), size, QStringLiteral("Refractor"),
               QStringLiteral("Objective lens bends light to a focus."),
               QStringLiteral("Sealed tube, no obstruction: crisp views.")},
              refractor);
    drawPanel(p,
              {QPointF(right, top), size, QStringLiteral("Schmidt-Cassegrain"),
               QStringLiteral("Corrector plate and folded light path:"),
               QStringLiteral("long focal length, short tube.")},
              schmidtCassegrain);
    drawPanel(p,
              {QPointF(left, bottom), size, QStringLiteral("Newtonian Reflector"),
               QStringLiteral("Concave primary mirror; a flat diagonal"),
               QStringLiteral("sends the light out to the side.")},
              newtonian);
    drawPanel(p,
              {QPointF(right, bottom), size, QStringLiteral("Maksutov-Cassegrain"),
               QStringLiteral("Thick meniscus corrector; compact and sharp."),
               QStringLiteral("Its secondary is a spot on the corrector.")},
              maksutov);
    // Painting has to be finished before the image is written. save() picks the format from the
    // file name's suffix.
    p.end();
    if (!image.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

// The double-size picture is attempted only after the first one was saved; if it then fails, the
// result is false but the first file stays on disk.
bool writeTelescopeTypesPicture(const QString &file)
{
    return writeTelescopeTypesPictureAt(file, 1) && writeTelescopeTypesPictureAt(doubleSizeFile(file), 2);
}

} // namespace assetgen
