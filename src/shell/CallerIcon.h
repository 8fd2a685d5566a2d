// SPDX-License-Identifier: MIT
#pragma once

class QIcon;

namespace sq {

// A window that shows the icon of the window that opened it (the About box).
class ShowsCallerIcon {
public:
    // Handed over before the window is shown.
    virtual void setCallerIcon(const QIcon &icon) = 0;

protected:
    ~ShowsCallerIcon() = default;
};

} // namespace sq
