// SPDX-License-Identifier: MIT
#include "PictureWindows.h"
#include "platform/DesignedLook.h"
#include "platform/OleColor.h"
#include "shell/ProgramIcons.h"
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace sq {

namespace {
// Builds two windows that each show a bundled drawing, one with a caption above it. Both
// constructors get their picture from the helper here, which puts a pixmap from programPicture
// into a centred label and gives it an accessible name, since a screen reader cannot read the
// drawing itself. The labels belong to their window as Qt children. WA_DeleteOnClose destroys a
// window once it closes, so it has to be created with new, and a plain pointer to it is dead after
// that.
QLabel *picture(QWidget *parent, const QString &resource, const QString &accessibleName)
{
    auto *image = new QLabel(parent);
    image->setObjectName(QStringLiteral("Image1"));
    // Its doubled drawing on a screen of twice the pixels.
    image->setPixmap(programPicture(resource, parent->devicePixelRatioF()));
    image->setAlignment(Qt::AlignCenter);
    image->setAccessibleName(accessibleName);
    return image;
}
} // namespace

frmMoon::frmMoon()
{
    setObjectName(QStringLiteral("frmMoon"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Moon Comparison"));
    setWindowIcon(programIcon(QStringLiteral("moon")));
    setBorder(this, Border::Sizable, /*minimizeButton*/ true);
    setBackgroundColor(this, toQColor(kWindowGrey));

    Label1 = new QLabel(QStringLiteral("   The Moon fills 31 minutes,  5.2 seconds or  just over one half degree of "
                                       "sky. This makes it  an easy to use tool for estimating True Field of View."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setMargin(4);
    Label1->setFont(designedFont(QStringLiteral("Times New Roman"), 11.25, true));
    setBackgroundColor(Label1, toQColor(oleRgb(0, 192, 0)));

    Image1 = picture(this, QStringLiteral(":/pictures/moon.png"),
                     QStringLiteral("The full Moon above scales of half a degree and 31 minutes 5.2 seconds"));
    Image1->setMinimumSize(262, 324);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    // The stretch of 1 gives extra height to the picture, while the caption keeps the height its
    // text needs.
    layout->addWidget(Image1, 1);
    // Fixed before sizeHint() is asked, because the height of a word-wrapped label depends on its
    // width. At 282 pixels it is 20 wider than the picture's minimum.
    Label1->setFixedWidth(262 + 20);
    resize(sizeHint());
}

frmTeletypes::frmTeletypes()
{
    setObjectName(QStringLiteral("frmTeletypes"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Common Telescope Types"));
    setWindowIcon(programIcon(QStringLiteral("teletypes")));
    setBorder(this, Border::FixedSingle, /*minimizeButton*/ false);
    Image1 = picture(this, QStringLiteral(":/pictures/teletypes.png"),
                     QStringLiteral("Diagram of refractor, Schmidt-Cassegrain, Newtonian reflector and "
                                    "Maksutov-Cassegrain telescopes"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    // With no margins the label covers the full 635 x 430; the drawing is centred in it at its own
    // size, not stretched.
    setFixedSize(635, 430);
}

} // namespace sq
