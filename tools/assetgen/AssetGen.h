// SPDX-License-Identifier: MIT
#pragma once
#include <QColor>
#include <QDir>
#include <QFont>
#include <QString>

// Draws every picture and synthesises every cue of the program into an
// assets folder. Each writer returns false (after printing why) on failure.
namespace assetgen {

bool writeSounds(const QDir &soundsDir);
bool writeWindowIcons(const QDir &iconsDir);
bool writeToolbarPictures(const QDir &toolbarDir);
bool writeMoonPicture(const QString &file);
bool writeTelescopeTypesPicture(const QString &file);

// A sans face that exists on our build machines, with the usual fallbacks,
// so the pictures do not depend on the desktop's default font.
QFont uiFont(qreal pixelSize, bool bold = false);

// "pictures/moon.png" -> "pictures/moon@2x.png": the drawing for screens of
// twice the pixel density.
QString doubleSizeFile(const QString &file);

} // namespace assetgen
