// SPDX-License-Identifier: MIT
#include "StillScrollBar.h"
#include <QAbstractScrollArea>
#include <QStyle>
#include <QStyleOptionSlider>

namespace sq {

// Skips repaints that would leave a scroll bar looking the same: paintEvent() records the look it
// draws, and sliderChange() compares the current look with that record before passing the change
// on.
StillScrollBar::StillScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}

StillScrollBar::Look StillScrollBar::look() const
{
    // In a range of 0 to 100000, a step from 5 to 6 can leave the handle on the same pixels, but 0
    // to 1 changes atMinimum.
    QStyleOptionSlider option;
    initStyleOption(&option);
    Look l;
    l.handle = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    l.atMinimum = value() == minimum();
    l.atMaximum = value() == maximum();
    return l;
}

void StillScrollBar::sliderChange(SliderChange change)
{
    // A turned bar repaints as ever; range, page and value changes only
    // when they move something.
    if (change != SliderOrientationChange && m_hasPainted && isVisible() && look() == m_painted)
        return;
    QScrollBar::sliderChange(change);
}

void StillScrollBar::paintEvent(QPaintEvent *event)
{
    m_painted = look();
    m_hasPainted = true;
    QScrollBar::paintEvent(event);
}

void useStillScrollBars(QAbstractScrollArea *area)
{
    // The area takes ownership of each new bar and deletes the one it replaces.
    area->setVerticalScrollBar(new StillScrollBar(Qt::Vertical, area));
    area->setHorizontalScrollBar(new StillScrollBar(Qt::Horizontal, area));
}

} // namespace sq
