// SPDX-License-Identifier: MIT
#include "ut_time/TimePanel.h"
#include "optics/Optics.h"
#include "platform/Announcement.h"
#include "platform/DesignedLook.h"
#include "platform/MessageStyle.h"
#include "platform/OleColor.h"
#include "platform/Platform.h"
#include "ut_time/MessageLabel.h"
#include "ut_time/TimeEntryBox.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace sq {

namespace {

// Heads the boxes that refuseEntry opens; showHelp passes a title of its own.
const QString kErrorTitle = QStringLiteral("UT to Standard Time Error");

// "MS Sans Serif" where it exists, else the desktop's sans face.
QFont panelFont(qreal points, bool bold)
{
    QFont font = designedFont(QStringLiteral("MS Sans Serif"), points, bold);
    font.setFamilies({font.family(), QApplication::font().family()});
    return font;
}

// The box value as a 16-bit whole number, halves to even; none when out of
// range.
std::optional<qint16> wholeNumber(double value)
{
    // nearbyint follows the current rounding mode, by default to the nearest even whole number:
    // 2.5 becomes 2 and 3.5 becomes 4. The range is tested on the rounded value, so 32767.4 still
    // gives 32767 while 32767.5 rounds to 32768 and gives none.
    const double rounded = std::nearbyint(value);
    // This has to come before the cast, because converting a double that does not fit into qint16
    // is undefined. A NaN would slip through both comparisons, so isfinite is what stops it.
    if (!std::isfinite(rounded) || rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return qint16(rounded);
}

// The object name comes from the caller because the two windows number these three labels
// differently. The parent owns the label.
QLabel *plainLabel(QWidget *parent, const QString &name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(panelFont(8.25, true));
    return label;
}

} // namespace

// The letter after & is the access key: G, R, U and D here, beside the E, S, K and W that
// buildControls gives the other zones in either window. A new caption needs a letter not yet
// taken, since Qt only moves the focus between buttons that share a key instead of pressing one.
TimePanelConfig TimePanelConfig::firstLevel()
{
    TimePanelConfig c;
    c.layout = Layout::TwoColumns;
    c.daylightCaption = QStringLiteral("Daylight Savin&gs Time");
    c.centralCaption = QStringLiteral("Cent&ral  Standard Time");
    c.mountainCaption = QStringLiteral("Mo&untain Standard Time");
    c.standardCaption = QStringLiteral("Calculate Stan&dard Time");
    c.hoursLabelName = QStringLiteral("Label1");
    c.minutesLabelName = QStringLiteral("Label2");
    c.resultLabelName = QStringLiteral("Label3");
    c.messageBlanks = 79;
    c.messageLines = 2;
    c.helpShortcut = QKeySequence(Qt::Key_F7);
    return c;
}

// The access keys are D, T, O and N here. D belongs to the daylight box in this window but to the
// calculate button in firstLevel, so captions cannot be swapped between the two without checking
// the letters again.
TimePanelConfig TimePanelConfig::advanced()
{
    TimePanelConfig c;
    c.layout = Layout::OneColumn;
    c.daylightCaption = QStringLiteral("&Daylight Savings Time");
    c.centralCaption = QStringLiteral("Cen&tral  Standard Time");
    c.mountainCaption = QStringLiteral("M&ountain Standard Time");
    c.standardCaption = QStringLiteral("Calculate Sta&ndard Time");
    c.hoursLabelName = QStringLiteral("Label16");
    c.minutesLabelName = QStringLiteral("Label15");
    c.resultLabelName = QStringLiteral("Label14");
    c.messageBlanks = 33;
    c.messageLines = 3;
    c.helpShortcut = QKeySequence(Qt::Key_F11);
    c.entryFirstInTabOrder = true;
    return c;
}

QString TimePanel::messageCaption(int blanks)
{
    return QStringLiteral("Message:") + QString(blanks, QLatin1Char(' '))
        + QStringLiteral("This Standard Time falls on the previous day's calendar date.");
}

// The order of the steps matters. The layouts and the Tab chain need the widgets that
// buildControls makes, and Eastern is checked before connectHandlers so that no handler runs yet.
// Building a panel therefore leaves the variables of Module1 alone; load is what resets
// PreviousDay.
TimePanel::TimePanel(const TimePanelConfig &config, QWidget *parent)
    : QGroupBox(QStringLiteral("Universal to Standard Time"), parent), m_config(config)
{
    setObjectName(QStringLiteral("fraUTtime"));
    setFont(panelFont(8.25, true));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, toQColor(kWindowGrey));
    setPalette(grey);
    // A child widget does not paint its own Window colour by default, so without this the grey set
    // above would not fill the frame.
    setAutoFillBackground(true);

    buildControls();
    if (m_config.layout == TimePanelConfig::Layout::TwoColumns)
        layOutTwoColumns();
    else
        layOutOneColumn();
    chainTabOrder(nullptr);
    // One zone is always selected; the window's load runs its click reaction.
    optEST->setChecked(true);
    connectHandlers();
}

// Creates every control as a child of the panel, which then owns it. Placing them is left to the
// two layout methods, so both windows share this code and differ only in what m_config supplies.
void TimePanel::buildControls()
{
    const QFont entryFont = panelFont(9.75, false);

    const auto entryBox
        = [&](const char *name, const QColor &colour, const QString &tooltip, const QString &accessibleName) {
              auto *box = new TimeEntryBox(this);
              box->setObjectName(QString::fromLatin1(name));
              box->setFont(entryFont);
              box->setToolTip(tooltip);
              box->setAccessibleName(accessibleName);
              setBackgroundColor(box, colour);
              // Wide enough for four digits plus 8 pixels for the frame and margins, although
              // TimeEntryBox takes at most two characters.
              box->setFixedWidth(QFontMetrics(entryFont).horizontalAdvance(QStringLiteral("0000")) + 8);
              return box;
          };
    // Created in Tab order.
    txtUThour = entryBox("txtUThour", QColor(128, 255, 128), QStringLiteral("Enter Universal Time Hours."),
                         QStringLiteral("Universal Time (Hours)"));
    txtUTminute = entryBox("txtUTminute", QColor(0, 255, 0), QStringLiteral("Enter Universal Time minutes."),
                           QStringLiteral("Universal Time (Minutes)"));

    cmdStandard = new QPushButton(m_config.standardCaption, this);
    cmdStandard->setObjectName(QStringLiteral("cmdStandard"));
    cmdStandard->setFont(panelFont(8.25, false));
    // A push button inside a QDialog is auto-default, so Enter typed in an entry box could
    // otherwise press this one.
    cmdStandard->setAutoDefault(false);
    cmdStandard->setDefault(false);

    chkDaylight = new QCheckBox(m_config.daylightCaption, this);
    chkDaylight->setObjectName(QStringLiteral("chkDaylight"));
    chkDaylight->setFont(entryFont);

    // Radio buttons with the same parent exclude each other in Qt, so making the panel their
    // parent is enough to keep a single zone selected. Each button is stored with its zone, and
    // both selectedZone and connectHandlers work from that list; a zone button made in another way
    // would be ignored by them.
    const auto zoneOption = [&](const char *name, const QString &caption, Module1::Zone zone) {
        auto *option = new QRadioButton(caption, this);
        option->setObjectName(QString::fromLatin1(name));
        option->setFont(entryFont);
        m_zones.append({option, zone});
        return option;
    };
    optEST = zoneOption("optEST", QStringLiteral("&Eastern Standard Time"), Module1::Zone::Eastern);
    optCST = zoneOption("optCST", m_config.centralCaption, Module1::Zone::Central);
    optMST = zoneOption("optMST", m_config.mountainCaption, Module1::Zone::Mountain);
    optPST = zoneOption("optPST", QStringLiteral("Pacific &Standard Time"), Module1::Zone::Pacific);
    optAlaska = zoneOption("optAlaska", QStringLiteral("Alas&ka"), Module1::Zone::Alaska);
    optHawaii = zoneOption("optHawaii", QStringLiteral("Ha&waii"), Module1::Zone::Hawaii);

    hoursLabel = plainLabel(this, m_config.hoursLabelName, QStringLiteral("Universal Time (Hours):"));
    minutesLabel = plainLabel(this, m_config.minutesLabelName, QStringLiteral("Universal Time (Minutes):"));
    resultLabel = plainLabel(this, m_config.resultLabelName, QStringLiteral("Standard Time:"));

    lblStandard = new QLabel(this);
    lblStandard->setObjectName(QStringLiteral("lblStandard"));
    lblStandard->setFont(entryFont);
    lblStandard->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblStandard->setLineWidth(1);
    lblStandard->setAlignment(Qt::AlignCenter);
    setBackgroundColor(lblStandard, QColor(0, 255, 0));
    // Starts from the label's current palette, so that setPalette changes the text colour and
    // keeps the other roles as they are.
    QPalette text = lblStandard->palette();
    text.setColor(QPalette::WindowText, toQColor(SysColor::WindowText, text));
    lblStandard->setPalette(text);
    // A fixed size: a new result then repaints the label without laying out
    // the whole panel again.
    lblStandard->setFixedSize(QFontMetrics(entryFont).horizontalAdvance(QStringLiteral("00:00 PM")) + 16,
                              QFontMetrics(entryFont).height() + 8);

    lblMessage = new MessageLabel(messageCaption(m_config.messageBlanks), m_config.messageLines, this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFont(panelFont(8.25, true));
    // Showing the message must not make the fixed-size window re-lay out.
    QSizePolicy keepSpace = lblMessage->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    lblMessage->setSizePolicy(keepSpace);
    // Qt shows a child together with its parent unless the child was hidden explicitly. Without
    // this call the message would appear with the window, and calculateStandardTime would count it
    // as shown.
    lblMessage->hide();
}

// Four columns hold two pairs of label and field; each zone button spans one pair. Grid row 0 is
// the daylight box, so list index 1 puts Central and Alaska side by side in grid row 2. Both lists
// must keep three entries, as the loop indexes them together.
void TimePanel::layOutTwoColumns()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(chkDaylight, 0, 0, 1, 4);
    const QList<QRadioButton *> left{optEST, optCST, optMST}, right{optPST, optAlaska, optHawaii};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(left[row], row + 1, 0, 1, 2);
        grid->addWidget(right[row], row + 1, 2, 1, 2);
    }
    grid->addWidget(hoursLabel, 4, 0);
    grid->addWidget(txtUThour, 4, 1, Qt::AlignLeft);
    grid->addWidget(minutesLabel, 4, 2);
    grid->addWidget(txtUTminute, 4, 3, Qt::AlignLeft);
    grid->addWidget(cmdStandard, 5, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(resultLabel, 5, 2);
    grid->addWidget(lblStandard, 5, 3, Qt::AlignLeft);
    grid->addWidget(lblMessage, 6, 0, 1, 4);
    // Spare width goes to the two field columns. The fields are left-aligned there, so each stays
    // next to its label and the gap opens on its right.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void TimePanel::layOutOneColumn()
{
    auto *column = new QVBoxLayout(this);
    column->addWidget(chkDaylight);
    for (QRadioButton *option : {optEST, optCST, optMST, optPST, optAlaska, optHawaii})
        column->addWidget(option);
    // The stretch at the end of each line keeps the label and its field together at the left edge.
    // addLayout hands the line to the column, which then owns it.
    const auto row = [&](QWidget *label, QWidget *field) {
        auto *line = new QHBoxLayout;
        line->addWidget(label);
        line->addWidget(field);
        line->addStretch(1);
        column->addLayout(line);
    };
    column->addSpacing(8);
    row(hoursLabel, txtUThour);
    row(minutesLabel, txtUTminute);
    column->addSpacing(8);
    column->addWidget(cmdStandard, 0, Qt::AlignLeft);
    column->addSpacing(8);
    row(resultLabel, lblStandard);
    column->addWidget(lblMessage);
    // Takes up spare height, so the controls stay together at the top when the host makes the
    // panel taller.
    column->addStretch(1);
}

// Called by the constructor with no predecessor, and again by a host that wants the panel inside a
// longer chain. The first-level order starts at the daylight box and ends at cmdStandard; the
// advanced order starts at the hours box and ends at Hawaii. The return value follows from that,
// so a host should link its next control to it and not to a fixed widget.
QWidget *TimePanel::chainTabOrder(QWidget *previous)
{
    // As the panel reads on the screen, top to bottom and left to right; the
    // advanced window's panel is entered at its hours box.
    const QList<QWidget *> zones = m_config.layout == TimePanelConfig::Layout::TwoColumns
        ? QList<QWidget *>{optEST, optPST, optCST, optAlaska, optMST, optHawaii}
        : QList<QWidget *>{optEST, optCST, optMST, optPST, optAlaska, optHawaii};
    const QList<QWidget *> entry{txtUThour, txtUTminute, cmdStandard};
    const QList<QWidget *> order = m_config.entryFirstInTabOrder ? entry + QList<QWidget *>{chkDaylight} + zones
                                                                 : QList<QWidget *>{chkDaylight} + zones + entry;
    if (previous)
        setTabOrder(previous, order.first());
    // setTabOrder moves the second widget directly behind the first, so the pairs have to be
    // linked from front to back.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    return order.last();
}

// Whatever changes an input wipes the old result through resetOnInputChange, so a time on display
// belongs to the inputs beside it. Connected last in the constructor.
void TimePanel::connectHandlers()
{
    for (QLineEdit *box : {txtUThour, txtUTminute})
        connect(box, &QLineEdit::textChanged, this, [this] {
            resetOnInputChange();
            enableStandardCommand();
        });
    for (const auto &zone : qAsConst(m_zones)) {
        // toggled covers a selection made by the program; clicked a click on
        // the option that is already selected.
        connect(zone.first, &QRadioButton::toggled, this, [this](bool checked) {
            // toggled comes from the option losing the selection as well as from the one gaining
            // it; only the latter acts. A click on another option also emits clicked, so the reset
            // runs twice, which ends in the same state as once.
            if (checked)
                resetOnInputChange();
        });
        connect(zone.first, &QRadioButton::clicked, this, &TimePanel::resetOnInputChange);
    }
    connect(chkDaylight, &QCheckBox::toggled, this, &TimePanel::resetOnInputChange);
    connect(cmdStandard, &QPushButton::clicked, this, &TimePanel::calculateStandardTime);
}

void TimePanel::load()
{
    optEST->setChecked(true);
    // Called directly because setChecked emits nothing when Eastern is already selected, as it is
    // straight after construction.
    resetOnInputChange();
    Module1::PreviousDay = QStringLiteral("False");
    cmdStandard->setEnabled(false);
}

// Clearing a box that held text runs the textChanged handlers, which hide the message and, once
// both boxes are empty, disable cmdStandard. The zone and the daylight box keep their settings.
void TimePanel::clearEntries()
{
    txtUThour->clear();
    txtUTminute->clear();
    showStandardTime(QString());
}

void TimePanel::showHelp()
{
    const QStringList lines{
        QStringLiteral("   Universal Time is used in astronomy to avoid"),
        QStringLiteral("confusion between time zones. It uses the 24 hour"),
        QStringLiteral("system, wereby 1:00 PM is called 13:00."),
        QStringLiteral("   Click the Daylight Savings Time checkbox if"),
        QStringLiteral("daylight savings time is in effect. Enter the"),
        QStringLiteral("UT hours and or minutes in their respective input"),
        QStringLiteral("fields and click the Calculate Standard Time button."),
    };
    platform().messageBox(lines.join(QStringLiteral("\r\n")), MsgStyle::OkOnly,
                          QStringLiteral("UT to Standard Time Help"));
}

void TimePanel::showStandardTime(const QString &text)
{
    // Read by its text, after its caption: "Standard Time: 07:05 PM".
    lblStandard->setText(text);
    // calculateStandardTime may replace this name with a longer one that includes the message.
    // Resetting both here keeps a screen reader from reading the previous answer after the text
    // has gone.
    lblStandard->setAccessibleName(text);
}

// PreviousDay is shared by all panels, but resetting it here cannot spoil another panel's result:
// CalculateStandardTime writes it anew on every call, before calculateStandardTime reads it.
void TimePanel::resetOnInputChange()
{
    showStandardTime(QString());
    lblMessage->hide();
    Module1::PreviousDay = QStringLiteral("False");
}

// One usable box is enough: hours "7" with blank minutes enables the button. When both are empty
// it is disabled whatever number the parser returns for an empty text. Upper limits are not tested
// here but on the click, where a message can explain them.
void TimePanel::enableStandardCommand()
{
    const double hour = optics::ParseLeadingNumber(txtUThour->text());
    const double minute = optics::ParseLeadingNumber(txtUTminute->text());
    bool enabled = hour >= 0 || minute >= 0;
    if (txtUThour->text().isEmpty() && txtUTminute->text().isEmpty())
        enabled = false;
    cmdStandard->setEnabled(enabled);
}

void TimePanel::refuseEntry(const QString &message, QLineEdit *boxToCorrect)
{
    platform().playCue(QStringLiteral("\\cfunable.wav"));
    platform().messageBox(message, MsgStyle::Exclamation, kErrorTitle);
    // TimeEntryBox selects its text when it gains the focus, but a box that already has it
    // receives no new focus event. Selecting here covers that case too, so the next digit typed
    // replaces the refused entry.
    boxToCorrect->selectAll();
    boxToCorrect->setFocus();
}

// Falls back to Eastern if no option is checked, the zone that the constructor and load select.
Module1::Zone TimePanel::selectedZone() const
{
    for (const auto &zone : m_zones)
        if (zone.first->isChecked())
            return zone.second;
    return Module1::Zone::Eastern;
}

// Checks the entry, stores the inputs in Module1, converts, then shows and announces the result.
// For 3:15 UT in Eastern without daylight saving, 3 - 5 is -2; adding 24 gives 22, shown as "10:15
// PM" with PreviousDay "True" and the message visible. A refused entry returns before Module1 is
// touched.
void TimePanel::calculateStandardTime()
{
    const double hour = optics::ParseLeadingNumber(txtUThour->text());
    const double minute = optics::ParseLeadingNumber(txtUTminute->text());
    // Tested first so that 24:30 sends the user to the minutes box. 24 with zero minutes passes:
    // in Eastern standard time 24 - 5 is 19, shown as "07:00 PM" without the message.
    if (hour == 24 && minute > 0) {
        refuseEntry(QStringLiteral("If Universal Time (Hours): equals 24 then\r\n"
                                   "Universal Time (Minutes): must be zero or blank."),
                    txtUTminute);
        return;
    }
    if (hour > 24) {
        refuseEntry(QStringLiteral("Universal Time (Hours):, cannot be more than 24."), txtUThour);
        return;
    }
    if (minute > 59) {
        refuseEntry(QStringLiteral("Universal Time (Minutes):, cannot be more than 59."), txtUTminute);
        return;
    }
    // Both converted before either is stored, so a failure changes nothing.
    const std::optional<qint16> wholeHour = wholeNumber(hour);
    const std::optional<qint16> wholeMinute = wholeNumber(minute);
    if (!wholeHour || !wholeMinute)
        return;
    // The conversion takes no arguments, so all three inputs must be stored before it is called.
    // The offset already includes daylight saving: Pacific gives 8, or 7 with the box checked.
    Module1::UThour = *wholeHour;
    Module1::UTminute = *wholeMinute;
    Module1::ZoneOffset = Module1::ZoneOffsetFor(selectedZone(), chkDaylight->isChecked());
    platform().playCue(QStringLiteral("\\working"));
    Module1::CalculateStandardTime();
    // Only shows the message; hiding it is the job of resetOnInputChange. A second click with
    // unchanged inputs gives the same day, so a message already showing is still right.
    if (Module1::PreviousDay == QLatin1String("True"))
        lblMessage->show();
    showStandardTime(Module1::StandardTimeText());
    // isVisibleTo asks whether the message would show if the panel did, so the answer holds even
    // while the window itself is hidden. This must follow showStandardTime, which supplies the
    // text read here and would overwrite the longer accessible name set below.
    const QString told = lblMessage->isVisibleTo(this)
        ? lblStandard->text() + QStringLiteral(". ") + lblMessage->spokenText()
        : lblStandard->text();
    // Orca's flat review never finds the message (Qt 6.4 leaves it "not
    // visible" to Orca after it was hidden), so the result reads it too.
    lblStandard->setAccessibleName(told);
    announce(told);
}

} // namespace sq
