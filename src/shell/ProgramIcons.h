#pragma once
#include <QIcon>
#include <QString>

namespace sq {

// Window icon `name` ("starquill", "advanced", ...) from its drawn PNG
// sizes under :/icons/. Nothing is read until a size is asked for, and no
// vector renderer is loaded for it.
QIcon pngIcon(const QString &name);

// The sizes each window icon is drawn at, in pixels.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

} // namespace sq
