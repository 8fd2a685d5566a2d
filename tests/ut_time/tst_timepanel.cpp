// SPDX-License-Identifier: MIT
#include "FakePlatform.h"
#include "TestEnvironment.h"
#include "platform/Announcement.h"
#include "ut_time/MessageLabel.h"
#include "ut_time/Module1.h"
#include "ut_time/TimeEntryBox.h"
#include "ut_time/TimePanel.h"
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

using namespace sq;
using sq::test::FakePlatform;

namespace {

// Drives the time panel as a user would, by typing, pasting, clicking and tabbing, and checks its
// labels, focus, the shared Module1 variables and the calls that reach the fake platform. Each
// test, and each row of a table, starts from a new fake, a new host window and a loaded
// first-level panel. Tests that depend on focus or real visibility call showActive() first; the
// others work on a window that is never shown. Most tests are pairs: the function ending in _data
// fills the table, and its namesake runs once per row.
const QString kErrorTitle = QStringLiteral("UT to Standard Time Error");
// Compared character by character with the recorded message, including the \r\n.
const QString kHour24Message = QStringLiteral("If Universal Time (Hours): equals 24 then\r\n"
                                              "Universal Time (Minutes): must be zero or blank.");
const QString kHoursMessage = QStringLiteral("Universal Time (Hours):, cannot be more than 24.");
const QString kMinutesMessage = QStringLiteral("Universal Time (Minutes):, cannot be more than 59.");
// Only the sentence; the label's text puts "Message:" and a run of blanks before it.
const QString kSentence = QStringLiteral("This Standard Time falls on the previous day's calendar date.");

// Digits are typed as a user would; anything else arrives as pasted text.
void enter(QLineEdit *box, const QString &text)
{
    // Typing appends, so old text has to go first. Clearing also counts as a change of input for
    // the panel.
    box->clear();
    // True for an empty text as well, in which case no key is sent and the box stays empty.
    const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    if (digits)
        QTest::keyClicks(box, text);
    else
        box->setText(text);
}

// Object names for findChild(). Both boxes must filter input alike, so the typing tables repeat
// each row for both.
const char *const kEntryBoxes[] = {"txtUThour", "txtUTminute"};

// A row of a table run on each entry box; its first column is the box.
QTestData &boxRow(const char *box, const char *name)
{
    // The box name is already streamed in as the first column; the caller appends the remaining
    // columns to the returned row in table order.
    return QTest::addRow("%s %s", box, name) << QString::fromLatin1(box);
}

} // namespace

class TestTimePanel : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fake;
    // Parent of every panel, so destroying it deletes them too.
    std::unique_ptr<QWidget> host;
    // The first-level panel that init() adds; owned by host, never deleted directly.
    TimePanel *panel = nullptr;

    // Also used by tests that need a second panel, which then stands beside the first. The
    // explicit load() is needed because the constructor alone does not bring the panel into its
    // starting state.
    TimePanel *addPanel(const TimePanelConfig &config)
    {
        auto *added = new TimePanel(config, host.get());
        host->layout()->addWidget(added);
        added->load();
        return added;
    }

    // Focus checks only mean something in the active window. Returns false if the window does not
    // become active in time, so callers wrap it in QVERIFY.
    bool showActive()
    {
        host->show();
        host->activateWindow();
        return QTest::qWaitForWindowActive(host.get());
    }

    // Goes through the real button: click() does nothing while the button is disabled, so two
    // blank entries would convert nothing.
    void convert(TimePanel *on, const QString &hour, const QString &minute)
    {
        enter(on->txtUThour, hour);
        enter(on->txtUTminute, minute);
        on->cmdStandard->click();
    }

private slots:
    // Qt Test calls this before every test function and again for every row of its table.
    void init()
    {
        // Installed before the panel exists, so that the panel cannot reach the real platform.
        fake = std::make_unique<FakePlatform>();
        host = std::make_unique<QWidget>();
        // The layout attaches itself to the host and belongs to it; addPanel() relies on finding
        // it there.
        new QHBoxLayout(host.get());
        panel = addPanel(TimePanelConfig::firstLevel());
    }
    // The widgets go first, while the fake is still installed; destroying the fake then restores
    // the previous platform.
    void cleanup()
    {
        host.reset();
        fake.reset();
    }

    void loadLeavesPanelReady_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QStringList>("labelNames");
        // The two configurations give the same three captions different object names, listed here
        // in the order of the captions below.
        QTest::newRow("first level") << false << QStringList{"Label1", "Label2", "Label3"};
        QTest::newRow("advanced") << true << QStringList{"Label16", "Label15", "Label14"};
    }
    void loadLeavesPanelReady()
    {
        QFETCH(bool, advanced);
        QFETCH(QStringList, labelNames);
        // The advanced panel is loaded in addition to the one from init(), so both exist in that
        // row.
        TimePanel *p = advanced ? addPanel(TimePanelConfig::advanced()) : panel;
        QVERIFY(p->optEST->isChecked());
        QVERIFY(!p->chkDaylight->isChecked());
        QVERIFY(!p->cmdStandard->isEnabled());
        QVERIFY(p->txtUThour->text().isEmpty() && p->txtUTminute->text().isEmpty());
        QVERIFY(p->lblStandard->text().isEmpty());
        // The host is not shown here, so isVisible() would be false in any case; isHidden() tells
        // whether the label itself was hidden.
        QVERIFY(p->lblMessage->isHidden());
        QCOMPARE(Module1::PreviousDay, QStringLiteral("False"));
        const QStringList captions{"Universal Time (Hours):", "Universal Time (Minutes):", "Standard Time:"};
        for (int i = 0; i < labelNames.size(); ++i) {
            auto *label = p->findChild<QLabel *>(labelNames[i]);
            QVERIFY2(label, qPrintable(labelNames[i]));
            QCOMPARE(label->text(), captions[i]);
        }
    }

    void conversionShowsClockTime_data()
    {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("daylightSaving");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("previousDay");
        // Hour 24 is allowed with blank or zero minutes and stays on the same day: 24 - 5 = 19.
        QTest::newRow("hour 24, minutes blank") << "24"
                                                << ""
                                                << "optEST" << false << "07:00 PM" << false;
        QTest::newRow("hour 24, minutes 0") << "24"
                                            << "0"
                                            << "optEST" << false << "07:00 PM" << false;
        QTest::newRow("hour 24, minutes 00") << "24"
                                             << "00"
                                             << "optEST" << false << "07:00 PM" << false;
        // A blank hour counts as 0: 0 - 5 = -5, plus 24 is 19, on the previous day.
        QTest::newRow("minutes alone are hour 0") << ""
                                                  << "30"
                                                  << "optEST" << false << "07:30 PM" << true;
        QTest::newRow("hour alone") << "9"
                                    << ""
                                    << "optAlaska" << true << "01:00 AM" << false;
        QTest::newRow("noon") << "17"
                              << "00"
                              << "optEST" << false << "12:00 PM" << false;
        QTest::newRow("half past midnight") << "5"
                                            << "30"
                                            << "optEST" << false << "12:30 AM" << false;
        QTest::newRow("Hawaii daylight") << "0"
                                         << "0"
                                         << "optHawaii" << true << "03:00 PM" << true;
        QTest::newRow("Central") << "22"
                                 << "10"
                                 << "optCST" << false << "04:10 PM" << false;
        // Mountain is 7 hours behind, 6 with daylight saving: 12 - 6 = 6.
        QTest::newRow("Mountain daylight") << "12"
                                           << "5"
                                           << "optMST" << true << "06:05 AM" << false;
        QTest::newRow("Pacific") << "3"
                                 << "59"
                                 << "optPST" << false << "07:59 PM" << true;
        // Digits typed by key can't produce a minus, so enter() sets this text directly, as a
        // paste would: -3 - 5 = -8, plus 24 is 16.
        QTest::newRow("pasted negative hour") << "-3"
                                              << ""
                                              << "optEST" << false << "04:00 PM" << true;
        QTest::newRow("pasted hour on noon of the previous day") << "-7"
                                                                 << ""
                                                                 << "optEST" << false << "12:00 PM" << true;
        // A half goes to the nearest even number, so .5 becomes hour 0 and the result is 07:00 PM;
        // rounding up to 1 would give 08:00 PM.
        QTest::newRow("pasted half hour rounds to even") << ".5"
                                                         << ""
                                                         << "optEST" << false << "07:00 PM" << true;
        // The same rule for minutes: .5 becomes 0, not 1.
        QTest::newRow("pasted half minute rounds to even") << "7"
                                                           << ".5"
                                                           << "optEST" << false << "02:00 AM" << false;
        QTest::newRow("pasted trailing point") << "1."
                                               << ""
                                               << "optEST" << false << "08:00 PM" << true;
        // .9 becomes hour 1: 1 - 5 = -4, plus 24 is 20. Cutting off the fraction would give 07:00
        // PM.
        QTest::newRow("pasted fraction of an hour rounds up") << ".9"
                                                              << ""
                                                              << "optEST" << false << "08:00 PM" << true;
        QTest::newRow("pasted fraction of a minute rounds up") << "7"
                                                               << ".9"
                                                               << "optEST" << false << "02:01 AM" << false;
    }
    void conversionShowsClockTime()
    {
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, zone);
        QFETCH(bool, daylightSaving);
        QFETCH(QString, result);
        QFETCH(bool, previousDay);
        panel->findChild<QRadioButton *>(zone)->click();
        // load() leaves the box unchecked, so one click turns it on.
        if (daylightSaving)
            panel->chkDaylight->click();
        convert(panel, hour, minute);
        QCOMPARE(panel->lblStandard->text(), result);
        // Asks whether the label would show if the panel did, since the host window is not on
        // screen in this test.
        QCOMPARE(panel->lblMessage->isVisibleTo(panel), previousDay);
        QCOMPARE(Module1::PreviousDay, previousDay ? QStringLiteral("True") : QStringLiteral("False"));
        // A single cue and nothing else: a successful conversion opens no message box.
        QCOMPARE(fake->kinds(), QStringList{"cue"});
        QCOMPARE(fake->cues(), QStringList{"\\working"});
    }

    // A screen reader reads the result and the message where they stand,
    // and is told them the moment they appear.
    void resultAndMessageReachAssistiveTools_data()
    {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("previousDay");
        QTest::newRow("same day") << "17"
                                  << "12:00 PM" << false;
        // Shows the same clock time as the row above, 17 - 5 = 12 and -7 - 5 + 24 = 12, so the two
        // rows differ only in the message.
        QTest::newRow("previous day") << "-7"
                                      << "12:00 PM" << true;
        QTest::newRow("previous day evening") << "0"
                                              << "07:00 PM" << true;
    }
    void resultAndMessageReachAssistiveTools()
    {
        QFETCH(QString, hour);
        QFETCH(QString, result);
        QFETCH(bool, previousDay);
        // The invisible state checked below follows real visibility, so the window has to be on
        // screen.
        QVERIFY(showActive());
        QAccessibleInterface *standard = QAccessible::queryAccessibleInterface(panel->lblStandard);
        QAccessibleInterface *message = QAccessible::queryAccessibleInterface(panel->lblMessage);
        QVERIFY(standard && message);
        const QString sentence
            = QStringLiteral("Message: This Standard Time falls on the previous day's calendar date.");
        // The accessible name has a single blank after "Message:", not the long run of blanks in
        // the label's text, and it is there even before a conversion.
        QCOMPARE(message->text(QAccessible::Name), sentence);

        convert(panel, hour, "");
        QCOMPARE(panel->lblStandard->text(), result);
        // Read as its text, beside its caption: "Standard Time: 07:00 PM",
        // and the message with it, which flat review does not find itself.
        const QString told = previousDay ? result + QStringLiteral(". ") + sentence : result;
        QCOMPARE(standard->text(QAccessible::Name), told);
        QCOMPARE(message->text(QAccessible::Name), sentence);
        // The name stays the same whether or not the message is shown; only this state tells a
        // screen reader that it does not apply.
        QCOMPARE(message->state().invisible, !previousDay);
        // Said the moment it appears, the message with it, once.
        QWidget *notice = announcementNotice(panel->window());
        // The announcement is carried by a separate object found through the window, not by the
        // labels themselves.
        QVERIFY(notice);
        QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
        QCOMPARE(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name), told);

        // Any new entry makes the old result out of date, so it must vanish for assistive tools as
        // well as on screen.
        enter(panel->txtUThour, "5");
        QVERIFY(panel->lblStandard->text().isEmpty());
        QVERIFY(!standard->text(QAccessible::Name).contains(result));
        QVERIFY(message->state().invisible);
    }

    void entryErrorFocusesBoxToCorrect_data()
    {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("boxToCorrect");
        // Both rules are broken, since 75 is also above 59. The hour 24 rule has to win, and its
        // remedy lies in the minutes box.
        QTest::newRow("hour 24 is checked before minutes") << "24"
                                                           << "75" << kHour24Message << "txtUTminute";
        QTest::newRow("hour 24 with a minute") << "24"
                                               << "01" << kHour24Message << "txtUTminute";
        // In a conversion .5 minutes round to 0, which hour 24 would allow. The refusal shows that
        // this check looks at the value before rounding.
        QTest::newRow("hour 24 with half a minute") << "24"
                                                    << ".5" << kHour24Message << "txtUTminute";
        // Only the first error is reported; the minutes come up once the hours are right.
        QTest::newRow("hours are checked before minutes") << "30"
                                                          << "75" << kHoursMessage << "txtUThour";
        QTest::newRow("hour 25 alone") << "25"
                                       << "" << kHoursMessage << "txtUThour";
        QTest::newRow("minute 60") << "12"
                                   << "60" << kMinutesMessage << "txtUTminute";
    }
    void entryErrorFocusesBoxToCorrect()
    {
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, message);
        QFETCH(QString, boxToCorrect);
        QVERIFY(showActive());
        enter(panel->txtUThour, hour);
        enter(panel->txtUTminute, minute);
        // Set after the entries, because entering text clears the label.
        panel->lblStandard->setText("kept");
        // Marker values that a conversion would overwrite. Finding them unchanged afterwards
        // proves that a refused entry writes none of the shared variables.
        Module1::UThour = 11;
        Module1::UTminute = 22;
        Module1::ZoneOffset = 7;
        Module1::StandardHour = 3;
        Module1::AmPm = " XM";
        // Leaves only the calls made by the click below in the record.
        fake->clear();
        QWidget *focusDuringMessage = nullptr;
        // Runs inside the fake message box, the one moment at which the focus during the message
        // can be observed.
        fake->onModal = [&](const auto &) { focusDuringMessage = QApplication::focusWidget(); };

        // A real mouse click moves the focus to the button, which click() would not do; the test
        // needs the focus to start away from the box.
        QTest::mouseClick(panel->cmdStandard, Qt::LeftButton);

        QCOMPARE(fake->kinds(), (QStringList{"cue", "message"})); // the cue comes first
        QCOMPARE(focusDuringMessage, panel->cmdStandard); // the box gets the focus once the message is closed
        QCOMPARE(fake->cues(), QStringList{"\\cfunable.wav"});
        const auto shown = fake->callsOf("message").first();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.title, kErrorTitle);
        QCOMPARE(shown.style, 48);
        auto *box = panel->findChild<QLineEdit *>(boxToCorrect);
        QCOMPARE(QApplication::focusWidget(), box);
        // The whole wrong value is selected, ready to be typed over.
        QCOMPARE(box->selectedText(), box->text());
        QCOMPARE(panel->lblStandard->text(), QStringLiteral("kept"));
        QVERIFY(panel->lblMessage->isHidden());
        QCOMPARE(int(Module1::UThour), 11);
        QCOMPARE(int(Module1::UTminute), 22);
        QCOMPARE(int(Module1::ZoneOffset), 7);
        QCOMPARE(int(Module1::StandardHour), 3);
        QCOMPARE(Module1::AmPm, QStringLiteral(" XM"));

        // The selection means the next digit replaces the wrong value.
        QTest::keyClicks(box, "9");
        // Without the selection the 9 would not stand alone: it would be added to the old text or
        // refused by the two-character limit.
        QCOMPARE(box->text(), QStringLiteral("9"));
    }

    // Here the focus is in the faulty box all along, so no focus change occurs that could select
    // its text; the error handling has to do it itself.
    void errorSelectsTextOfBoxThatKeptFocus()
    {
        QVERIFY(showActive());
        enter(panel->txtUThour, "12");
        enter(panel->txtUTminute, "75");
        panel->txtUTminute->setFocus();
        // Drops any selection and puts the caret at the end, so that a selection found later must
        // come from the error.
        QTest::keyClick(panel->txtUTminute, Qt::Key_End);
        QVERIFY(!panel->txtUTminute->hasSelectedText());
        QTest::keyClick(panel->txtUTminute, Qt::Key_D, Qt::AltModifier); // Calculate Stan&dard Time
        // Keeps the event loop running until the message is recorded, as the click has not
        // happened yet when keyClick() returns.
        QTRY_COMPARE(fake->callsOf("message").size(), 1); // the access key clicks a moment later
        QCOMPARE(QApplication::focusWidget(), panel->txtUTminute);
        QCOMPARE(panel->txtUTminute->selectedText(), QStringLiteral("75"));
    }

    void typedNonDigitsAreDiscarded_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typedFirst");
        // Each row carries a list of key events, replayed on text that is already in the box.
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("expected");
        for (const char *box : kEntryBoxes) {
            // One list is reused for all rows; streaming it into a row stores a copy, so clearing
            // it afterwards is harmless.
            QTestEventList keys;
            keys.addKeyClick('-');
            boxRow(box, "minus") << "1" << keys << "1";
            keys.clear();
            keys.addKeyClick('.');
            boxRow(box, "point") << "1" << keys << "1";
            keys.clear();
            keys.addKeyClick(Qt::Key_Space, Qt::NoModifier);
            boxRow(box, "blank") << "1" << keys << "1";
            keys.clear();
            keys.addKeyClicks("aZ+,");
            boxRow(box, "letters and signs") << "1" << keys << "1";
            keys.clear();
            keys.addKeyClick(Qt::Key_Return);
            keys.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
            boxRow(box, "Enter") << "1" << keys << "1";
            keys.clear();
            keys.addKeyClicks("2");
            boxRow(box, "digit") << "1" << keys << "12";
            keys.clear();
            keys.addKeyClick(Qt::Key_5, Qt::KeypadModifier);
            boxRow(box, "keypad digit") << "1" << keys << "15";
            keys.clear();
            keys.addKeyClicks("3");
            // The box holds two characters, so a valid third digit is dropped too.
            boxRow(box, "third digit") << "12" << keys << "12";
            keys.clear();
            keys.addKeyClick(Qt::Key_Backspace);
            boxRow(box, "Backspace") << "12" << keys << "1";
            keys.clear();
            // Editing keys must get through the filter: the caret goes before the 1, and the 2
            // typed there makes 21.
            keys.addKeyClick(Qt::Key_Home);
            keys.addKeyClicks("2");
            boxRow(box, "Home then digit") << "1" << keys << "21";
            keys.clear();
            // The caret moves between 1 and 2, and Delete removes the 2.
            keys.addKeyClick(Qt::Key_Left);
            keys.addKeyClick(Qt::Key_Delete);
            boxRow(box, "Left then Delete") << "12" << keys << "1";
            keys.clear();
            keys.addKeyClick('b', Qt::AltModifier); // no access key of the panel
            boxRow(box, "Alt and a letter") << "1" << keys << "1";
            keys.clear();
            // AltGr can arrive as Ctrl and Alt together. The character it types has to be refused
            // like any other non-digit.
            keys.addKeyClick('@', Qt::ControlModifier | Qt::AltModifier);
            boxRow(box, "AltGr character") << "1" << keys << "1";
        }
    }
    void typedNonDigitsAreDiscarded()
    {
        QFETCH(QString, box);
        QFETCH(QString, typedFirst);
        QFETCH(QTestEventList, keys);
        QFETCH(QString, expected);
        QVERIFY(showActive());
        auto *entry = panel->findChild<QLineEdit *>(box);
        entry->setFocus();
        QTest::keyClicks(entry, typedFirst);
        // Makes sure the starting text got in; otherwise an unchanged box would prove nothing.
        QCOMPARE(entry->text(), typedFirst);
        keys.simulate(entry);
        QCOMPARE(entry->text(), expected);
    }

    // What a keyboard layout can type besides ASCII.
    void typedTextBeyondAsciiIsDiscarded_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        // Held as int, so rows convert the flags on the way in and the test converts them back.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        for (const char *box : kEntryBoxes) {
            // The control row: it shows that an event sent this way does insert an accepted
            // character, so the refusals below are real.
            boxRow(box, "ASCII digit") << "7" << int(Qt::NoModifier) << "17";
            // Unicode classes this as a digit, so a filter built on QChar::isDigit() would let it
            // through. Only 0 to 9 may pass.
            boxRow(box, "Arabic-Indic digit") << QString(QChar(0x0663)) << int(Qt::NoModifier) << "1";
            boxRow(box, "full-width digit") << QString(QChar(0xFF15)) << int(Qt::NoModifier) << "1";
            // One character on screen but two QChars, a surrogate pair; neither half may remain in
            // the box.
            boxRow(box, "emoji") << QString::fromUtf8("\xF0\x9F\x98\x80") << int(Qt::NoModifier) << "1";
            boxRow(box, "private use") << QString(QChar(0xE000)) << int(Qt::NoModifier) << "1";
            boxRow(box, "zero-width joiner by Ctrl+Shift")
                << QString(QChar(0x200D)) << int(Qt::ControlModifier | Qt::ShiftModifier) << "1";
        }
    }
    void typedTextBeyondAsciiIsDiscarded()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        QVERIFY(showActive());
        auto *entry = panel->findChild<QLineEdit *>(box);
        entry->setFocus();
        QTest::keyClicks(entry, "1");
        // The unknown key code leaves the text of the event as the only thing that says what was
        // typed.
        QTest::sendKeyEvent(QTest::Click, entry, Qt::Key_unknown, text, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(entry->text(), expected);
    }

    // Committed text from an input method arrives without key presses, so filtering keys alone
    // would miss it. The minus is dropped along with the letter, unlike in pasted text.
    void inputMethodTextKeepsOnlyDigits()
    {
        QVERIFY(showActive());
        panel->txtUThour->setFocus();
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("a-4"));
        QApplication::sendEvent(panel->txtUThour, &composed);
        QCOMPARE(panel->txtUThour->text(), QStringLiteral("4"));
    }

    void pastedTextIsNotFiltered()
    {
        QVERIFY(showActive());
        // Uses the application's real clipboard, so the test replaces whatever it held.
        QGuiApplication::clipboard()->setText(QStringLiteral("-3"));
        panel->txtUThour->setFocus();
        QTest::keyClick(panel->txtUThour, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(panel->txtUThour->text(), QStringLiteral("-3"));
        QVERIFY(panel->cmdStandard->isEnabled());
        panel->cmdStandard->click();
        // The minus survives the paste and counts: -3 - 5 = -8, plus 24 is 16, or 4 PM.
        QCOMPARE(panel->lblStandard->text(), QStringLiteral("04:00 PM"));
    }

    void commandEnabling_data()
    {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("both empty") << ""
                                    << "" << false;
        QTest::newRow("hour") << "3"
                              << "" << true;
        QTest::newRow("minute") << ""
                                << "7" << true;
        QTest::newRow("zeros") << "0"
                               << "0" << true;
        // Together with the next row this shows that having text is not enough: a negative hour
        // with blank minutes enables the button, two negative values do not.
        QTest::newRow("negative hour, minute blank") << "-1"
                                                     << "" << true;
        QTest::newRow("both negative") << "-1"
                                       << "-2" << false;
    }
    void commandEnabling()
    {
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(bool, enabled);
        // Gives the box a text first, so that the row with an empty hour is a real change. Setting
        // an empty text on an empty box would signal nothing, and the test would only see the
        // state left by load().
        panel->txtUThour->setText("9");
        panel->txtUThour->setText(hour);
        panel->txtUTminute->setText(minute);
        QCOMPARE(panel->cmdStandard->isEnabled(), enabled);
    }

    void typingEnablesAndEmptyingDisables()
    {
        QTest::keyClicks(panel->txtUThour, "1");
        QVERIFY(panel->cmdStandard->isEnabled());
        QTest::keyClick(panel->txtUThour, Qt::Key_Backspace);
        QVERIFY(!panel->cmdStandard->isEnabled());
        QTest::keyClicks(panel->txtUTminute, "5");
        QTest::keyClicks(panel->txtUThour, "2");
        QVERIFY(panel->cmdStandard->isEnabled());
        // Empties both boxes at once; the button must follow without a key press.
        panel->clearEntries();
        QVERIFY(!panel->cmdStandard->isEnabled());
    }

    void inputChangeClearsResult_data()
    {
        // A word that picks the action in the test below; the words there must match these rows.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("enabledAfter");
        QTest::newRow("other zone clicked") << "zone" << true;
        // Changing the zone from code sends no clicked signal, so the panel must react to the
        // change of state as well as to the mouse.
        QTest::newRow("zone set by the program") << "zone by program" << true;
        QTest::newRow("daylight clicked") << "daylight" << true;
        QTest::newRow("daylight set by the program") << "daylight by program" << true;
        QTest::newRow("digit typed") << "digit" << true;
        // Empties the minutes, but the hour 0 is still there, so the button stays enabled.
        QTest::newRow("backspace") << "backspace" << true;
        QTest::newRow("clear data") << "clear" << false;
    }
    void inputChangeClearsResult()
    {
        QFETCH(QString, change);
        QFETCH(bool, enabledAfter);
        // 0:05 Eastern falls on the previous day, so both the result and the message are there to
        // be cleared.
        convert(panel, "0", "5");
        QCOMPARE(panel->lblStandard->text(), QStringLiteral("07:05 PM"));
        QVERIFY(!panel->lblMessage->isHidden());
        // Forgets the cue of this conversion, so that the empty list checked at the end covers the
        // change alone.
        fake->clear();

        // A word that matches no branch changes nothing, and the check for an empty result then
        // fails.
        if (change == "zone")
            panel->optCST->click();
        else if (change == "zone by program")
            panel->optHawaii->setChecked(true);
        else if (change == "daylight")
            panel->chkDaylight->click();
        else if (change == "daylight by program")
            panel->chkDaylight->setChecked(true);
        else if (change == "digit")
            QTest::keyClicks(panel->txtUTminute, "1");
        else if (change == "backspace")
            QTest::keyClick(panel->txtUTminute, Qt::Key_Backspace);
        else if (change == "clear")
            panel->clearEntries();

        QVERIFY(panel->lblStandard->text().isEmpty());
        QVERIFY(panel->lblMessage->isHidden());
        QCOMPARE(Module1::PreviousDay, QStringLiteral("False"));
        QCOMPARE(panel->cmdStandard->isEnabled(), enabledAfter);
        QVERIFY(fake->calls.isEmpty()); // no conversion of its own
    }

    // Converting unchanged input again must not toggle or hide the message, and each press gives
    // its own cue.
    void pressingTwiceKeepsMessage()
    {
        convert(panel, "0", "");
        panel->cmdStandard->click();
        QVERIFY(!panel->lblMessage->isHidden());
        QCOMPARE(panel->lblStandard->text(), QStringLiteral("07:00 PM"));
        QCOMPARE(fake->cues(), (QStringList{"\\working", "\\working"}));
    }

    void panelsShareOneSetOfVariables()
    {
        // Added before the first conversion, because load() puts the shared PreviousDay back to
        // "False".
        TimePanel *other = addPanel(TimePanelConfig::advanced());
        convert(panel, "0", "");
        QCOMPARE(Module1::PreviousDay, QStringLiteral("True"));
        // 12 - 5 = 7 stays on the same day, so the second panel overwrites the "True" left by the
        // first.
        convert(other, "12", "");
        QCOMPARE(Module1::PreviousDay, QStringLiteral("False"));
        QCOMPARE(other->lblStandard->text(), QStringLiteral("07:00 AM"));
        QVERIFY(other->lblMessage->isHidden());
        // Each panel shows only its own outcome.
        QCOMPARE(panel->lblStandard->text(), QStringLiteral("07:00 PM"));
        QVERIFY(!panel->lblMessage->isHidden());
    }

    void mouseFocusSelectsWholeText()
    {
        QVERIFY(showActive());
        QTest::keyClicks(panel->txtUThour, "12");
        // Takes the focus away, so that the click below is what brings it back.
        panel->cmdStandard->setFocus();
        QTest::mouseClick(panel->txtUThour, Qt::LeftButton, {}, panel->txtUThour->rect().center());
        QVERIFY(panel->txtUThour->hasFocus());
        // A mouse press normally places the caret and drops the selection, so the box must keep
        // its text selected through the click that focuses it.
        QCOMPARE(panel->txtUThour->selectedText(), QStringLiteral("12"));
        // Once focused, a click places the caret as usual.
        QTest::mouseClick(panel->txtUThour, Qt::LeftButton, {}, panel->txtUThour->rect().center());
        QVERIFY(!panel->txtUThour->hasSelectedText());
    }

    void tabFocusSelectsWholeText_data()
    {
        QTest::addColumn<bool>("backwards");
        QTest::newRow("Tab into the minutes box") << false;
        QTest::newRow("Shift+Tab into the hours box") << true;
    }
    void tabFocusSelectsWholeText()
    {
        QFETCH(bool, backwards);
        QVERIFY(showActive());
        QTest::keyClicks(panel->txtUThour, "12");
        QTest::keyClicks(panel->txtUTminute, "34");
        // Forwards goes from hours to minutes, backwards the other way, so each row tests a
        // different box as the target.
        QLineEdit *from = backwards ? panel->txtUTminute : panel->txtUThour;
        QLineEdit *to = backwards ? panel->txtUThour : panel->txtUTminute;
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), to);
        QCOMPARE(to->selectedText(), to->text());
        QTest::keyClicks(to, "5");
        // The selected text is replaced as a whole: 34 or 12 becomes 5.
        QCOMPARE(to->text(), QStringLiteral("5"));
    }

    void helpExplainsPanel()
    {
        panel->showHelp();
        // Help is one message box without a cue.
        QCOMPARE(fake->kinds(), QStringList{"message"});
        const auto help = fake->calls.first();
        QCOMPARE(help.title, QStringLiteral("UT to Standard Time Help"));
        QCOMPARE(help.style, 0);
        // Pins the text exactly, including the three leading blanks of each paragraph and the line
        // breaks.
        QCOMPARE(help.text,
                 QStringLiteral("   Universal Time is used in astronomy to avoid\r\n"
                                "confusion between time zones. It uses the 24 hour\r\n"
                                "system, wereby 1:00 PM is called 13:00.\r\n"
                                "   Click the Daylight Savings Time checkbox if\r\n"
                                "daylight savings time is in effect. Enter the\r\n"
                                "UT hours and or minutes in their respective input\r\n"
                                "fields and click the Calculate Standard Time button."));
    }

    void messageShowsHeadingAloneOnFirstLine_data()
    {
        QTest::addColumn<bool>("advanced");
        // The number of blanks between "Message:" and the sentence in the label's text; it differs
        // between the two configurations.
        QTest::addColumn<int>("blanks");
        // The most lines the message may take, heading included, and the height the label must
        // have room for.
        QTest::addColumn<int>("lines");
        QTest::newRow("first level") << false << 79 << 2;
        QTest::newRow("advanced") << true << 33 << 3;
    }
    void messageShowsHeadingAloneOnFirstLine()
    {
        QFETCH(bool, advanced);
        QFETCH(int, blanks);
        QFETCH(int, lines);
        TimePanel *p = advanced ? addPanel(TimePanelConfig::advanced()) : panel;
        // Hour 0 falls on the previous day, which makes the message visible before the window is
        // laid out.
        convert(p, "0", "");
        QVERIFY(showActive());
        MessageLabel *message = p->lblMessage;
        QCOMPARE(message->text(), QStringLiteral("Message:") + QString(blanks, ' ') + kSentence);

        // Wraps at the width the label really has, so the window must be shown by now.
        const QStringList shown = message->displayLines(message->contentsRect().width());
        QVERIFY2(shown.size() <= lines, qPrintable(shown.join('|')));
        QCOMPARE(shown.first(), QStringLiteral("Message:"));
        // Joining the remaining lines with single blanks must give back the sentence, so no word
        // is lost or split and no padding blanks remain.
        QCOMPARE(shown.mid(1).join(' '), kSentence);
        QVERIFY(message->height() >= lines * message->fontMetrics().lineSpacing());

        // What is painted: nothing to the right of "Message:" on its line,
        // the sentence on the line below.
        const QImage image = message->grab().toImage();
        // Sampled in the top right corner, where nothing should be painted, as the heading stands
        // at the left.
        const QRgb background = image.pixel(image.width() - 1, 0);
        const int lineHeight = message->fontMetrics().lineSpacing();
        // Scans a band one text line high and returns the rightmost column with a pixel clearly
        // darker than the background, or -1 if there is none. The margin of 60 grey levels skips
        // the faint edges of smoothed letters.
        const auto rightmostInk = [&](int top) {
            int right = -1;
            // Stops at the bottom of the image when the band would reach beyond it.
            for (int y = top; y < qMin(top + lineHeight, image.height()); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < qGray(background) - 60)
                        right = qMax(right, x);
            return right;
        };
        const int headingWidth = message->fontMetrics().horizontalAdvance(QStringLiteral("Message:"));
        const int firstLine = rightmostInk(0);
        // Rules out an empty first line, whose -1 would pass the upper limit below.
        QVERIFY(firstLine > 0);
        // Two pixels of tolerance for letters that reach past their advance width. Image pixels
        // and font units agree at a device pixel ratio of 1.
        QVERIFY2(firstLine <= headingWidth + 2, qPrintable(QString::number(firstLine)));
        // Ink beyond twice the heading's width can only come from the longer sentence, so it
        // really is painted on the second line.
        QVERIFY(rightmostInk(lineHeight) > headingWidth * 2);
    }
};

SQ_TEST_MAIN(TestTimePanel)
#include "tst_timepanel.moc"
