// SPDX-License-Identifier: MIT
#include "frmSplash.h"
#include "PropertyBag.h"
#include "Scroller.h"
#include "platform/DesignedLook.h"
#include "platform/DesktopWindow.h"
#include "platform/FontRelease.h"
#include "platform/OleColor.h"
#include "platform/Platform.h"
#include "shell/ProgramIcons.h"
#include "shell/Shell.h"
#include "starquill/Version.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <utility>

namespace sq {

const char *const frmSplash::kCreditLine = "By the Starquill developers";

namespace {

// Present whenever the program's icons were compiled in.
const QString kProgramIconProbe = QStringLiteral(":/icons/starquill-16.png");
const QString kLogoPicture = QStringLiteral(":/icons/starquill-logo.png");
const QString kDesignFile = QStringLiteral(":/splash/frmSplash.design");

constexpr int kWidth = 500;
constexpr int kHeight = 276;
constexpr int kFrameMargin = 6; // between the window's edge and Frame1
constexpr int kInset = 16; // between Frame1's edge and its controls
constexpr int kLogoSize = 120;
constexpr int kSplashIconLargest = 64;
constexpr int kMarqueeWidth = 160;
constexpr int kMarqueeHeight = 28;

const QColor kLightGrey = toQColor(kWindowGrey);

// The etched and raised edges of a classic dialog, drawn from a grey scale.
QPalette dialogPalette(const QPalette &base)
{
    QPalette p = base;
    p.setColor(QPalette::Window, kLightGrey);
    p.setColor(QPalette::Base, kLightGrey);
    p.setColor(QPalette::Button, kLightGrey);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, kLightGrey);
    p.setColor(QPalette::Mid, QColor(160, 160, 160));
    p.setColor(QPalette::Dark, QColor(128, 128, 128));
    p.setColor(QPalette::Shadow, QColor(64, 64, 64));
    p.setColor(QPalette::WindowText, Qt::black);
    return p;
}

// Keys that type a character, as a key preview sees them: Enter, Esc,
// Space, letters, digits, Backspace, and Ctrl chords, which type control
// characters (Ctrl+M a carriage return, Ctrl+H a backspace, Ctrl+A the
// character 1). Arrows, function keys, modifiers alone, Delete and chords
// with Alt type nothing.
bool typesCharacter(const QKeyEvent *key)
{
    if (key->modifiers() & Qt::AltModifier)
        return false;
    // Not every platform puts the control character into the event's text.
    if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_At && key->key() <= Qt::Key_Underscore)
        return true;
    const QString text = key->text();
    return !text.isEmpty() && key->key() != Qt::Key_Delete && text.at(0) != QChar(0x7f);
}

} // namespace

QString splashVersionLine(int major, int minor, int revision)
{
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

frmSplash::frmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    keepOffTaskBar(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Starquill"));
    // No title bar and no taskbar entry show it: the large drawings, which
    // would be read and handed to the desktop before the splash could show,
    // are left out.
    setWindowIcon(QFile::exists(kProgramIconProbe) ? pngIcon(QStringLiteral("starquill"), kSplashIconLargest)
                                                   : QApplication::windowIcon());
    setPalette(dialogPalette(palette()));
    setAutoFillBackground(true);
    setFont(designedFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kWidth, kHeight);

    buildControls();
    loadDesign();
    load();
    placeControls();

    // Key preview: every key reaches the window first, whatever has the focus.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Form1 comes as the splash goes, once its controls and their faces are
// let go, so that the two are never built at once.
frmSplash::~frmSplash()
{
    if (!m_handedOver || QCoreApplication::closingDown())
        return;
    delete Frame1;
    releaseUnusedFonts();
    showForm1();
}

void frmSplash::buildControls()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken); // etched, as a frame without a caption
    setBackgroundColor(Frame1, kLightGrey);

    auto label = [this](const char *name, const QString &caption, const QFont &font, Qt::Alignment align) {
        auto *l = new QLabel(caption, Frame1);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        l->setFont(font);
        l->setAlignment(align | Qt::AlignVCenter);
        setBackgroundColor(l, kLightGrey);
        return l;
    };
    const QString arial = QStringLiteral("Arial");
    lblCompanyProduct = label("lblCompanyProduct", QStringLiteral("STARQUILL"),
                              designedFont(QStringLiteral("Times New Roman"), 24, true, true), Qt::AlignLeft);
    QPalette red = lblCompanyProduct->palette();
    red.setColor(QPalette::WindowText, toQColor(oleRgb(255, 0, 0)));
    lblCompanyProduct->setPalette(red);
    lblCompany
        = label("lblCompany", QStringLiteral("Freeware"), designedFont(arial, 14.25, false, true), Qt::AlignLeft);
    lblName = label("lblName", QString(), designedFont(arial, 14.25, false), Qt::AlignLeft);
    lblPlatform
        = label("lblPlatform", QStringLiteral("Windows 95/98/NT"), designedFont(arial, 15.75, true), Qt::AlignRight);
    lblVersion = label("lblVersion", QStringLiteral("Version 3.0.0"), designedFont(arial, 12, true), Qt::AlignRight);
    lblWarning = label("lblWarning", QStringLiteral("1998"), designedFont(arial, 12, true), Qt::AlignLeft);

    imgLogo = new QLabel(Frame1);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setAccessibleName(QStringLiteral("Starquill logo"));
    imgLogo->setScaledContents(true); // stretched to fill its box
    setBackgroundColor(imgLogo, kLightGrey);
    // Drawn at the logo's own size (and twice it), so nothing is scaled
    // while the splash is built; the icon stands in without that drawing.
    QImage logo = readPicture(kLogoPicture, devicePixelRatioF());
    if (!logo.isNull() && logo.deviceIndependentSize().toSize() == QSize(kLogoSize, kLogoSize))
        imgLogo->setPixmap(QPixmap::fromImage(std::move(logo)));
    else
        imgLogo->setPixmap(windowIcon().pixmap(QSize(kLogoSize, kLogoSize), devicePixelRatioF()));

    Scroller1 = new Scroller(Frame1);
    Scroller1->setObjectName(QStringLiteral("Scroller1"));
    connect(Scroller1, &Scroller::Click, this, &frmSplash::handOver);
}

// The marquee's saved settings come with the window's design.
void frmSplash::loadDesign()
{
    QFile file(kDesignFile);
    PropertyBag settings;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        settings = parseDesign(QString::fromUtf8(file.readAll())).value(QStringLiteral("Scroller1"));
    Scroller1->ReadProperties(settings);
    Scroller1->setAccessibleName(Scroller1->Caption());
}

void frmSplash::load()
{
    platform().playCue(QStringLiteral("\\startups"));
    lblVersion->setText(splashVersionLine(version::kMajor, version::kMinor, version::kRevision));
    lblName->setText(QString::fromUtf8(kCreditLine));
}

void frmSplash::placeControls()
{
    Frame1->setGeometry(kFrameMargin, kFrameMargin, width() - 2 * kFrameMargin, height() - 2 * kFrameMargin);
    const int right = Frame1->width() - kInset;
    const int bottom = Frame1->height() - kInset + 4;

    for (QLabel *l : {lblCompanyProduct, lblCompany, lblName, lblPlatform, lblVersion, lblWarning})
        l->adjustSize(); // each label sizes itself to its text

    lblCompanyProduct->move(right - lblCompanyProduct->width(), 8);

    const int top = lblCompanyProduct->geometry().bottom() + 6;
    imgLogo->setGeometry(kInset + (kMarqueeWidth - kLogoSize) / 2, top, kLogoSize, kLogoSize);
    Scroller1->setGeometry(kInset, imgLogo->geometry().bottom() + 10, kMarqueeWidth, kMarqueeHeight);

    const int column = kInset + kMarqueeWidth + 28;
    lblCompany->move(column, top + 8);
    lblName->move(column, lblCompany->geometry().bottom() + 2);

    lblWarning->move(right - lblWarning->width(), bottom - lblWarning->height());
    lblVersion->move(right - lblVersion->width(), lblWarning->y() - lblVersion->height() - 2);
    lblPlatform->move(right - lblPlatform->width(), lblVersion->y() - lblPlatform->height());
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && typesCharacter(static_cast<QKeyEvent *>(event))) {
        handOver();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Clicks on the frame, the logo and the labels arrive here (none of them
// takes the mouse); the marquee raises its own Click.
void frmSplash::mousePressEvent(QMouseEvent *event)
{
    m_pressedOn = controlAt(event->position().toPoint());
    event->accept();
}

void frmSplash::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget *pressedOn = m_pressedOn;
    m_pressedOn = nullptr;
    event->accept();
    if (pressedOn && controlAt(event->position().toPoint()) == pressedOn)
        handOver();
}

QWidget *frmSplash::controlAt(const QPoint &pos)
{
    if (!rect().contains(pos))
        return nullptr;
    QWidget *child = childAt(pos);
    return child ? child : this;
}

void frmSplash::handOver()
{
    if (m_handedOver)
        return;
    m_handedOver = true;
    close(); // and deleted: Form1 shows then
}

void frmSplash::closeEvent(QCloseEvent *event)
{
    // Closed by the desktop (Alt+F4) rather than by a click, a key or the
    // closing cascade: still hand over, or the program would run on with
    // no window at all.
    if (event->spontaneous())
        m_handedOver = true;
    QWidget::closeEvent(event);
}

void frmSplash::showForm1()
{
    if (QWidget *form1 = Shell::instance().existing(WindowId::Form1)) {
        form1->show();
        form1->raise();
        form1->activateWindow();
    }
}

void frmSplash::paintEvent(QPaintEvent *)
{
    // A fixed dialog border: light outside top-left, dark outside bottom-right.
    QPainter p(this);
    const QRect r = rect();
    const QPalette &pal = palette();
    p.setPen(pal.color(QPalette::Midlight));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const QRect inner = r.adjusted(1, 1, -1, -1);
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(inner.topLeft(), inner.topRight());
    p.drawLine(inner.topLeft(), inner.bottomLeft());
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(inner.bottomLeft(), inner.bottomRight());
    p.drawLine(inner.topRight(), inner.bottomRight());
}

} // namespace sq
