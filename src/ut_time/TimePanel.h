// SPDX-License-Identifier: MIT
#pragma once
#include "ut_time/MessageLabel.h"
#include "ut_time/Module1.h"
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPair>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace sq {

// What differs between the first-level and the advanced window's panel.
struct TimePanelConfig {
    enum class Layout {
        TwoColumns, // wide: zones in two columns of three
        OneColumn, // tall: zones one per row
    };

    Layout layout = Layout::TwoColumns;
    QString daylightCaption;
    QString centralCaption;
    QString mountainCaption;
    QString standardCaption; // cmdStandard
    QString hoursLabelName;
    QString minutesLabelName;
    QString resultLabelName;
    int messageBlanks = 0; // after "Message:"
    int messageLines = 2; // height of lblMessage
    QKeySequence helpShortcut; // for the host's mnuHelpUT
    // Tab visits the hours, minutes and convert button before the daylight
    // box and the zones, not in the panel's order on the screen.
    bool entryFirstInTabOrder = false;

    static TimePanelConfig firstLevel();
    static TimePanelConfig advanced();
};

// The "Universal to Standard Time" frame (fraUTtime) of both calculator
// windows: UT hour and minute, zone and daylight saving in, the zone's clock
// time out. All panels share the variables of Module1.
class TimePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TimePanel(const TimePanelConfig &config, QWidget *parent = nullptr);

    QCheckBox *chkDaylight = nullptr;
    QRadioButton *optEST = nullptr, *optCST = nullptr, *optMST = nullptr, *optPST = nullptr, *optAlaska = nullptr,
                 *optHawaii = nullptr;
    QLineEdit *txtUThour = nullptr, *txtUTminute = nullptr; // TimeEntryBox
    QPushButton *cmdStandard = nullptr;
    QLabel *hoursLabel = nullptr, *minutesLabel = nullptr, *resultLabel = nullptr; // Label1/2/3 or Label16/15/14
    QLabel *lblStandard = nullptr;
    MessageLabel *lblMessage = nullptr;

    const TimePanelConfig &config() const { return m_config; }
    QKeySequence helpShortcut() const { return m_config.helpShortcut; }

    // The window's load: Eastern selected (with its click reaction),
    // PreviousDay "False", cmdStandard disabled.
    void load();
    // Clear Data: empties both boxes and the result.
    void clearEntries();
    // The Click of mnuHelpUT.
    void showHelp();

    // The Click of cmdStandard: check the entry, convert and show.
    void calculateStandardTime();

    // Puts the panel's controls into the Tab order after `previous` (none:
    // only among themselves); returns the last one
    // so the host can continue the chain.
    QWidget *chainTabOrder(QWidget *previous);

    static QString messageCaption(int blanks);

private:
    void buildControls();
    void layOutTwoColumns();
    void layOutOneColumn();
    void connectHandlers();
    void resetOnInputChange();
    void showStandardTime(const QString &text);
    void enableStandardCommand();
    void refuseEntry(const QString &message, QLineEdit *boxToCorrect);
    Module1::Zone selectedZone() const;

    TimePanelConfig m_config;
    QList<QPair<QRadioButton *, Module1::Zone>> m_zones;
};

} // namespace sq
