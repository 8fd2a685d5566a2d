// SPDX-License-Identifier: MIT
#include "frmAbout.h"
#include "AboutInfo.h"
#include "platform/Announcement.h"
#include "platform/DesignedLook.h"
#include "platform/DesktopWindow.h"
#include "platform/OleColor.h"
#include "platform/Platform.h"
#include "platform/UnspokenLabel.h"
#include "starquill/Version.h"
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cstdint>

namespace sq {

namespace {

// Builds a fixed-size About box, fills it with version and registered-user text and can start the
// system information program. The constructor creates and places the controls with placeholder
// captions, then load() puts in the real text and decides whether the second button is usable.
// Registry, file, program and sound access goes through platform(). The labels are also the source
// of the spoken text, so spokenText() and userLines() give sensible results only once the labels
// are filled. SysInfoPath, set by load(), is what cmdAction_Click() later starts.
const QString kVersionKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
const QString kMsInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSInfo");
const QString kMsInfoLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

constexpr int kWidth = 420;
constexpr int kMargin = 12;
constexpr int kTextLeft = 64;
constexpr int kIconSize = 32;

QFont msSansSerif(double points, bool bold, bool italic = false)
{
    return designedFont(QStringLiteral("MS Sans Serif"), points, bold, italic);
}

// Works on a copy of the widget's palette, so its other colour roles stay as they are.
void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

// Heights follow the fonts actually found, so a wider fallback face is not cut.
int linesHigh(const QWidget *widget, int lines)
{
    // Uses the widget's own font, so that must be set before the height is asked for.
    return lines * QFontMetrics(widget->font()).lineSpacing() + 2;
}

} // namespace

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Closing destroys the dialog, so it has to be created with new and not used by its creator
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setBorder(this, Border::FixedDialog, /*minimizeButton*/ false);
    // Comes before buildControls(), which passes font() to the user labels and measures with it.
    setFont(msSansSerif(8.25, false));
    setBackgroundColor(this, toQColor(kWindowGrey));
    setWindowTitle(QStringLiteral("About Project1"));

    buildControls();
    // Needs the labels and buttons that buildControls() has just created.
    load();
}

void frmAbout::buildControls()
{
    // Passing false for `spoken` is for labels whose words are read out through another label. The
    // dialog is the parent and deletes them all.
    auto makeLabel = [this](const char *name, const QString &caption, const QFont &font, bool spoken = true) {
        auto *label = spoken ? new QLabel(caption, this) : new UnspokenLabel(caption, this);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText); // registry text is never markup
        label->setFont(font);
        return label;
    };

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setAccessibleName(QStringLiteral("Program icon"));
    picIcon->setGeometry(16, 16, kIconSize, kIconSize);

    const int textWidth = kWidth - kTextLeft - kMargin;
    const QString title = QStringLiteral("Application Title");
    lblTitle[0] = makeLabel("lblTitle_0", title, msSansSerif(18, true, true));
    // The shadow is only drawn: the title is read once.
    lblTitle[1] = makeLabel("lblTitle_1", title, msSansSerif(18, true), false);
    setTextColor(lblTitle[0], toQColor(SysColor::WindowText, palette()));
    setTextColor(lblTitle[1], toQColor(SysColor::ThreeDLight, palette()));
    // Running top edge: each block starts a gap below the one before, so taller fonts push
    // everything down. A title 30 high at 10 has its bottom at 39, and the version starts at 45.
    int y = 10;
    lblTitle[0]->setGeometry(kTextLeft, y, textWidth, linesHigh(lblTitle[0], 1));
    // The etched look: the light copy one pixel right and down, underneath.
    lblTitle[1]->setGeometry(lblTitle[0]->geometry().translated(1, 1));
    lblTitle[1]->stackUnder(lblTitle[0]);
    y = lblTitle[0]->geometry().bottom() + 6;

    lblVersion = makeLabel("lblVersion", QStringLiteral("Version"), msSansSerif(8.25, true));
    lblVersion->setGeometry(kTextLeft, y, textWidth, linesHigh(lblVersion, 1));
    y = lblVersion->geometry().bottom() + 8;

    lblDescription
        = makeLabel("lblDescription", QStringLiteral("Descriptive text and comments"), msSansSerif(12, true));
    lblDescription->setGeometry(kTextLeft, y, textWidth, linesHigh(lblDescription, 1));
    y = lblDescription->geometry().bottom() + 14;

    lblLicense = makeLabel("lblLicense", QStringLiteral("License Information"), msSansSerif(8.25, true));
    lblLicense->setGeometry(kTextLeft, y, textWidth, linesHigh(lblLicense, 1));
    y = lblLicense->geometry().bottom() + 6;

    // The captions are read with their values, in lblUserInfo's name.
    lblUserLabels = makeLabel("lblUserLabels", QStringLiteral("User:"), font(), false);
    // Both user labels share font, top and alignment so that each caption stands level with its
    // value.
    lblUserLabels->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Measured with the longer caption, which load() puts in later.
    const int labelsWidth = QFontMetrics(font()).horizontalAdvance(QStringLiteral("Company:")) + 8;
    lblUserLabels->setGeometry(kTextLeft, y, labelsWidth, linesHigh(lblUserLabels, 2));

    lblUserInfo = makeLabel("lblUserInfo", QStringLiteral("User information"), font());
    lblUserInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int infoLeft = kTextLeft + labelsWidth + 4;
    lblUserInfo->setGeometry(infoLeft, y, kWidth - infoLeft - kMargin, linesHigh(lblUserInfo, 2));
    y = lblUserInfo->geometry().bottom() + 14;

    const struct {
        const char *name;
        std::uint32_t color;
        int dy;
    } lines[] = {
        {"Line1_0", SysColor::ThreeDHighlight, 1}, {"Line1_1", SysColor::ButtonShadow, 0}, // the 3D shadow
    };
    for (int i = 0; i < 2; ++i) {
        Line1[i] = new QFrame(this);
        Line1[i]->setObjectName(QLatin1String(lines[i].name));
        Line1[i]->setFrameShape(QFrame::NoFrame);
        setBackgroundColor(Line1[i], toQColor(lines[i].color, palette()));
        Line1[i]->setGeometry(8, y + lines[i].dy, kWidth - 16, 1);
    }
    // The two one-pixel lines and a gap of 10.
    y += 2 + 10;

    // OK first, so that it holds the focus when the box opens.
    cmdAction[0] = new QPushButton(QStringLiteral("OK"), this);
    cmdAction[1] = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdAction[0]->setObjectName(QStringLiteral("cmdAction_0"));
    cmdAction[1]->setObjectName(QStringLiteral("cmdAction_1"));
    cmdAction[0]->setDefault(true);
    // Stays off until load() has found the program.
    cmdAction[1]->setEnabled(false);
    // The fixed sizes are minimums; a larger font widens the buttons through their size hints.
    const int buttonHeight = std::max(28, cmdAction[1]->sizeHint().height());
    const int infoWidth = std::max(112, cmdAction[1]->sizeHint().width());
    const int okWidth = std::max(96, cmdAction[0]->sizeHint().width());
    // Placed from the right edge: at the minimum widths this button starts at 420 - 12 - 112 = 296
    // and OK at 296 - 8 - 96 = 192.
    cmdAction[1]->setGeometry(kWidth - kMargin - infoWidth, y, infoWidth, buttonHeight);
    cmdAction[0]->setGeometry(cmdAction[1]->x() - 8 - okWidth, y, okWidth, buttonHeight);
    // The index is captured by value, because the loop variable is gone by the time a button is
    // clicked.
    for (int i = 0; i < 2; ++i)
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    y += buttonHeight + kMargin;

    // Only now is the height known, as it depends on the fonts.
    setFixedSize(kWidth, y);
}

void frmAbout::centreOnScreen()
{
    // Without a screen the window keeps its position.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    placeCentred(this, screen->availableGeometry());
}

void frmAbout::showEvent(QShowEvent *event)
{
    // Only the first showing centres the box, so one shown again stays where the user moved it.
    // The announcement below is repeated each time.
    if (!m_centred) {
        m_centred = true;
        centreOnScreen();
    }
    QDialog::showEvent(event);
    // Orca reads a dialog's title and its focused button only.
    announce(spokenText());
}

// Takes only one of the two title copies, and leaves out a caption that has no value.
QString frmAbout::spokenText() const
{
    return QStringList{lblTitle[0]->text(), lblVersion->text(), lblDescription->text(), lblLicense->text(),
                       userLines(false)}
        .join(QStringLiteral(". "));
}

// Pairs the lines of both labels by index. With only the value "Ann", false gives "User: Ann" and
// true gives "User: Ann. Company:"; value(i) yields an empty string past the end of the shorter
// list.
QString frmAbout::userLines(bool captionsWithoutValue) const
{
    const QStringList captions = lblUserLabels->text().split(QStringLiteral("\r\n"));
    const QStringList values = lblUserInfo->text().split(QStringLiteral("\r\n"));
    QStringList lines;
    for (int i = 0; i < std::max(values.size(), captionsWithoutValue ? captions.size() : 0); ++i)
        lines << (captions.value(i) + QLatin1Char(' ') + values.value(i)).trimmed();
    return lines.join(QStringLiteral(". "));
}

void frmAbout::load()
{
    const QString title = QString::fromLatin1(about::kApplicationTitle);
    setWindowIcon(QIcon());
    setWindowTitle(QStringLiteral("About ") + title);
    lblTitle[0]->setText(title);
    lblTitle[1]->setText(title);
    lblVersion->setText(about::versionLine(version::kMajor, version::kMinor, version::kRevision));
    lblDescription->setText(QString::fromLatin1(about::kComments));
    // The line break must be the one userLines() splits on.
    lblUserLabels->setText(QStringLiteral("User:\r\nCompany:"));

    Platform &p = platform();
    const QString owner = p.readRegistryString(kVersionKey, QStringLiteral("RegisteredOwner"));
    // The substitute keeps the first line filled, so an organisation still lands beside
    // "Company:".
    QString userInfo = owner.isEmpty() ? QStringLiteral("No user name available") : owner;
    const QString organisation = p.readRegistryString(kVersionKey, QStringLiteral("RegisteredOrganization"));
    if (!organisation.isEmpty())
        userInfo += QStringLiteral("\r\n") + organisation;
    lblUserInfo->setText(userInfo);
    // Read in place of both labels, so it says every caption on show.
    lblUserInfo->setAccessibleName(userLines(true));

    // The first key gives the whole path, the second only a folder, to which the program's name is
    // added. If both are empty the path stays empty.
    SysInfoPath = p.readRegistryString(kMsInfoKey, QStringLiteral("PATH"));
    if (SysInfoPath.isEmpty()) {
        SysInfoPath = p.readRegistryString(kMsInfoLocationKey, QStringLiteral("MSINFO"));
        if (!SysInfoPath.isEmpty())
            SysInfoPath += QStringLiteral("\\MSINFO32.EXE");
    }
    cmdAction[1]->setEnabled(!SysInfoPath.isEmpty() && p.fileExists(SysInfoPath));
}

void frmAbout::setCallerIcon(const QIcon &icon)
{
    const QPixmap picture = icon.pixmap(QSize(kIconSize, kIconSize));
    picIcon->setPixmap(picture);
    // A pixmap's size is in device pixels: 64 at a ratio of 2 takes 32 on the form. Without a
    // picture the label keeps its square.
    picIcon->resize(picture.isNull() ? QSize(kIconSize, kIconSize) : picture.size() / picture.devicePixelRatio());
}

void frmAbout::keyPressEvent(QKeyEvent *event)
{
    // Esc is OK, cue included; QDialog would only reject, which is also what
    // the title-bar close does and that one stays silent.
    if (event->matches(QKeySequence::Cancel)) {
        // Goes through the clicked signal, so cmdAction_Click(0) runs just as for the mouse.
        cmdAction[0]->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The index is the button's place in cmdAction: 0 is OK, 1 is System Info.
void frmAbout::cmdAction_Click(int index)
{
    Platform &p = platform();
    if (index == 0) {
        p.playCue(QStringLiteral("\\ThankYou"));
        // Last, since closing also schedules the dialog's deletion.
        close();
        return;
    }
    // A program that does not start gets no cue; the box just stays open.
    if (p.startProgram(SysInfoPath))
        p.playCue(QStringLiteral("\\inquiry"));
}

} // namespace sq
