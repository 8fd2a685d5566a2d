// SPDX-License-Identifier: MIT
#include "FakePlatform.h"
#include "TestEnvironment.h"
#include "about/frmAbout.h"
#include "platform/Announcement.h"
#include "shell/Shell.h"
#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <memory>

using namespace sq;
using sq::test::FakePlatform;

namespace {
// Keys under which the tests place values in the fake's registry map, to be found by the box when
// it loads.
const QString kVersionKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
const QString kMsInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSInfo");
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kMsInfoFolder = QStringLiteral("C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo");
// Must stay below kMsInfoFolder: globals in one source file are initialised in the order they are
// defined.
const QString kMsInfoExe = kMsInfoFolder + QStringLiteral("\\msinfo32.exe");

// A single flat colour lets one sampled pixel tell which icon is shown, even after scaling.
QIcon solidIcon(const QColor &color, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(color);
    return QIcon(pixmap);
}
} // namespace

// Each test fills the fake platform with registry values and files, opens the box and works it
// with simulated clicks and keys. The checks then compare the widgets and the programs, cues and
// messages the fake recorded. The fake must be filled before openBox, because the box reads the
// registry while loading.
class TestFrmAbout : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<FakePlatform> fake;
    // The box deletes itself when it closes. QPointer turns null at that moment, which lets tests
    // check for the deletion and lets cleanup run either way.
    QPointer<frmAbout> box;

    // Waits for activation because focus and key events need an active window. A timeout only
    // warns, so tests that do not depend on the focus can still pass. The box has no parent; it
    // ends by closing or in cleanup.
    frmAbout *openBox()
    {
        box = new frmAbout;
        box->show();
        if (!QTest::qWaitForWindowActive(box))
            qWarning("About box did not become active");
        return box;
    }
    // A missing widget ends the whole test program through qFatal, so callers use the result
    // without a null check. Valid only while box is set.
    template <typename T>
    T *child(const char *name) const
    {
        T *w = box->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    // The two buttons are told apart only by the index at the end of the name: 0 is OK and 1 is
    // System Info.
    QPushButton *okButton() const { return child<QPushButton>("cmdAction_0"); }
    QPushButton *systemInfoButton() const { return child<QPushButton>("cmdAction_1"); }
    QLabel *label(const char *name) const { return child<QLabel>(name); }

private slots:
    // Qt Test runs init and cleanup around each test function and around each row of a data table,
    // so no recorded call or registry value carries over.
    void init() { fake = std::make_unique<FakePlatform>(); }
    // The box goes first, while the fake it may still call exists; the fake goes last. Deleting a
    // box that has already closed is deleting null, which does nothing.
    void cleanup()
    {
        delete box.data();
        Shell::instance().reset();
        fake.reset();
    }

    void loadFillsTitleVersionAndDescription()
    {
        openBox();
        QCOMPARE(box->objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(box->windowTitle(), QStringLiteral("About STARQUILL"));
        QCOMPARE(label("lblTitle_0")->text(), QStringLiteral("STARQUILL"));
        QCOMPARE(label("lblTitle_1")->text(), QStringLiteral("STARQUILL"));
        QCOMPARE(label("lblVersion")->text(), QStringLiteral("Version 3.0.8"));
        QCOMPARE(label("lblDescription")->text(), QStringLiteral("Freeware"));
        QCOMPARE(label("lblLicense")->text(), QStringLiteral("License Information"));
        QCOMPARE(label("lblUserLabels")->text(), QStringLiteral("User:\r\nCompany:"));
        QCOMPARE(okButton()->text(), QStringLiteral("OK"));
        QCOMPARE(systemInfoButton()->text(), QStringLiteral("&System Info..."));
        // Opening the box must make no sound; cues belong to the buttons.
        QVERIFY(fake->cues().isEmpty());
    }

    // An empty owner or organisation means that the value is absent from the registry, not stored
    // as an empty string. The last column leaves out the company when there is none.
    void userLinesFromRegistry_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("organisation");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("told"); // the user lines as the box says them when it opens

        QTest::newRow("owner and organisation") << "Ada Lovelace"
                                                << "Analytical Engines Ltd"
                                                << "Ada Lovelace\r\nAnalytical Engines Ltd"
                                                << "User: Ada Lovelace. Company: Analytical Engines Ltd";
        QTest::newRow("owner only") << "Ada Lovelace"
                                    << ""
                                    << "Ada Lovelace"
                                    << "User: Ada Lovelace";
        // The placeholder keeps the first line occupied, so the organisation stays on the second
        // line, level with its "Company:" caption.
        QTest::newRow("no owner, organisation still second")
            << ""
            << "Analytical Engines Ltd"
            << "No user name available\r\nAnalytical Engines Ltd"
            << "User: No user name available. Company: Analytical Engines Ltd";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "No user name available"
                                 << "User: No user name available";
        // QLabel guesses the format of its text by default and would draw the tags as bold type.
        // This row and the PlainText check below guard against that.
        QTest::newRow("markup shown as typed") << "<b>Ada</b> & Co"
                                               << ""
                                               << "<b>Ada</b> & Co"
                                               << "User: <b>Ada</b> & Co";
    }
    void userLinesFromRegistry()
    {
        QFETCH(QString, owner);
        QFETCH(QString, organisation);
        QFETCH(QString, expected);
        QFETCH(QString, told);
        if (!owner.isEmpty())
            fake->registry.insert({kVersionKey, QStringLiteral("RegisteredOwner")}, owner);
        if (!organisation.isEmpty())
            fake->registry.insert({kVersionKey, QStringLiteral("RegisteredOrganization")}, organisation);
        openBox();
        QLabel *info = label("lblUserInfo");
        QCOMPARE(info->text(), expected);
        QCOMPARE(info->textFormat(), Qt::PlainText);
        // Both lines must fit: the label is two lines high.
        QVERIFY(info->height() >= 2 * info->fontMetrics().lineSpacing());
        // Flat review reads each caption with its value, in one place, and
        // the title once: the captions and the title's shadow are left out.
        QCOMPARE(QAccessible::queryAccessibleInterface(info)->text(QAccessible::Name),
                 organisation.isEmpty() ? told + QStringLiteral(". Company:") : told);
        for (const char *drawnOnly : {"lblUserLabels", "lblTitle_1"}) {
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(label(drawnOnly));
            QVERIFY2(face->state().invisible, drawnOnly);
            QVERIFY2(face->text(QAccessible::Name).isEmpty(), drawnOnly);
        }
        QVERIFY(!QAccessible::queryAccessibleInterface(label("lblTitle_0"))->state().invisible);
        // Opening, the box tells the screen reader its lines, each user line
        // with its caption; the focus stays on OK.
        QTRY_VERIFY(announcementNotice(box));
        QWidget *notice = announcementNotice(box);
        // Compared with told alone: the announcement drops the company when none is registered,
        // whereas the label's accessible name checked above still ends in "Company:".
        QCOMPARE(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name),
                 QStringLiteral("STARQUILL. Version 3.0.8. Freeware. License Information. ") + told);
        QVERIFY(okButton()->hasFocus());
    }

    // PATH is taken as the full name of the program, while MSINFO is a folder to which
    // "\\MSINFO32.EXE" is added. The button is enabled only if the resulting path is among the
    // existing files. The expected path is filled in even for rows where the file is missing.
    void systemInfoPath_data()
    {
        QTest::addColumn<QString>("pathValue"); // MSInfo "PATH"
        QTest::addColumn<QString>("locationValue"); // Shared Tools Location "MSINFO"
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expectedPath");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("neither key") << ""
                                     << "" << QStringList{} << "" << false;
        QTest::newRow("PATH used unchanged") << kMsInfoExe << "" << QStringList{kMsInfoExe} << kMsInfoExe << true;
        // Only the name with the suffix exists here, so code that wrongly appended it to PATH
        // would enable the button and fail the row.
        QTest::newRow("PATH gets nothing appended")
            << kMsInfoExe << "" << QStringList{kMsInfoExe + "\\MSINFO32.EXE"} << kMsInfoExe << false;
        // Both candidates exist, so nothing but the precedence of PATH decides the result.
        QTest::newRow("PATH wins over the fallback")
            << kMsInfoExe << kMsInfoFolder << QStringList{kMsInfoExe, kMsInfoFolder + "\\MSINFO32.EXE"} << kMsInfoExe
            << true;
        QTest::newRow("fallback gets MSINFO32.EXE")
            << "" << kMsInfoFolder << QStringList{kMsInfoFolder + "\\MSINFO32.EXE"} << kMsInfoFolder + "\\MSINFO32.EXE"
            << true;
        // The folder exists but the program inside it does not. Checking the folder instead of the
        // complete path would wrongly enable the button.
        QTest::newRow("fallback folder alone is no program")
            << "" << kMsInfoFolder << QStringList{kMsInfoFolder} << kMsInfoFolder + "\\MSINFO32.EXE" << false;
        QTest::newRow("PATH found but file missing") << kMsInfoExe << "" << QStringList{} << kMsInfoExe << false;
    }
    void systemInfoPath()
    {
        QFETCH(QString, pathValue);
        QFETCH(QString, locationValue);
        QFETCH(QStringList, existing);
        QFETCH(QString, expectedPath);
        QFETCH(bool, enabled);
        if (!pathValue.isEmpty())
            fake->registry.insert({kMsInfoKey, QStringLiteral("PATH")}, pathValue);
        if (!locationValue.isEmpty())
            fake->registry.insert({kLocationKey, QStringLiteral("MSINFO")}, locationValue);
        for (const QString &file : existing)
            fake->existingFiles.insert(file);
        openBox();
        QCOMPARE(box->sysInfoPath(), expectedPath);
        QCOMPARE(systemInfoButton()->isEnabled(), enabled);

        // Clicked in the disabled case too: a disabled button ignores the click, so the fake must
        // have recorded neither a program nor a cue.
        QTest::mouseClick(systemInfoButton(), Qt::LeftButton);
        if (enabled) {
            QCOMPARE(fake->startedPrograms, QStringList{expectedPath});
            QCOMPARE(fake->cues(), QStringList{QStringLiteral("\\inquiry")});
        } else {
            QVERIFY(fake->startedPrograms.isEmpty());
            QVERIFY(fake->cues().isEmpty());
        }
        // System Info leaves the box open, unlike OK.
        QVERIFY(box);
        QVERIFY(box->isVisible());
    }

    void systemInfoStartsBeforeTheCue()
    {
        // Records the start among the calls, so that its order shows.
        struct OrderedFake : FakePlatform {
            // The plain fake keeps started programs in a separate list, which cannot show their
            // order relative to the cues. This adds a "start" entry to the common call list and
            // then passes the call on, so the normal result still applies.
            bool startProgram(const QString &path) override
            {
                test::PlatformCall call;
                call.kind = QStringLiteral("start");
                call.text = path;
                calls << call;
                return FakePlatform::startProgram(path);
            }
        };
        // Destroys the old fake before the new one is built. The assignment alone would construct
        // the second while the first still existed.
        fake.reset();
        fake = std::make_unique<OrderedFake>();
        fake->registry.insert({kMsInfoKey, QStringLiteral("PATH")}, kMsInfoExe);
        fake->existingFiles.insert(kMsInfoExe);
        openBox();
        // Sent to whichever widget has the focus, to show that Alt+S works without System Info
        // being focused first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); // the access key
        // An access key presses its button with a short animated click.
        QTRY_COMPARE(fake->kinds(), (QStringList{QStringLiteral("start"), QStringLiteral("cue")}));
        QCOMPARE(fake->calls.at(0).text, kMsInfoExe);
        QCOMPARE(fake->cues(), QStringList{QStringLiteral("\\inquiry")});
        QVERIFY(box && box->isVisible());
    }

    // The fake records the attempt even though it reports failure, so startedPrograms still holds
    // the path. The cue is for a successful start only, and the button stays enabled for another
    // try.
    void systemInfoStartFailureIsSilent()
    {
        fake->registry.insert({kMsInfoKey, QStringLiteral("PATH")}, kMsInfoExe);
        fake->existingFiles.insert(kMsInfoExe);
        fake->startSucceeds = false;
        openBox();
        QTest::mouseClick(systemInfoButton(), Qt::LeftButton);
        QCOMPARE(fake->startedPrograms, QStringList{kMsInfoExe});
        QVERIFY(fake->cues().isEmpty());
        QVERIFY(fake->callsOf(QStringLiteral("message")).isEmpty());
        QVERIFY(box && box->isVisible());
        QVERIFY(systemInfoButton()->isEnabled());
    }

    // The key is stored as an int so that 0 can stand for a mouse click. The last row checks that
    // Esc acts as OK even when the other button has the focus.
    void okThanksAndCloses_data()
    {
        QTest::addColumn<int>("key"); // 0: mouse click on OK
        QTest::addColumn<QString>("focus");

        QTest::newRow("click OK") << 0 << "cmdAction_0";
        QTest::newRow("Enter") << int(Qt::Key_Return) << "cmdAction_0";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "cmdAction_0";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << "cmdAction_0";
        QTest::newRow("Esc with System Info focused") << int(Qt::Key_Escape) << "cmdAction_1";
    }
    void okThanksAndCloses()
    {
        QFETCH(int, key);
        QFETCH(QString, focus);
        // Makes System Info enabled. A disabled button cannot take the focus, so the row that
        // focuses it would fail without this.
        fake->registry.insert({kMsInfoKey, QStringLiteral("PATH")}, kMsInfoExe);
        fake->existingFiles.insert(kMsInfoExe);
        openBox();
        QWidget *focusTarget = box->findChild<QWidget *>(focus);
        QVERIFY(focusTarget);
        focusTarget->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), focusTarget);

        if (key == 0)
            QTest::mouseClick(okButton(), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

        // Exactly one cue: a key that triggered both the button and a separate close handler would
        // record two.
        QCOMPARE(fake->cues(), QStringList{QStringLiteral("\\ThankYou")});
        QVERIFY(fake->startedPrograms.isEmpty());
        QTRY_VERIFY(box.isNull());
    }

    // Closing the window directly still deletes it but skips the cue, so the thanks belong to OK
    // and Esc, not to closing as such.
    void titleBarCloseHasNoCue()
    {
        openBox();
        QVERIFY(box->close());
        QVERIFY(fake->cues().isEmpty());
        QTRY_VERIFY(box.isNull());
    }

    // The 48-pixel icon shows that the picture is brought to 32 by 32 instead of enlarging the
    // label or being cropped by it. Pixel 16,16 lies in the middle, away from any edge effects of
    // scaling.
    void callerIconFillsPicture()
    {
        openBox();
        QLabel *pic = label("picIcon");
        box->setCallerIcon(solidIcon(Qt::red, 48));
        QCOMPARE(pic->pixmap().size(), QSize(32, 32));
        QCOMPARE(pic->size(), QSize(32, 32));
        QCOMPARE(pic->pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));

        // A second call has to replace the earlier picture.
        box->setCallerIcon(solidIcon(Qt::blue, 32));
        QCOMPARE(pic->pixmap().toImage().pixelColor(16, 16), QColor(Qt::blue));
    }

    void etchedTitleHasLightCopyBehind()
    {
        openBox();
        QLabel *top = label("lblTitle_0");
        QLabel *shade = label("lblTitle_1");
        // The copy sits one pixel right of and below the title, so only a thin edge of it shows
        // around the letters.
        QCOMPARE(shade->pos(), top->pos() + QPoint(1, 1));
        QVERIFY(top->font().italic());
        QVERIFY(!shade->font().italic());
        // Where the two overlap, the first one is on top.
        QCOMPARE(box->childAt(shade->geometry().center()), top);
        // With equal colours the offset copy would merge with the title and no edge would be seen.
        QVERIFY(shade->palette().color(QPalette::WindowText) != top->palette().color(QPalette::WindowText));
    }

    void fixedDialogCentredOnScreen()
    {
        openBox();
        // Equal minimum and maximum sizes are what keep the user from resizing the box.
        QCOMPARE(box->minimumSize(), box->maximumSize());
        const Qt::WindowFlags flags = box->windowFlags();
        // The type is masked out and compared as a whole, because Qt::Dialog contains the bit of
        // Qt::Window; testing for single bits could accept an ordinary window.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        const QPoint screenCentre = box->screen()->availableGeometry().center();
        const QPoint boxCentre = box->frameGeometry().center();
        // manhattanLength adds the horizontal and vertical distances. One pixel of rounding each
        // way gives 2 and passes; an offset of 2 and 1 gives 3 and fails.
        QVERIFY2((boxCentre - screenCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("box centre %1,%2, screen centre %3,%4")
                                .arg(boxCentre.x())
                                .arg(boxCentre.y())
                                .arg(screenCentre.x())
                                .arg(screenCentre.y())));
        QCOMPARE(box->palette().color(QPalette::Window), QColor(224, 224, 224));
    }

    // Goes through Shell instead of openBox, since the modality and the caller's icon come with
    // that route. openModal returns while the box is still open, which is why the test can go on
    // to inspect and click it.
    void openedThroughShellIsModalWithCallerIcon()
    {
        Shell &shell = Shell::instance();
        shell.setFactory(WindowId::About, [] { return new frmAbout; });
        QWidget caller;
        caller.setWindowIcon(solidIcon(Qt::green, 32));
        fake->registry.insert({kVersionKey, QStringLiteral("RegisteredOwner")}, QStringLiteral("First Owner"));

        shell.openModal(WindowId::About, &caller);
        // Stored in box so that the label and button helpers work on the window Shell created, and
        // so that its deletion can be observed.
        box = qobject_cast<frmAbout *>(shell.existing(WindowId::About));
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QCOMPARE(label("picIcon")->pixmap().toImage().pixelColor(8, 8), QColor(Qt::green));
        QCOMPARE(label("lblUserInfo")->text(), QStringLiteral("First Owner"));

        QTest::mouseClick(okButton(), Qt::LeftButton);
        QTRY_VERIFY(box.isNull());
        // Shell must forget the closed window; otherwise the second openModal could not load a
        // fresh one and the new owner would not appear.
        QVERIFY(!shell.isLoaded(WindowId::About));

        // The next opening loads afresh and reads the registry again.
        fake->registry.insert({kVersionKey, QStringLiteral("RegisteredOwner")}, QStringLiteral("Second Owner"));
        shell.openModal(WindowId::About, &caller);
        box = qobject_cast<frmAbout *>(shell.existing(WindowId::About));
        QVERIFY(box);
        QCOMPARE(label("lblUserInfo")->text(), QStringLiteral("Second Owner"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc code is included below it,
// where the full definition is known.
SQ_TEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
