// SPDX-License-Identifier: MIT
#include "AssetGen.h"
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace assetgen {

namespace {

// One palette for the whole toolbar. Outlines are a single unit wide and sit
// on half units, so at 24 pixels (and at 48 for high-density screens) they
// land on whole pixels.
const QColor kInk(0x26, 0x30, 0x3d);
const QColor kBlue(0x3b, 0x78, 0xc4);
const QColor kBlueLight(0xa9, 0xcf, 0xf3);
const QColor kBlueDark(0x24, 0x4e, 0x86);
const QColor kYellow(0xf4, 0xc4, 0x30);
const QColor kYellowLight(0xff, 0xe7, 0x94);
const QColor kRed(0xd6, 0x45, 0x41);
const QColor kPink(0xf2, 0x9a, 0xab);
const QColor kGreen(0x3e, 0x9b, 0x4f);
const QColor kGrey(0xcc, 0xd2, 0xda);
const QColor kGreyDark(0x86, 0x90, 0x9e);
const QColor kWhite(0xfd, 0xfd, 0xfd);
const QColor kBrown(0x9b, 0x62, 0x33);
const QColor kWood(0xf0, 0xd6, 0xaa);
const QColor kOrange(0xf3, 0x9c, 0x34);

// A one-unit stroke reaches 0.5 to each side of its path, so an edge at 2.5 covers 2 to 3, or
// pixels 4 and 5 at double scale. Round joins and caps keep corners from sticking out.
QPen ink(qreal width = 1.0)
{
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The outline adds half a unit all round: a box at 6.5 with width 11 covers 6 to 18. The ink pen
// and the fill stay set on the painter afterwards, so borderless shapes that follow must switch
// the pen off first.
void box(QPainter &p, const QRectF &r, const QColor &fill, qreal radius = 0)
{
    p.setPen(ink());
    p.setBrush(fill);
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
}

// Each step is 6 wide and 4 high, except the last, which is 5 wide so that the outline ends at
// 23.5 inside the 24-unit square.
void level(QPainter &p)
{
    QPainterPath stairs;
    stairs.moveTo(0.5, 23.5);
    for (const QPointF &corner :
         {QPointF(0.5, 19.5), QPointF(6.5, 19.5), QPointF(6.5, 15.5), QPointF(12.5, 15.5), QPointF(12.5, 11.5),
          QPointF(18.5, 11.5), QPointF(18.5, 7.5), QPointF(23.5, 7.5), QPointF(23.5, 23.5)})
        stairs.lineTo(corner);
    stairs.closeSubpath();
    p.setPen(ink());
    p.setBrush(kBlueLight);
    p.drawPath(stairs);

    // The climber: back foot on one step, front foot on the next.
    p.setPen(QPen(kRed, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The figure is made of open lines. With a brush set, drawPath would close and fill them,
    // turning the limbs into solid patches.
    p.setBrush(Qt::NoBrush);
    const QPointF hip(10.8, 9.6), shoulder(12.4, 5.2);
    QPainterPath figure;
    // The feet stop short of the treads to allow for the stroke: the pen's half width of 0.85
    // brings the back foot from 14.6 down to 15.45, onto the tread at 15.5.
    figure.moveTo(7.8, 14.6); // back foot
    figure.lineTo(9.3, 12.4);
    figure.lineTo(hip);
    figure.lineTo(14.0, 8.8); // front knee
    figure.lineTo(14.8, 10.8); // front foot
    figure.moveTo(hip);
    figure.lineTo(shoulder);
    figure.moveTo(9.2, 7.4);
    figure.lineTo(shoulder);
    figure.lineTo(15.6, 7.0);
    p.drawPath(figure);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(13.4, 2.6), 1.8, 1.8);
}

// A tube along +x from the origin: eyepiece, body, dew cap.
void tube(QPainter &p, const QColor &fill, qreal length)
{
    // The order hides the joints: the body covers the last half unit of the eyepiece, and the cap
    // overlaps the body by 1. The whole shape runs from -2.5 to length + 3.
    box(p, QRectF(-2.5, -1.5, 3, 3), kGreyDark);
    box(p, QRectF(0, -2.5, length, 5), fill, 0.8);
    box(p, QRectF(length - 1, -3.2, 4, 6.4), kGrey, 0.8);
}

void teletypes(QPainter &p)
{
    // Translating before rotating turns the tube about its own origin, and restoring afterwards
    // keeps the second tube's position independent of the first. With y growing downwards, -28
    // degrees points the front end up and to the right: the first one's, 16 units along, lands
    // near (18.6, 3.0).
    p.save();
    p.translate(4.5, 10.5);
    p.rotate(-28);
    tube(p, kBlue, 13);
    p.restore();
    p.save();
    p.translate(5.5, 20.0);
    p.rotate(-28);
    tube(p, kWhite, 14);
    p.restore();
}

// The tip cone, ferrule and eraser have fixed sizes and the yellow body takes what is left. A
// length of 23 with the large eraser gives a cone to 4, body to 16, ferrule to 18 and eraser to
// 23. length must exceed 11 with the large eraser and 8 with the small one, or the body's width
// drops to zero or below.
void pencil(QPainter &p, qreal length, bool eraserProminent)
{
    // Drawn along +x: graphite tip at the origin, eraser at the far end.
    const qreal h = eraserProminent ? 4.0 : 2.5;
    const qreal cone = eraserProminent ? 4.0 : 3.5;
    const qreal eraser = eraserProminent ? 5.0 : 2.5;
    const qreal ferrule = 2.0;
    const qreal bodyEnd = length - eraser - ferrule;
    QPainterPath tip;
    tip.moveTo(0, 0);
    tip.lineTo(cone, -h);
    tip.lineTo(cone, h);
    tip.closeSubpath();
    p.setPen(ink());
    p.setBrush(kWood);
    p.drawPath(tip);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    QPainterPath lead;
    lead.moveTo(0, 0);
    // Scaling both coordinates by the same 0.38 keeps the lead's edges on the slopes of the wooden
    // cone.
    lead.lineTo(cone * 0.38, -h * 0.38);
    lead.lineTo(cone * 0.38, h * 0.38);
    lead.closeSubpath();
    p.drawPath(lead);
    box(p, QRectF(cone, -h, bodyEnd - cone, 2 * h), kYellow);
    p.setPen(QPen(QColor(0xc9, 0x96, 0x12), 0.8));
    // Stops 0.6 short of both ends so that the stripe stays off the dark outlines.
    p.drawLine(QPointF(cone + 0.6, 0), QPointF(bodyEnd - 0.6, 0));
    box(p, QRectF(bodyEnd, -h, ferrule, 2 * h), kGrey);
    box(p, QRectF(bodyEnd + ferrule, -h, eraser, 2 * h), kPink, 1.2);
}

void erase(QPainter &p)
{
    // A line being rubbed out, and crumbs.
    p.setPen(QPen(kGreyDark, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1.5, 21.5), QPointF(5.0, 21.5));
    p.setPen(QPen(kGrey, 1.2, Qt::DotLine, Qt::RoundCap));
    p.drawLine(QPointF(6.5, 21.5), QPointF(11.5, 21.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kPink.darker(115));
    p.drawEllipse(QPointF(14.0, 21.0), 0.9, 0.9);
    p.drawEllipse(QPointF(16.5, 22.0), 0.7, 0.7);
    p.save();
    // The origin is the graphite tip, so this places the tip at the top right. Turning by 135
    // degrees sends the pencil down to the left, and its far end lands near (6.2, 17.8). The
    // eraser's lowest corner, near (9.1, 20.6), is then just above the dotted part of the line at
    // 21.5.
    p.translate(22.5, 1.5);
    p.rotate(135);
    pencil(p, 23, true);
    p.restore();
}

void print(QPainter &p)
{
    // Painted from back to front: the body covers the foot of the upper sheet, and the lower sheet
    // covers part of the slot, so the paper seems to run through the printer.
    box(p, QRectF(6.5, 1.5, 11, 9), kWhite);
    box(p, QRectF(2.5, 8.5, 19, 9), kGrey, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreyDark);
    // Shapes without a pen use whole units: 3 to 21 and down to 17 is exactly the space inside the
    // body's outline.
    p.drawRect(QRectF(3, 14, 18, 3));
    box(p, QRectF(5.5, 14.5, 13, 1), kInk);
    box(p, QRectF(6.5, 15.5, 11, 7), kWhite);
    p.setPen(QPen(kGreyDark, 1));
    p.drawLine(QPointF(8.5, 18.5), QPointF(15.5, 18.5));
    p.drawLine(QPointF(8.5, 20.5), QPointF(13.5, 20.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(18.5, 11.5), 1.1, 1.1);
}

void calculator(QPainter &p)
{
    box(p, QRectF(4.5, 1.5, 15, 21), QColor(0x3d, 0x47, 0x56), 2);
    box(p, QRectF(6.5, 3.5, 11, 5), QColor(0xbf, 0xe6, 0xad));
    p.setPen(Qt::NoPen);
    // "10" on the display.
    p.setPen(QPen(QColor(0x2c, 0x3a, 0x22), 1));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(12.5, 4), QPointF(12.5, 8));
    p.drawRect(QRectF(14.5, 4.5, 2, 3));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            p.setBrush(col == 3 ? kOrange : QColor(0xe6, 0xeb, 0xf2));
            // Keys of 2 units at a pitch of 3 leave gaps of one whole unit. The last column ends
            // at 7 + 9 + 2 = 18 and the last row at 11 + 9 + 2 = 22, where the case's lower
            // outline begins.
            p.drawRect(QRectF(7 + col * 3, 11 + row * 3, 2, 2));
        }
    }
}

void exitDoor(QPainter &p)
{
    // Daylight through the doorway, the leaf swung open towards us.
    box(p, QRectF(3.5, 2.5, 11, 20), kYellowLight);
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawRect(QRectF(4, 17, 10, 5));
    p.setPen(ink());
    // The yellow brush is still set, and without this the redrawn frame would fill the whole
    // doorway and hide the paler light above the floor.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 2.5, 11, 20));
    QPainterPath leaf;
    leaf.moveTo(14.5, 2.5);
    // The free edge is 23 units high against 20 at the hinge, and that difference makes the leaf
    // appear to swing forwards.
    leaf.lineTo(20.5, 0.5);
    leaf.lineTo(20.5, 23.5);
    leaf.lineTo(14.5, 22.5);
    leaf.closeSubpath();
    p.setBrush(kBrown);
    p.drawPath(leaf);
    p.setPen(QPen(kBrown.lighter(130), 1));
    p.drawLine(QPointF(16.5, 4.5), QPointF(16.5, 20.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(19.0, 12.5), 1.0, 1.0);
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(0.5, 22.5), QPointF(3.5, 22.5));
}

void saveAs(QPainter &p)
{
    QPainterPath disk;
    disk.moveTo(2.5, 3.5);
    disk.quadTo(2.5, 2.5, 3.5, 2.5);
    disk.lineTo(18.5, 2.5);
    // The cut corner of a floppy disk; the other three corners are rounded with small curves.
    disk.lineTo(21.5, 5.5);
    disk.lineTo(21.5, 20.5);
    disk.quadTo(21.5, 21.5, 20.5, 21.5);
    disk.lineTo(3.5, 21.5);
    disk.quadTo(2.5, 21.5, 2.5, 20.5);
    disk.closeSubpath();
    p.setPen(ink());
    p.setBrush(kBlue);
    p.drawPath(disk);
    // The shutter's top lies on the disk's top edge at 2.5 and the label's bottom on its lower
    // edge at 21.5, so the outlines coincide instead of doubling.
    box(p, QRectF(6.5, 2.5, 10, 7), kGrey);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlueDark);
    p.drawRect(QRectF(13, 4, 2, 4));
    box(p, QRectF(5.5, 12.5, 13, 9), kWhite, 0.8);
    p.setPen(QPen(kBlueLight, 1));
    p.drawLine(QPointF(7.5, 15.5), QPointF(16.5, 15.5));
    p.drawLine(QPointF(7.5, 18.5), QPointF(16.5, 18.5));
}

void moon(QPainter &p)
{
    QPainterPath disc;
    disc.addEllipse(QPointF(11.5, 12.5), 9.5, 9.5);
    QPainterPath bite;
    bite.addEllipse(QPointF(16.5, 9.5), 8.5, 8.5);
    // The bite's centre is 5 right of and 3 above the disc's, which leaves a crescent open to the
    // upper right. Subtracting the paths gives one shape whose outline also follows the inner
    // curve, and the hollow stays transparent.
    const QPainterPath crescent = disc.subtracted(bite);
    p.setPen(QPen(QColor(0xa8, 0x80, 0x1e), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xf7, 0xde, 0x6e));
    p.drawPath(crescent);
    // A small four-pointed star in the crescent's hollow.
    QPainterPath star;
    // Chosen so that the star stays inside the bite: its farthest tip is about 7.8 from the bite's
    // centre, against a radius of 8.5 less half a unit of outline.
    const QPointF c(18.5, 5.5);
    star.moveTo(c + QPointF(0, -3.5));
    star.lineTo(c + QPointF(0.8, -0.8));
    star.lineTo(c + QPointF(3.5, 0));
    star.lineTo(c + QPointF(0.8, 0.8));
    star.lineTo(c + QPointF(0, 3.5));
    star.lineTo(c + QPointF(-0.8, 0.8));
    star.lineTo(c + QPointF(-3.5, 0));
    star.lineTo(c + QPointF(-0.8, -0.8));
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPath(star);
}

void textEditor(QPainter &p)
{
    QPainterPath cover;
    cover.moveTo(0.5, 7.5);
    cover.lineTo(0.5, 21.5);
    cover.lineTo(10.5, 21.5);
    cover.quadTo(12, 22.8, 13.5, 21.5);
    cover.lineTo(23.5, 21.5);
    cover.lineTo(23.5, 7.5);
    cover.closeSubpath();
    p.setPen(ink());
    p.setBrush(kBlueDark);
    p.drawPath(cover);
    QPainterPath left;
    left.moveTo(12, 6.5);
    left.cubicTo(9, 4.2, 5, 4.2, 1.5, 5.5);
    left.lineTo(1.5, 19.5);
    left.cubicTo(5, 18.2, 9, 18.2, 12, 20.5);
    left.closeSubpath();
    QPainterPath right;
    // Mirrors the left page about x = 12, each x becoming 24 - x. Change both pages together, or
    // they will no longer meet evenly at the spine.
    right.moveTo(12, 6.5);
    right.cubicTo(15, 4.2, 19, 4.2, 22.5, 5.5);
    right.lineTo(22.5, 19.5);
    right.cubicTo(19, 18.2, 15, 18.2, 12, 20.5);
    right.closeSubpath();
    p.setBrush(kWhite);
    p.drawPath(left);
    p.drawPath(right);
    // Flat caps end the lines exactly at the given points; round ones would add half a unit at
    // each end.
    p.setPen(QPen(kBlueLight, 1, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 4; ++i) {
        const qreal y = 8.5 + i * 2.6;
        // The inner end is 0.6 lower, following the page's dip towards the spine.
        p.drawLine(QPointF(3.5, y), QPointF(10.0, y + 0.6));
        p.drawLine(QPointF(14.0, y + 0.6), QPointF(i == 3 ? 17.5 : 20.5, y));
    }
}

void editor(QPainter &p)
{
    QPainterPath sheet;
    sheet.moveTo(3.5, 1.5);
    sheet.lineTo(13.5, 1.5);
    sheet.lineTo(17.5, 5.5);
    sheet.lineTo(17.5, 22.5);
    sheet.lineTo(3.5, 22.5);
    sheet.closeSubpath();
    p.setPen(ink());
    p.setBrush(kWhite);
    p.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(13.5, 1.5);
    fold.lineTo(13.5, 5.5);
    fold.lineTo(17.5, 5.5);
    p.setBrush(kGrey);
    // Only two sides are in the path. The fill closes it to a triangle by itself, and the slanted
    // side already has its outline from the sheet.
    p.drawPath(fold);
    p.setPen(QPen(kBlueLight.darker(115), 1));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(5.5, 8.5 + i * 2.8), QPointF(i == 4 ? 10.5 : 15.5, 8.5 + i * 2.8));
    p.save();
    // Puts the graphite tip at the end of the short last text line, which stops at (10.5, 19.7);
    // the pencil then rises to the right, beyond the sheet's edge.
    p.translate(11.0, 20.0);
    p.rotate(-50);
    pencil(p, 16, false);
    p.restore();
}

} // namespace

bool writeToolbarPictures(const QDir &dir)
{
    const struct {
        const char *name;
        void (*draw)(QPainter &);
    } pictures[] = {
        {"Level", level},           {"Teletypes", teletypes}, {"Erase", erase},   {"Print", print},
        {"Calculator", calculator}, {"Exit", exitDoor},       {"SaveAs", saveAs}, {"Moon", moon},
        {"TextEditor", textEditor}, {"Editor", editor},
    };
    for (const auto &picture : pictures) {
        // 24 pixels for the toolbar, and the same drawing at 48 for screens
        // with twice the density (QIcon picks up the @2x file by itself).
        for (int scale : {1, 2}) {
            QImage image(24 * scale, 24 * scale, QImage::Format_ARGB32_Premultiplied);
            // A new QImage is uninitialised, so without this the areas around the drawing would
            // hold arbitrary pixels.
            image.fill(Qt::transparent);
            // A new painter for each image means a drawing function may leave any pen, brush or
            // transform behind without affecting the next picture.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // Lets the drawing functions always work in a 24 by 24 square; at scale 2 an edge at
            // 23.5 lands at 47 of 48 pixels.
            painter.scale(scale, scale);
            picture.draw(painter);
            painter.end();
            const QString file = dir.filePath(QLatin1String(picture.name)
                                              + (scale == 1 ? QStringLiteral(".png") : QStringLiteral("@2x.png")));
            // Painting uses premultiplied alpha, while the saved copy has plain colour values with
            // separate alpha.
            if (!image.convertToFormat(QImage::Format_ARGB32).save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return false;
            }
        }
    }
    return true;
}

} // namespace assetgen
