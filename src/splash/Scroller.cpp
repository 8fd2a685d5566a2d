// SPDX-License-Identifier: MIT
#include "Scroller.h"
#include "MarqueeMath.h"
#include "PropertyBag.h"
#include "platform/OleColor.h"
#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>

namespace sq {

namespace {

constexpr std::uint32_t kNewBackColor = 0x00FFFF00u; // cyan
constexpr std::uint32_t kNewForeColor = 0x00000000u; // black

// The layouts kept, counted in characters: a whole rotation of the
// splash's caption is about a thousand; a very long caption draws its
// further texts afresh instead.
constexpr int kLaidOutCharactersKept = 4096;

// Characters that drawText() shows on its one line but a layout would
// break, tabulate or lay out apart from the rest.
bool laysOutAsOneRun(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c == QChar::ObjectReplacementCharacter)
            return false;
    return true;
}

// Mouse buttons and keys as the host's events count them.
qint16 buttonMask(Qt::MouseButtons buttons)
{
    qint16 mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= 1;
    if (buttons & Qt::RightButton)
        mask |= 2;
    if (buttons & Qt::MiddleButton)
        mask |= 4;
    return mask;
}

qint16 shiftMask(Qt::KeyboardModifiers modifiers)
{
    qint16 mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= 1;
    if (modifiers & Qt::ControlModifier)
        mask |= 2;
    if (modifiers & Qt::AltModifier)
        mask |= 4;
    return mask;
}

} // namespace

Scroller::Scroller(QWidget *parent) : QWidget(parent), Timer1(new QTimer(this))
{
    m_font = ambientFont();
    setMouseTracking(true); // MouseMove is raised with no button held too
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(Timer1, &QTimer::timeout, this, &Scroller::Timer1_Timer);
    Timer1->start(m_interval);
}

Scroller::~Scroller() = default;

void Scroller::setBackColor(std::uint32_t New_BackColor)
{
    m_backColor = New_BackColor;
    RefreshCaption();
    emit propertyChanged(QStringLiteral("BackColor"));
}

void Scroller::setForeColor(std::uint32_t New_ForeColor)
{
    m_foreColor = New_ForeColor;
    RefreshCaption();
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void Scroller::setEnabled(bool New_Enabled)
{
    QWidget::setEnabled(New_Enabled);
    RefreshCaption();
    emit propertyChanged(QStringLiteral("Enabled"));
}

void Scroller::setFont(const QFont &New_Font)
{
    m_font = New_Font; // shows at the next step or resize
    emit propertyChanged(QStringLiteral("Font"));
}

void Scroller::setBorderStyle(qint16 New_BorderStyle)
{
    if (New_BorderStyle != 0 && New_BorderStyle != 1)
        return;
    applyBorderStyle(New_BorderStyle);
    RefreshCaption();
    emit propertyChanged(QStringLiteral("BorderStyle"));
}

void Scroller::setInterval(qint32 New_Interval)
{
    applyInterval(New_Interval);
    emit propertyChanged(QStringLiteral("Interval"));
}

void Scroller::setCaption(const QString &New_Caption)
{
    m_caption = New_Caption;
    RefreshCaption();
    emit propertyChanged(QStringLiteral("Caption"));
}

void Scroller::Refresh()
{
    repaint();
}

void Scroller::InitProperties()
{
    setBackColor(kNewBackColor);
    setForeColor(kNewForeColor);
    m_caption = QString::fromLatin1(kDefaultCaption);
    setFont(ambientFont());
}

void Scroller::ReadProperties(const PropertyBag &PropBag)
{
    m_backColor = PropBag.readProperty(QStringLiteral("BackColor"), kDefaultBackColor).toUInt();
    m_foreColor = PropBag.readProperty(QStringLiteral("ForeColor"), kDefaultForeColor).toUInt();
    QWidget::setEnabled(PropBag.readProperty(QStringLiteral("Enabled"), true).toBool());
    setFont(PropBag.readProperty(QStringLiteral("Font"), ambientFont()).value<QFont>());
    const qint16 border
        = PropBag.readProperty(QStringLiteral("BorderStyle"), QVariant::fromValue<qint16>(0)).value<qint16>();
    applyBorderStyle(border == 1 ? 1 : 0);
    applyInterval(PropBag.readProperty(QStringLiteral("Interval"), kDefaultInterval).toInt());
    // First drawn by the resize that follows.
    m_caption = PropBag.readProperty(QStringLiteral("Caption"), QString::fromLatin1(kDefaultCaption)).toString();
}

void Scroller::WriteProperties(PropertyBag &PropBag) const
{
    PropBag.writeProperty(QStringLiteral("BackColor"), m_backColor, kDefaultBackColor);
    PropBag.writeProperty(QStringLiteral("ForeColor"), m_foreColor, kDefaultForeColor);
    PropBag.writeProperty(QStringLiteral("Enabled"), Enabled(), true);
    PropBag.writeProperty(QStringLiteral("Font"), m_font, ambientFont());
    PropBag.writeProperty(QStringLiteral("BorderStyle"), QVariant::fromValue(m_borderStyle),
                          QVariant::fromValue<qint16>(0));
    PropBag.writeProperty(QStringLiteral("Interval"), m_interval, kDefaultInterval);
    PropBag.writeProperty(QStringLiteral("Caption"), m_caption, QString::fromLatin1(kDefaultCaption));
}

void Scroller::Timer1_Timer()
{
    if (!userMode())
        return;
    const auto width = [this](const QString &text) { return widthTwips(text); };
    if (ScrollText.isEmpty()) {
        ScrollText = marquee::padCaption(m_caption, 2 * twipsX(this->width()), width);
        ScrollPosition = 1;
    }
    if (ScrollText.isEmpty())
        return; // an empty caption on a control of no width: nothing moves
    const QString current = marquee::characterAt(ScrollText, ScrollPosition);
    const int advance = marquee::stepAdvance(width(QStringLiteral("W")), width(current));
    ScrollPosition = marquee::nextScrollPosition(ScrollText, ScrollPosition, advance);
    m_caption = marquee::rotatedCaption(ScrollText, ScrollPosition);
    RefreshCaption();
}

void Scroller::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_borderStyle == 1) {
        painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!m_surface.isNull())
        painter.drawImage(contentsRect().topLeft(), m_surface);
}

void Scroller::resizeEvent(QResizeEvent *)
{
    resizeSurface();
    fitFontToHeight();
    RefreshCaption();
}

// The splash hides before Form1 is built: what a step kept to draw faster
// is not carried into that.
void Scroller::hideEvent(QHideEvent *)
{
    forgetLayouts();
}

void Scroller::mousePressEvent(QMouseEvent *event)
{
    m_clickArmed = true;
    raiseMouse(&Scroller::MouseDown, event, false);
}

void Scroller::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_clickArmed && rect().contains(event->position().toPoint());
    m_clickArmed = false;
    QPointer<Scroller> alive(this);
    raiseMouse(&Scroller::MouseUp, event, false);
    if (click && alive)
        emit Click();
}

void Scroller::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is the double click alone; its
    // release is a MouseUp without a Click.
    m_clickArmed = false;
    event->accept();
    emit DblClick();
}

void Scroller::mouseMoveEvent(QMouseEvent *event)
{
    raiseMouse(&Scroller::MouseMove, event, true);
}

void Scroller::raiseMouse(void (Scroller::*signal)(qint16, qint16, float, float), QMouseEvent *mouse, bool heldButtons)
{
    mouse->accept();
    const QPointF onSurface = mouse->position() - QPointF(contentsRect().topLeft());
    const qint16 button = buttonMask(heldButtons ? mouse->buttons() : Qt::MouseButtons(mouse->button()));
    emit(this->*signal)(button, shiftMask(mouse->modifiers()), float(twipsX(onSurface.x())),
                        float(twipsY(onSurface.y())));
}

bool Scroller::userMode() const
{
    const QVariant running = window()->property(kUserModeProperty);
    return !running.isValid() || running.toBool();
}

QColor Scroller::surfaceColor(std::uint32_t ole) const
{
    // A fixed colour needs no palette (a copy of it, ten times a second).
    if (!(ole & kSystemColorBit))
        return toQColor(ole, palette());
    // The surface keeps its colours while disabled: system colours come
    // from the active group, not the greyed one.
    QPalette active = palette();
    active.setCurrentColorGroup(QPalette::Active);
    return toQColor(ole, active);
}

void Scroller::RefreshCaption()
{
    if (m_surface.isNull())
        return;
    m_surface.fill(surfaceColor(m_backColor));
    // The painter stays open on the surface between steps: beginning one on
    // every tick cost half as much as drawing the caption.
    if (!m_surfacePainter)
        m_surfacePainter = std::make_unique<QPainter>(&m_surface);
    QPainter &painter = *m_surfacePainter;
    if (m_painterFont != m_font || !m_painterFontSet) {
        painter.setFont(m_font);
        m_painterFont = m_font;
        m_painterFontSet = true;
    }
    painter.setPen(surfaceColor(m_foreColor));
    // One line whose top is at the surface's top-left corner.
    drawCaption(painter, QPointF(0, surfaceAscent()));
    update();
}

// The same pixels as painter.drawText(baseline, m_caption). A step draws
// the same few rotations of the padded text over and over, and shaping the
// text again on every tick was most of what a step cost: each text is
// shaped once, and its layout draws the same glyphs at the same places.
void Scroller::drawCaption(QPainter &painter, const QPointF &baseline)
{
    if (const QTextLayout *layout = captionLayout(m_caption, painter.layoutDirection()))
        layout->draw(&painter, baseline - QPointF(0, layout->lineAt(0).ascent()));
    else
        painter.drawText(baseline, m_caption);
}

const QTextLayout *Scroller::captionLayout(const QString &text, Qt::LayoutDirection direction)
{
    // A layout aligns a line set right to left in its own way, and places
    // the lines of an underline or strike-out in its own way on a scaled
    // screen; such captions draw afresh. (A painter on an image takes its
    // direction from the text.)
    if (text.isEmpty() || direction == Qt::RightToLeft || m_font.underline() || m_font.overline() || m_font.strikeOut())
        return nullptr;
    const QPoint dpi(m_surface.logicalDpiX(), m_surface.logicalDpiY());
    if (m_layoutFont != m_font || m_layoutDpi != dpi || m_layoutDirection != direction) {
        forgetLayouts();
        m_layoutFont = m_font;
        m_layoutDpi = dpi;
        m_layoutDirection = direction;
    }
    const auto known = m_layouts.constFind(text);
    if (known != m_layouts.constEnd())
        return known->get();
    if (m_laidOutCharacters + text.size() > kLaidOutCharactersKept)
        return nullptr;
    std::shared_ptr<QTextLayout> layout;
    if (laysOutAsOneRun(text)) {
        layout = std::make_shared<QTextLayout>(text, m_font, &m_surface);
        QTextOption option;
        option.setTextDirection(direction);
        option.setWrapMode(QTextOption::NoWrap);
        layout->setTextOption(option);
        layout->setCacheEnabled(true); // keeps the shaped glyphs
        layout->beginLayout();
        QTextLine line = layout->createLine();
        // A line of unbounded width, drawn from the left edge.
        if (line.isValid())
            line.setNumColumns(int(text.size()));
        const bool whole = line.isValid() && line.textLength() == text.size() && !layout->createLine().isValid();
        layout->endLayout();
        if (!whole)
            layout.reset();
    }
    m_laidOutCharacters += int(text.size());
    m_layouts.insert(text, layout);
    return layout.get();
}

void Scroller::forgetLayouts()
{
    m_layouts.clear();
    m_laidOutCharacters = 0;
}

void Scroller::fitFontToHeight()
{
    const double height = twipsY(this->height());
    double points = m_font.pointSizeF();
    if (points <= 0)
        points = m_font.pixelSize() * 72.0 / logicalDpiY();
    // The height of "A" is the height of a line in that font, as the
    // platform realises the size.
    const auto letterHeight = [this](double size) {
        QFont font = m_font;
        font.setPointSizeF(size);
        return twipsY(QFontMetricsF(font, this).height());
    };
    points = marquee::fitFontSize(points, LastHeight, height, letterHeight);
    m_font.setPointSizeF(points);
    LastHeight = height;
}

void Scroller::applyBorderStyle(qint16 style)
{
    m_borderStyle = style;
    const int margin = style == 1 ? 1 : 0;
    setContentsMargins(margin, margin, margin, margin);
    resizeSurface();
    update();
}

void Scroller::applyInterval(qint32 interval)
{
    m_interval = qMax(0, interval);
    if (m_interval == 0)
        Timer1->stop();
    else
        Timer1->start(m_interval);
}

void Scroller::resizeSurface()
{
    const qreal ratio = devicePixelRatioF();
    const QSize size = contentsRect().size().expandedTo(QSize(0, 0));
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (!m_surface.isNull() && m_surface.size() == pixels)
        return;
    QImage surface(pixels, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    // Fonts on the surface scale as on the widget itself.
    surface.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    surface.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    forgetLayouts(); // laid out for the old surface
    if (!surface.isNull()) {
        surface.fill(surfaceColor(m_backColor));
        if (!m_surface.isNull()) {
            QPainter keep(&surface);
            keep.drawImage(QPointF(0, 0), m_surface);
        }
    }
    m_surfacePainter.reset();
    m_painterFontSet = false;
    m_surface = surface;
}

QFont Scroller::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

// The step runs ten times a second while the splash waits: what it
// measures is kept for as long as the font and the screen stay the same,
// instead of resolving the font again on every tick.
void Scroller::refreshMeasures() const
{
    if (m_measuredFont == m_font && m_measuredDpi == logicalDpiX() && m_measures)
        return;
    m_measures = std::make_shared<QFontMetricsF>(m_font, this);
    m_measuredFont = m_font;
    m_measuredDpi = logicalDpiX();
    m_widths.clear();
    m_ascent = -1;
}

double Scroller::widthTwips(const QString &text) const
{
    refreshMeasures();
    if (text.size() > 1)
        return twipsX(m_measures->horizontalAdvance(text));
    const auto known = m_widths.constFind(text);
    if (known != m_widths.constEnd())
        return *known;
    const double width = twipsX(m_measures->horizontalAdvance(text));
    m_widths.insert(text, width);
    return width;
}

double Scroller::surfaceAscent() const
{
    refreshMeasures();
    if (m_ascent < 0)
        m_ascent = QFontMetricsF(m_font, &m_surface).ascent();
    return m_ascent;
}

double Scroller::twipsX(double pixels) const
{
    return marquee::pixelsToTwips(pixels, logicalDpiX());
}

double Scroller::twipsY(double pixels) const
{
    return marquee::pixelsToTwips(pixels, logicalDpiY());
}

} // namespace sq
