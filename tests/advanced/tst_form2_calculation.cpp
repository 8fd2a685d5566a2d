// SPDX-License-Identifier: MIT
#include "AdvancedCalculationExamples.h"
#include "Form2Fixture.h"
#include "TestEnvironment.h"
#include "platform/OleColor.h"
#include "ut_time/MessageLabel.h"
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>

using namespace sq;

// Drives a real advanced window through clicks and keys and compares what its boxes show with
// expected texts, while a fake platform logs the sound cues, messages and prompts it asks for.
// Each test starts from a new window and an empty log made by the fixture. Tests that must prove a
// box was written or left alone first fill the result boxes with marker texts, then act, then
// compare. Tests that depend on focus or access keys first show and activate the window; the
// others send events straight to the hidden widgets.
class TestForm2Calculation : public QObject {
    Q_OBJECT
    Form2Fixture f;

    // Marks each result box with its own object name, so a later compare tells a box that was
    // rewritten from one left alone, and also shows if two boxes were swapped. The boxes are
    // read-only to the user, but setText still writes to them.
    void keepOldResults()
    {
        for (QLineEdit *box : f.results())
            box->setText(QStringLiteral("old ") + box->objectName());
        // Text9 belongs to the inch converter and is not part of results(), so it gets its marker
        // separately.
        f.form->Text9->setText(QStringLiteral("old Text9"));
    }
    // The order must match results() in the fixture: Text10 follows Text8, and Text9 is absent.
    QStringList oldResults() const { return {"old Text5", "old Text6", "old Text7", "old Text8", "old Text10"}; }
    // Expects keepOldResults() to have run before the click, and the log to hold the calls of that
    // one click alone, because the cue list and the single message are compared exactly. A failed
    // compare returns from this helper only, so the caller goes on to its next line.
    void verifyRefusal(const QStringList &cues)
    {
        QCOMPARE(f.fake->cues(), cues);
        const auto messages = f.fake->callsOf("message");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, QStringLiteral("No zero values are allowed\r\nin the user input fields."));
        QCOMPARE(messages[0].title, QStringLiteral("Calculate Error"));
        QCOMPARE(messages[0].style, 48);
        QCOMPARE(f.fake->kinds().last(), QStringLiteral("message")); // the cue comes first
        QCOMPARE(f.resultTexts(), oldResults());
    }

private slots:
    // Qt Test runs init and cleanup around each data row as well as each plain test, so no row
    // sees the entries, log or enabled buttons of the row before.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void loadsHiddenWithCalculateDisabledAndPanelReady()
    {
        // The fixture creates and registers the window but does not show it, so this checks the
        // state left by construction alone.
        QVERIFY(!f.form->isVisible());
        QCOMPARE(f.form->objectName(), QStringLiteral("Form2"));
        QCOMPARE(f.form->windowTitle(), QStringLiteral("Starquill (Advanced)"));
        QVERIFY(!(f.form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(f.form->windowFlags() & Qt::WindowMinimizeButtonHint);
        // Equal minimum and maximum sizes mean that the window cannot be resized.
        QCOMPARE(f.form->minimumSize(), f.form->maximumSize());
        QVERIFY(!f.form->cmdCalculate->isEnabled());
        QVERIFY(!f.form->fraUTtime->cmdStandard->isEnabled());
        QVERIFY(f.form->fraUTtime->optEST->isChecked());
        QCOMPARE(Module1::PreviousDay, QStringLiteral("False"));
        // The advanced panel's message: its heading, 33 blanks, its sentence.
        QCOMPARE(f.form->fraUTtime->lblMessage->text(),
                 QStringLiteral("Message:") + QString(33, QLatin1Char(' '))
                     + QStringLiteral("This Standard Time falls on the previous day's calendar date."));
    }

    // Captions are compared character for character, so leading and trailing blanks count. The
    // ampersand marks the access key: "Calc&ulate" answers to Alt+U and "&Inch - Millimeter " to
    // Alt+I, which later tests press.
    void controlsCarryTheirCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Label1") << "Label1"
                                << "Telescope Focal Length :";
        QTest::newRow("Label3 two blanks") << "Label3"
                                           << "  Telescope Aperture :";
        QTest::newRow("Label4 three blanks") << "Label4"
                                             << "   Eyepiece Apparent FOV :";
        QTest::newRow("Label12") << "Label12"
                                 << "deg";
        QTest::newRow("Label8 three blanks") << "Label8"
                                             << "   Magnification Limit :";
        QTest::newRow("Label13 no blank before colon") << "Label13"
                                                       << "Theoretical Resolution:";
        QTest::newRow("cmdCalculate") << "cmdCalculate"
                                      << "Calc&ulate";
        QTest::newRow("cmdInchToMill trailing blank") << "cmdInchToMill"
                                                      << "&Inch - Millimeter ";
        QTest::newRow("Frame1") << "Frame1"
                                << "User Input";
        QTest::newRow("Frame2") << "Frame2"
                                << "Calculation Results";
    }
    void controlsCarryTheirCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QWidget *w = f.form->findChild<QWidget *>(name);
        QVERIFY(w);
        QString text;
        // Labels and buttons keep their caption in text(), group boxes in title(). A widget of
        // another kind leaves the text empty, and the compare fails.
        if (auto *l = qobject_cast<QLabel *>(w))
            text = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            text = b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            text = g->title();
        QCOMPARE(text, caption);
    }

    // The leading blanks of a caption must show as an indent, not vanish in
    // a right-aligned column: compare where the ink starts with a label of
    // the same frame whose text begins with the same letter but no blanks.
    void leadingBlanksOfLabelsShow_data()
    {
        QTest::addColumn<QString>("indented");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("blanks");
        QTest::newRow("Label3 beside Label1") << "Label3"
                                              << "Label1" << 2;
        QTest::newRow("Label4 beside Label2") << "Label4"
                                              << "Label2" << 3;
        QTest::newRow("Label8 beside Label5") << "Label8"
                                              << "Label5" << 3;
    }
    void leadingBlanksOfLabelsShow()
    {
        QFETCH(QString, indented);
        QFETCH(QString, plain);
        QFETCH(int, blanks);
        // The window is shown first so that the labels have their final places before their
        // geometry is read.
        QVERIFY(f.showActive());
        auto *blanked = f.form->findChild<QLabel *>(indented);
        auto *reference = f.form->findChild<QLabel *>(plain);
        // Both labels must be children of the same frame: their geometry is then in the
        // coordinates of that frame, which are also those of the grabbed image.
        QVERIFY(blanked && reference && blanked->parentWidget() == reference->parentWidget());
        QWidget *frame = blanked->parentWidget();
        const QImage image = frame->grab().toImage();
        // Scans the columns of a label from left to right and returns the first x with a dark
        // pixel, or -1 if there is none. Gray below 100 counts as ink; a frame background such as
        // the 192 gray of Frame1 stays well above that.
        const auto firstInk = [&](const QLabel *l) {
            const QRect r = l->geometry();
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    if (qGray(image.pixel(x, y)) < 100)
                        return x;
            return -1;
        };
        const int plainInk = firstInk(reference);
        QVERIFY(plainInk >= 0);
        // Both texts begin with the same letter, so the space before its ink cancels out and the
        // difference is the indent alone. If the indented label had no ink, the -1 would make the
        // indent negative and the test would fail.
        const int indent = firstInk(blanked) - plainInk;
        const int blankWidth = blanked->fontMetrics().horizontalAdvance(QString(blanks, QLatin1Char(' ')));
        // One pixel of rounding is allowed: if the blanks measure 8 pixels, an indent of 7 to 9
        // passes.
        QVERIFY2(qAbs(indent - blankWidth) <= 1,
                 qPrintable(QStringLiteral("indent %1, blanks %2").arg(indent).arg(blankWidth)));
    }

    void boxesAreGreenNamedAndLockedWhereResults()
    {
        // The four input boxes must come first, since the loop takes index 4 and above as
        // read-only results. The names below follow the same order, with Text9 last.
        const QList<QLineEdit *> boxes{f.form->Text1, f.form->Text2, f.form->Text3, f.form->Text4,  f.form->Text5,
                                       f.form->Text6, f.form->Text7, f.form->Text8, f.form->Text10, f.form->Text9};
        const QStringList names{
            "Telescope Focal Length (mm)", "Eyepiece Focal Length (mm)", "Telescope Aperture (mm)",
            "Eyepiece Apparent FOV (deg)", "Magnification result",       "Focal Ratio result",
            "True Field result",           "Magnification Limit result", "Theoretical Resolution result",
            "Inch - Millimeter result"};
        for (int i = 0; i < boxes.size(); ++i) {
            QCOMPARE(boxes[i]->accessibleName(), names[i]);
            QCOMPARE(boxes[i]->isReadOnly(), i >= 4);
            QCOMPARE(boxes[i]->palette().color(QPalette::Base), QColor(0, 255, 0));
        }
        QCOMPARE(f.form->Frame1->palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(f.form->cmdCalculate->toolTip(), QStringLiteral("Calculates after filling out User Input fields."));
        QCOMPARE(f.form->cmdInchToMill->toolTip(), QStringLiteral("Converts inches to millimeters."));
    }

    // No box stops at a length: a long paste into an input box, or a long
    // text the window writes into a result box, is kept whole.
    void boxesKeepTextOfAnyLength_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name :
             {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10"})
            QTest::newRow(name) << QString(name);
    }
    void boxesKeepTextOfAnyLength()
    {
        QFETCH(QString, name);
        auto *box = f.form->findChild<QLineEdit *>(name);
        QVERIFY(box);
        // A QLineEdit stops at 32767 characters by default, so 40000 would be cut unless the box
        // raises its limit.
        const QString text = QString(40000, QLatin1Char('7'));
        // A read-only box ignores a paste, so it is filled by setText, which respects the length
        // limit too. An input box gets a real Ctrl+V from the clipboard and needs the focus for
        // it.
        if (box->isReadOnly()) {
            box->setText(text);
        } else {
            QVERIFY(f.showActive());
            box->setFocus();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(box->text().size(), text.size());
    }

    void tabVisitsInputsButtonsPanelThenResults()
    {
        QVERIFY(f.showActive());
        // Disabled buttons take no focus.
        f.typeInputs({"1", "1", "1", "1"});
        // An hour enables the Standard button of the panel, just as the four entries enable
        // Calculate; without them Tab would skip both buttons.
        QTest::keyClicks(f.form->fraUTtime->txtUThour, "5");
        f.form->Text1->setFocus();
        QList<QWidget *> visited{f.form->Text1};
        // Follows Tab until it returns to Text1, recording each stop once. The bound of 40 ends
        // the loop if the chain never comes back.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == f.form->Text1)
                break;
            visited << QApplication::focusWidget();
        }
        const QList<QWidget *> start{f.form->Text1,
                                     f.form->Text2,
                                     f.form->Text3,
                                     f.form->Text4,
                                     f.form->cmdCalculate,
                                     f.form->cmdInchToMill,
                                     f.form->fraUTtime->txtUThour};
        QCOMPARE(visited.mid(0, start.size()), start);
        const int firstResult = visited.indexOf(f.form->Text5);
        // indexOf gives -1 if Tab never reached Text5, and this check stops the loop below from
        // starting at that index.
        QVERIFY(firstResult > 0);
        // From the first result box onward no stop may lie inside the time panel, so the whole
        // panel comes before the results.
        for (int i = firstResult; i < visited.size(); ++i)
            QVERIFY2(!f.form->fraUTtime->isAncestorOf(visited[i]), "a panel control after the result boxes");
        QVERIFY(visited.contains(f.form->fraUTtime->cmdStandard));
    }

    // --- enabling rule -----------------------------------------------------

    void calculateWaitsForAllFourBoxes_data()
    {
        QTest::addColumn<int>("lastBox");
        QTest::newRow("Text1 last") << 0;
        QTest::newRow("Text2 last") << 1;
        QTest::newRow("Text3 last") << 2;
        QTest::newRow("Text4 last") << 3;
    }
    void calculateWaitsForAllFourBoxes()
    {
        QFETCH(int, lastBox);
        // Fills the three other boxes and finds the button disabled after each pass, including the
        // pass that skips lastBox. With lastBox 1, Text1, Text3 and Text4 hold "12", and the
        // single 5 typed into Text2 enables the button.
        for (int i = 0; i < 4; ++i) {
            if (i != lastBox)
                QTest::keyClicks(f.inputs()[i], QStringLiteral("12"));
            QVERIFY(!f.form->cmdCalculate->isEnabled());
        }
        QTest::keyClick(f.inputs()[lastBox], Qt::Key_5); // the first character enables
        QVERIFY(f.form->cmdCalculate->isEnabled());
    }

    // The button looks only at whether each box has had some text, so a blank is enough, and
    // clearing boxes later does not take the permission back. Bad entries are therefore refused at
    // the click, as the refusal tests show.
    void blankCountsAsFilledAndEmptyingNeverDisables()
    {
        f.typeInputs({"1000", "25", "100", " "});
        QVERIFY(f.form->cmdCalculate->isEnabled());
        f.form->Text4->clear();
        f.form->Text2->clear();
        QVERIFY(f.form->cmdCalculate->isEnabled());
    }

    // --- Calculate ---------------------------------------------------------

    void calculateFillsAllFiveResults_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("expected");
        // The expected texts of a row must be in the order of results(), with Text10 last.
        for (const auto &row : examples::advancedResults())
            QTest::newRow(row.name) << row.entries << row.texts;
    }
    void calculateFillsAllFiveResults()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, expected);
        // With markers in place, a result that Calculate failed to write shows as "old ..."
        // instead of passing as an empty or earlier value.
        keepOldResults();
        f.calculate(entries);
        QCOMPARE(f.resultTexts(), expected);
        QCOMPARE(f.fake->cues(), QStringList{"\\working"});
        QVERIFY(f.fake->callsOf("message").isEmpty());
        QCOMPARE(f.form->Text9->text(), QStringLiteral("old Text9"));
    }

    void calculateRefuses_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("cues");
        const QStringList refusedAtOnce{"\\cfunable"};
        const QStringList refusedAfterWorking{"\\working", "\\cfunable"};
        // A refusal found before the calculation starts gives the refusal cue alone; one found
        // during it comes after the working cue. In both cases the message is the same and all
        // five old results stay, so no partial set of results is shown.
        for (const auto &row : examples::advancedRefusals())
            QTest::newRow(row.name) << row.entries << (row.afterWork ? refusedAfterWorking : refusedAtOnce);
    }
    void calculateRefuses()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, cues);
        keepOldResults();
        f.calculate(entries);
        verifyRefusal(cues);
        QCOMPARE(f.form->Text9->text(), QStringLiteral("old Text9"));
    }

    void emptiedBoxAfterEnablingIsRefusedKeepingResults()
    {
        f.calculate({"1000", "25", "100", "50"});
        QCOMPARE(f.form->Text5->text(), QStringLiteral("40 X"));
        f.form->Text2->selectAll();
        QTest::keyClick(f.form->Text2, Qt::Key_Backspace);
        QVERIFY(f.form->cmdCalculate->isEnabled());
        keepOldResults();
        // Drops the cue of the first, successful click; otherwise verifyRefusal would find
        // "\\working" in front of the refusal cue.
        f.fake->clear();
        f.form->cmdCalculate->click();
        verifyRefusal({"\\cfunable"});
    }

    void calculateAccessKeyRuns()
    {
        QVERIFY(f.showActive());
        f.typeInputs({"1000", "25", "100", "50"});
        // The key goes to the window, not to the button, so it works only through the shortcut
        // made from the ampersand in the caption, which needs an active window.
        QTest::keyClick(f.form, Qt::Key_U, Qt::AltModifier);
        QTRY_COMPARE(f.form->Text5->text(), QStringLiteral("40 X")); // an access key clicks after a short delay
    }

    // --- Enter as the default button ----------------------------------------

    void enterRunsCalculateFromAnyBox_data()
    {
        // The rows cover an input box, the keypad key, a read-only result box and two controls
        // inside the time panel, which findChild reaches because it searches nested children too.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::newRow("Text1 Return") << "Text1" << int(Qt::Key_Return);
        QTest::newRow("Text4 keypad Enter") << "Text4" << int(Qt::Key_Enter);
        QTest::newRow("result box") << "Text7" << int(Qt::Key_Return);
        QTest::newRow("time hour box") << "txtUThour" << int(Qt::Key_Return);
        QTest::newRow("zone option") << "optPST" << int(Qt::Key_Return);
    }
    void enterRunsCalculateFromAnyBox()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QVERIFY(f.showActive());
        f.typeInputs({"1200", "9", "114", "52"});
        QWidget *target = f.form->findChild<QWidget *>(focus);
        target->setFocus();
        // Qt reports the keypad key as Key_Enter with the keypad modifier, and the main one as
        // Key_Return without it.
        QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // 1200 / 9 = 133.33, so this text proves that Calculate ran. The next two checks make sure
        // that the key itself changed no entry.
        QCOMPARE(f.form->Text5->text(), QStringLiteral("133.33 X"));
        QCOMPARE(f.form->Text1->text(), QStringLiteral("1200"));
        QVERIFY(f.form->fraUTtime->txtUThour->text().isEmpty());
    }

    void enterDoesNothingWhileCalculateDisabled()
    {
        QVERIFY(f.showActive());
        // Text4 stays empty, so Calculate was never enabled. Enter must then cause no call to the
        // platform at all, not even a refusal cue.
        f.typeInputs({"1000", "25", "100"});
        keepOldResults();
        f.form->Text3->setFocus();
        QTest::keyClick(f.form->Text3, Qt::Key_Return);
        QVERIFY(f.fake->calls.isEmpty());
        QCOMPARE(f.resultTexts(), oldResults());
    }

    // A focused command button takes Enter for itself; Calculate focused runs once.
    void enterOnFocusedButtonRunsThatButton_data()
    {
        // Each row expects output from its own button and empty text from the other two: 1 inch
        // gives 25.4 mm, hour 13 in the preselected EST zone gives 08:00 AM, and 1000 / 25 gives
        // 40 X.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("inch");
        QTest::addColumn<QString>("magnification");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QStringList>("cues");
        QTest::newRow("cmdInchToMill") << "cmdInchToMill"
                                       << "25.4 mm"
                                       << ""
                                       << "" << QStringList{"\\working"};
        QTest::newRow("cmdStandard") << "cmdStandard"
                                     << ""
                                     << ""
                                     << "08:00 AM" << QStringList{"\\working"};
        QTest::newRow("cmdCalculate") << "cmdCalculate"
                                      << ""
                                      << "40 X"
                                      << "" << QStringList{"\\working"};
    }
    void enterOnFocusedButtonRunsThatButton()
    {
        QFETCH(QString, button);
        QFETCH(QString, inch);
        QFETCH(QString, magnification);
        QFETCH(QString, standard);
        QFETCH(QStringList, cues);
        QVERIFY(f.showActive());
        // All entries are filled in for each row, so Calculate is enabled and would show 40 X if
        // Enter also reached it as the default button.
        f.typeInputs({"1000", "25", "100", "50"});
        QTest::keyClicks(f.form->fraUTtime->txtUThour, "13");
        f.fake->promptAnswers = {"1"};
        auto *focused = f.form->findChild<QPushButton *>(button);
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Return);
        QCOMPARE(f.form->Text9->text(), inch);
        QCOMPARE(f.form->Text5->text(), magnification);
        QCOMPARE(f.form->fraUTtime->lblStandard->text(), standard);
        // A single cue shows that one action ran, and ran once; a focused Calculate that was
        // triggered twice would log two.
        QCOMPARE(f.fake->cues(), cues);
    }

    // Typed as a user would, with Tab between the boxes and Enter at the end;
    // then a box emptied and Enter again; then to the first level and back.
    void keyboardOnlyRoundTrip()
    {
        QVERIFY(f.showActive());
        f.form->Text1->setFocus();
        // Each Tab moves on to the next input, so the fourth entry is typed outside the loop and
        // the focus stays in Text4 for Enter.
        for (const char *entry : {"1200", "9", "114"}) {
            QTest::keyClicks(QApplication::focusWidget(), entry);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClicks(QApplication::focusWidget(), "52");
        QCOMPARE(QApplication::focusWidget(), f.form->Text4);
        QTest::keyClick(f.form->Text4, Qt::Key_Return);
        // For these entries 1200 / 9 = 133.33, 1200 / 114 = 10.53 and 52 / 133.33 = 0.39.
        const QStringList expected{"133.33 X", "f/10.53", "0.39 deg.", "269.496 X", "0.9824561 sec."};
        QCOMPARE(f.resultTexts(), expected);

        f.fake->clear();
        f.form->Text2->setFocus();
        f.form->Text2->selectAll();
        QTest::keyClick(f.form->Text2, Qt::Key_Delete);
        QTest::keyClick(f.form->Text2, Qt::Key_Return);
        // The cleared log must now hold just the refusal cue and its message, in that order; the
        // results of the first run stay on show.
        QCOMPARE(f.fake->kinds(), (QStringList{"cue", "message"}));
        QCOMPARE(f.fake->callsOf("message").first().title, QStringLiteral("Calculate Error"));
        QCOMPARE(f.resultTexts(), expected);

        // Ctrl+F hides the window without deleting it, so f.form stays valid and the same boxes
        // can be read after the return. Even the emptied Text2 and the enabled button must come
        // back as they were.
        QTest::keyClick(f.form->Text2, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!f.form->isVisible());
        Shell::instance().switchToAdvanced();
        QVERIFY(f.showActive());
        QCOMPARE(f.form->Text1->text(), QStringLiteral("1200"));
        QVERIFY(f.form->Text2->text().isEmpty());
        QCOMPARE(f.resultTexts(), expected);
        QVERIFY(f.form->cmdCalculate->isEnabled());
    }

    // --- Inch - Millimeter --------------------------------------------------

    void inchConversionRounds_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        // Products are rounded to two decimals without trailing zeros: 0.01 * 25.4 = 0.254 gives
        // 0.25, and 2.54 * 25.4 = 64.516 gives 64.52. Text after the number is ignored, and a
        // negative number is converted like a positive one.
        QTest::newRow("1") << "1"
                           << "25.4 mm";
        QTest::newRow("0.3") << "0.3"
                             << "7.62 mm";
        QTest::newRow("8") << "8"
                           << "203.2 mm";
        QTest::newRow("0.01 rounded") << "0.01"
                                      << "0.25 mm";
        QTest::newRow("2.54 rounded") << "2.54"
                                      << "64.52 mm";
        QTest::newRow("3.3 with unit") << "3.3 in"
                                       << "83.82 mm";
        QTest::newRow("negative") << "-1"
                                  << "-25.4 mm";
    }
    void inchConversionRounds()
    {
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        keepOldResults();
        // The answer must be in place before the click, because the prompt is asked and answered
        // while click() runs.
        f.fake->promptAnswers = {answer};
        f.form->cmdInchToMill->click();
        const auto prompts = f.fake->callsOf("prompt");
        QCOMPARE(prompts.size(), 1);
        QCOMPARE(prompts[0].text, QStringLiteral("Enter the number of inches to be converted to millimeters."));
        QCOMPARE(prompts[0].title, QStringLiteral("Inch - Millimeter Converter"));
        QCOMPARE(f.form->Text9->text(), expected);
        QCOMPARE(f.fake->cues(), QStringList{"\\working"});
        // The converter writes to Text9 alone, just as Calculate leaves Text9 untouched.
        QCOMPARE(f.resultTexts(), oldResults());
    }

    void inchConversionEndsSilently_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("cues");
        // Cancel is a null string. Like zero and text without a number, it ends the conversion
        // before the working cue.
        QTest::newRow("cancel") << QString() << QStringList{};
        QTest::newRow("zero") << "0" << QStringList{};
        QTest::newRow("abc") << "abc" << QStringList{};
        // A single holds up to about 3.4e38, so 1e39 already fails as an entry, before the cue.
        // 1e38 fits, but times 25.4 it is 2.54e39, so the next row fails after the cue.
        QTest::newRow("entry beyond single") << "1e39" << QStringList{};
        QTest::newRow("product beyond single") << "1e38" << QStringList{"\\working"};
    }
    void inchConversionEndsSilently()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, cues);
        keepOldResults();
        f.fake->promptAnswers = {answer};
        f.form->cmdInchToMill->click();
        // The marker shows that a conversion that ends early neither clears nor overwrites the
        // last answer.
        QCOMPARE(f.form->Text9->text(), QStringLiteral("old Text9"));
        QCOMPARE(f.fake->cues(), cues);
        QVERIFY(f.fake->callsOf("message").isEmpty());
        QCOMPARE(f.resultTexts(), oldResults());
    }

    void inchAccessKeyRuns()
    {
        QVERIFY(f.showActive());
        f.fake->promptAnswers = {"8"};
        QTest::keyClick(f.form, Qt::Key_I, Qt::AltModifier);
        // The access key clicks after a short delay, so the compare is retried until 8 * 25.4 =
        // 203.2 appears.
        QTRY_COMPARE(f.form->Text9->text(), QStringLiteral("203.2 mm"));
    }
};

SQ_TEST_MAIN(TestForm2Calculation)
#include "tst_form2_calculation.moc"
