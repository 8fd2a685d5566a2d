// SPDX-License-Identifier: MIT
#pragma once
#include <QRect>
#include <QScrollBar>

class QAbstractScrollArea;

namespace sq {

// A scroll bar that repaints only when what it shows changes: the place
// and size of its handle, and whether either end can still be scrolled
// to. Typing changes the range and value of a long document's bars at
// every key without moving a pixel of them, and each repaint of a bar
// that tall hands its fills to the raster engine's thread pool.
class StillScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit StillScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Look {
        QRect handle;
        bool atMinimum = false, atMaximum = false;
        bool operator==(const Look &other) const
        {
            return handle == other.handle && atMinimum == other.atMinimum && atMaximum == other.atMaximum;
        }
    };
    Look look() const;
    Look m_painted;
    bool m_hasPainted = false;
};

// Gives `area` still scroll bars in place of its own.
void useStillScrollBars(QAbstractScrollArea *area);

} // namespace sq
