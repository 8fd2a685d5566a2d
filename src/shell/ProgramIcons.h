// SPDX-License-Identifier: MIT
#pragma once
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace sq {

// The sizes each window icon is drawn at, in pixels.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct PngFile {
    QString path;
    QSize size; // its size in pixels
};

// An icon from PNG files of known sizes. A file is read only when a size
// close to its own is first asked for, and only by Qt's own PNG reader:
// neither the vector renderer nor any image-format plugin is loaded for it.
// A request between the drawn sizes gets the next larger drawing, scaled
// down; a larger one the largest, scaled up.
QIcon pngIcon(const QList<PngFile> &files);

// Window icon `name` ("starquill", "advanced", ...): :/icons/<name>-<size>.png,
// the drawings up to `largest` pixels. A window hands every drawing its
// icon has to the desktop as it is first shown.
QIcon pngIcon(const QString &name, int largest = 256);

// Window icon `name` made once per program from its PNG drawings and shared
// by every window that wears it: a window opened again draws nothing anew.
QIcon programIcon(const QString &name);

// The icon of the vector drawing at `path`, made once per program; a null
// icon when there is no such file.
QIcon programVectorIcon(const QString &path);

// The picture at `path` for a screen of `devicePixelRatio` (readPicture),
// made once per program for each ratio.
QPixmap programPicture(const QString &path, qreal devicePixelRatio);

// Toolbar picture `file` ("Print.png") of `logicalSize`, with its drawing
// for twice the pixels ("Print@2x.png") beside it under :/toolbar/.
QIcon toolbarIcon(const QString &file, QSize logicalSize);

// Reads a PNG file with the PNG reader alone; a null image when it cannot.
QImage readPng(const QString &path);

// The picture at `path` for a screen of `devicePixelRatio`: its "@2x"
// drawing where the ratio is above 1 and one exists, marked with ratio 2,
// so it shows at the same size but with every device pixel drawn.
QImage readPicture(const QString &path, qreal devicePixelRatio);

// "x/Print.png" -> "x/Print@2x.png".
QString doubleSizePath(const QString &path);

} // namespace sq
