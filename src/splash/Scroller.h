// SPDX-License-Identifier: MIT
#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QPainter;
class QTextLayout;
class QTimer;

namespace sq {

class PropertyBag;

// A one-line caption that moves from right to left, marquee fashion, in its
// own colours and font. It draws into an image of its own and paints from
// it, so a repaint shows what was last drawn, not the current settings.
// It fits its font to its height on every resize, keeps its settings in a
// PropertyBag, and passes its mouse events on to the host unchanged.
class Scroller : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(qint16 BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(qint32 Interval READ Interval WRITE setInterval)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    static constexpr std::uint32_t kDefaultBackColor = 0x8000000Fu; // button face
    static constexpr std::uint32_t kDefaultForeColor = 0x80000012u; // button text
    static constexpr qint32 kDefaultInterval = 100;
    static inline const char *const kDefaultCaption = "Scroller";

    explicit Scroller(QWidget *parent = nullptr);
    ~Scroller() override;

    // Colours are 32-bit values; system colours resolve through the palette.
    std::uint32_t BackColor() const { return m_backColor; }
    void setBackColor(std::uint32_t New_BackColor);
    std::uint32_t ForeColor() const { return m_foreColor; }
    void setForeColor(std::uint32_t New_ForeColor);
    // The control's own setting, whatever its host's state. Hides
    // QWidget::setEnabled so that a write through the control redraws and
    // tells the host.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void setEnabled(bool New_Enabled);
    // Separate from QWidget::font(): the host's font changes never reach it.
    QFont Font() const { return m_font; }
    void setFont(const QFont &New_Font);
    qint16 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint16 New_BorderStyle); // 0 none, 1 single line
    // 0 stops the scrolling (a zero-interval timer would fire continuously).
    qint32 Interval() const { return m_interval; }
    void setInterval(qint32 New_Interval);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &New_Caption);

    // Repaints what was drawn, without drawing it again.
    void Refresh();

    // The host's handlers: a new instance on a design, loading the saved
    // settings, saving them.
    void InitProperties();
    void ReadProperties(const PropertyBag &PropBag);
    void WriteProperties(PropertyBag &PropBag) const;

    // Whether the host runs (true) or a window designer shows the control
    // (false): the host window's "UserMode" property, running when unset.
    // Only a running host scrolls.
    static inline const char *const kUserModeProperty = "UserMode";
    bool userMode() const;

    // One scroll step, as on every tick of Timer1.
    void Timer1_Timer();

    QTimer *timer() const { return Timer1; }
    QString scrollText() const { return ScrollText; }
    int scrollPosition() const { return ScrollPosition; }
    double lastHeight() const { return LastHeight; }
    // What was last drawn, in device pixels: a copy, since the surface
    // stays open for drawing.
    QImage surfaceImage() const { return m_surface.copy(); }

signals:
    void Click();
    void DblClick();
    void MouseDown(qint16 Button, qint16 Shift, float X, float Y);
    void MouseMove(qint16 Button, qint16 Shift, float X, float Y);
    void MouseUp(qint16 Button, qint16 Shift, float X, float Y);
    // Tells a window designer that the design needs saving.
    void propertyChanged(const QString &propertyName);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void RefreshCaption();
    void drawCaption(QPainter &painter, const QPointF &baseline);
    const QTextLayout *captionLayout(const QString &text, Qt::LayoutDirection direction);
    void forgetLayouts();
    QColor surfaceColor(std::uint32_t ole) const;
    void fitFontToHeight();
    void applyBorderStyle(qint16 style);
    void applyInterval(qint32 interval);
    void resizeSurface();
    QFont ambientFont() const;
    double widthTwips(const QString &text) const;
    double surfaceAscent() const;
    void refreshMeasures() const;
    double twipsX(double pixels) const;
    double twipsY(double pixels) const;
    void raiseMouse(void (Scroller::*event)(qint16, qint16, float, float), QMouseEvent *mouse, bool heldButtons);

    QTimer *Timer1 = nullptr;
    QImage m_surface;
    std::unique_ptr<QPainter> m_surfacePainter; // on m_surface, so ended before it goes
    QFont m_painterFont; // the font last given to it
    bool m_painterFontSet = false;
    std::uint32_t m_backColor = kDefaultBackColor;
    std::uint32_t m_foreColor = kDefaultForeColor;
    QFont m_font;
    qint16 m_borderStyle = 0;
    qint32 m_interval = kDefaultInterval;
    QString m_caption;
    bool m_clickArmed = false;

    // What the scroll step measured with m_measuredFont.
    mutable std::shared_ptr<QFontMetricsF> m_measures;
    mutable QFont m_measuredFont;
    mutable int m_measuredDpi = 0;
    mutable QHash<QString, double> m_widths; // single characters, in twips
    mutable double m_ascent = -1;

    // The caption's texts as laid out on the surface, each once, for the
    // font, resolution and direction they were laid out in. A text that
    // cannot be drawn from its layout exactly as drawText() draws it is
    // kept as null.
    QHash<QString, std::shared_ptr<const QTextLayout>> m_layouts;
    QFont m_layoutFont;
    QPoint m_layoutDpi;
    Qt::LayoutDirection m_layoutDirection = Qt::LeftToRight;
    int m_laidOutCharacters = 0;

    QString ScrollText;
    int ScrollPosition = 1; // counts in int: the padding is capped at 16-bit lengths
    double LastHeight = 0;
};

} // namespace sq
