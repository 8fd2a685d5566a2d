// SPDX-License-Identifier: MIT
#include "platform/MessageStyle.h"
#include "platform/OleColor.h"
#include "platform/QtPlatform.h"
#include "platform/QtPrintService.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace sq;

namespace {
// Answers the modal windows as they come up, one step each in order, as a
// user would. A window no step expects, or one that stays up after its step
// acted, is closed and noted, so a wrong dialog cannot hang the run.
class ModalScript : public QObject {
public:
    // One expected window. The class name is matched through QObject::inherits, so a subclass fits
    // as well, and act has to bring the window to its end itself.
    struct Step {
        const char *className;
        std::function<void(QWidget *)> act;
    };

    // The timer runs inside the event loop of the modal dialog, so the script has to be created
    // before the call that blocks and must live until that call returns.
    explicit ModalScript(QList<Step> steps) : m_steps(std::move(steps))
    {
        connect(&m_poll, &QTimer::timeout, this, &ModalScript::tick);
        m_poll.start(10);
    }

    QStringList seen; // class of each window acted on, "unexpected …", "stuck"

private:
    // Each window passes through three stages: first sight makes it the candidate, the next tick
    // hands it to the next step, and later ticks only count how long it stays. Steps left over
    // when the dialogs are done are not reported here; a test notices them by comparing seen.
    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // A dialog that is only passing through (the one under a message box
        // that is closing) must not be taken for the next step: act on a
        // modal window only once it has stayed up for a whole poll.
        if (modal != m_candidate) {
            m_candidate = modal;
            return;
        }
        // This window has had its turn. At 10 ms a tick, more than 300 ticks give it about three
        // seconds to go away before it is noted as stuck and closed.
        if (modal == m_last) {
            if (++m_idle > 300) {
                seen << QStringLiteral("stuck");
                closeLater(modal);
            }
            return;
        }
        // Only the latest window is remembered, so a dialog may take a second turn after another
        // one. With file dialog, message box, file dialog, the box replaces the first entry, and
        // the returning file dialog is matched against the third step.
        m_last = modal;
        m_idle = 0;
        // An unexpected window does not use up a step: the step stays first in the list for the
        // next window. The empty check has to come first, as first() needs an element.
        if (m_steps.isEmpty() || !modal->inherits(m_steps.first().className)) {
            seen << QStringLiteral("unexpected ") + QString::fromLatin1(modal->metaObject()->className());
            closeLater(modal);
            return;
        }
        // The step is taken out by value, so the delayed call below holds its own copy of the
        // function.
        const Step step = m_steps.takeFirst();
        seen << QString::fromLatin1(step.className);
        // Acting inside this tick would nest the next modal loop in it.
        QTimer::singleShot(0, modal, [modal, act = step.act] { act(modal); });
    }

    // Rejecting is delayed for the same reason as acting, and it makes the blocked call return as
    // if the user had cancelled.
    static void closeLater(QWidget *modal)
    {
        QTimer::singleShot(0, modal, [modal] {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
    }

    QList<Step> m_steps;
    QTimer m_poll;
    // The window acted on last. QPointer turns null when the window is destroyed, so a later
    // dialog created at the same address is not mistaken for it.
    QPointer<QWidget> m_last;
    // The window seen on the previous tick, which still has to prove that it stays.
    QPointer<QWidget> m_candidate;
    // Ticks since the step for m_last was started; set back to 0 for each new window.
    int m_idle = 0;
};

// Works on Qt's own file dialog, whose name field is found by its object name. QFileDialog::accept
// is protected, so the call goes through the public one of QDialog; it is virtual, and the file
// dialog's own checks of the name still run.
void typeAndAccept(QWidget *w, const QString &name)
{
    auto *dialog = qobject_cast<QFileDialog *>(w);
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
    static_cast<QDialog *>(dialog)->accept(); // as Enter would
}

// If the box has no such button nothing is clicked. The box then stays up until the script notes
// it as stuck, so the mismatch shows in seen.
void press(QWidget *w, QMessageBox::StandardButton which)
{
    auto *box = qobject_cast<QMessageBox *>(w);
    if (QAbstractButton *b = box->button(which))
        b->click();
}

// accept is virtual, so a dialog that checks its input still does so and may stay open.
void acceptDialog(QWidget *w)
{
    qobject_cast<QDialog *>(w)->accept();
}
void rejectDialog(QWidget *w)
{
    qobject_cast<QDialog *>(w)->reject();
}
} // namespace

// The real desktop side of the seam: message box styles, the prompt box,
// file-dialog filters and printing into a PDF.
class TestQtPlatform : public QObject {
    Q_OBJECT

    // What reaches the terminal, the offscreen plugin's own notes aside.
    static inline QStringList s_written;
    // The handler that was active before recordMessage was installed. It has to be set before the
    // first message arrives, because recordMessage calls it for each one.
    static inline QtMessageHandler s_passOn = nullptr;
    static void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // The category may be null, and it is replaced by an empty text before the prefix is
        // compared.
        if (!QByteArray(context.category ? context.category : "").startsWith("qt.qpa")
            && !message.contains(QLatin1String("propagateSizeHints")))
            s_written << message;
        // Messages left out of the list are passed on too, so the test log still shows them.
        s_passOn(type, context, message);
    }

private slots:
    void messageBoxStyleGivesIconButtonsAndDefault_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("0 ok only") << 0 << int(QMessageBox::NoIcon) << QStringList{"OK"} << "OK"
                                   << "OK" << 1;
        QTest::newRow("48 exclamation") << 48 << int(QMessageBox::Warning) << QStringList{"OK"} << "OK"
                                        << "OK" << 1;
        QTest::newRow("64 information") << 64 << int(QMessageBox::Information) << QStringList{"OK"} << "OK"
                                        << "OK" << 1;
        // 563 is 512 + 48 + 3. In the Windows message box styles 3 asks for Yes, No and Cancel, 48
        // for the exclamation icon, and 512 makes the third button the default, which is Cancel.
        // The answers are the Windows codes too: 1 OK, 2 Cancel, 6 Yes, 7 No.
        QTest::newRow("563 yes") << 563 << int(QMessageBox::Warning) << QStringList{"Cancel", "No", "Yes"} << "Cancel"
                                 << "Yes" << 6;
        QTest::newRow("563 no") << 563 << int(QMessageBox::Warning) << QStringList{"Cancel", "No", "Yes"} << "Cancel"
                                << "No" << 7;
        QTest::newRow("563 cancel") << 563 << int(QMessageBox::Warning) << QStringList{"Cancel", "No", "Yes"}
                                    << "Cancel"
                                    << "Cancel" << 2;
    }
    void messageBoxStyleGivesIconButtonsAndDefault()
    {
        QFETCH(int, style);
        QFETCH(int, icon);
        QFETCH(QStringList, buttons);
        QFETCH(QString, defaultButton);
        QFETCH(QString, press);
        QFETCH(int, answer);
        QtPlatform platform;
        QString seenText, seenTitle, seenDefault;
        QStringList seenButtons;
        // NoIcon has the value 0, so -1 keeps a box that never appeared from passing the row with
        // style 0.
        int seenIcon = -1;
        // The step runs while messageBox is blocked, so it copies what it sees into locals that
        // are compared after the return. A failing QVERIFY in here leaves only the lambda, not the
        // test.
        ModalScript script({{"QMessageBox", [&](QWidget *w) {
                                 auto *box = qobject_cast<QMessageBox *>(w);
                                 QVERIFY(box);
                                 seenText = box->text();
                                 seenTitle = box->windowTitle();
                                 seenIcon = box->icon();
                                 for (QAbstractButton *b : box->buttons())
                                     seenButtons << b->text().remove('&');
                                 // The order of the buttons depends on the desktop style, so the
                                 // names are sorted, and the expected lists are written in
                                 // alphabetical order.
                                 seenButtons.sort();
                                 seenDefault
                                     = box->defaultButton() ? box->defaultButton()->text().remove('&') : QString();
                                 // Clicking ends the box, so this comes after everything has been
                                 // read from it. The "&" that marks the shortcut letter is removed
                                 // before the texts are compared.
                                 for (QAbstractButton *b : box->buttons())
                                     if (b->text().remove('&') == press)
                                         b->click();
                             }}});
        // The line end goes in as "\r\n" and has to be shown as a plain "\n".
        const int result = platform.messageBox("first\r\nsecond", style, "Title");
        QCOMPARE(result, answer);
        QCOMPARE(seenText, QStringLiteral("first\nsecond"));
        QCOMPARE(seenTitle, QStringLiteral("Title"));
        QCOMPARE(seenIcon, icon);
        QCOMPARE(seenButtons, buttons);
        QCOMPARE(seenDefault, defaultButton);
    }

    void promptGivesTypedTextOrEmpty_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ok") << true << "1200";
        QTest::newRow("cancel") << false << "";
    }
    void promptGivesTypedTextOrEmpty()
    {
        QFETCH(bool, accept);
        QFETCH(QString, expected);
        QtPlatform platform;
        // Starts with a text the prompt never holds, so the check for an empty field below also
        // proves that the step ran.
        QString initial = "not seen";
        QString label;
        ModalScript script({{"QInputDialog", [&](QWidget *w) {
                                 auto *dialog = qobject_cast<QInputDialog *>(w);
                                 QVERIFY(dialog);
                                 initial = dialog->textValue();
                                 label = dialog->labelText();
                                 // The text is entered in both rows; the cancel row thus shows
                                 // that typed text is dropped and an empty string returned.
                                 dialog->setTextValue("1200");
                                 accept ? dialog->accept() : dialog->reject();
                             }}});
        QCOMPARE(platform.inputBox("Enter it.", "Magnification"), expected);
        QCOMPARE(initial, QString());
        QCOMPARE(label, QStringLiteral("Enter it."));
    }

    void filterTextBecomesNameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("qtFilters");
        // Qt reads the patterns from the last pair of parentheses. A caption that already shows
        // its pattern therefore gets it a second time in the Qt filter, while the caption itself
        // stays as written.
        QTest::newRow("one entry") << "Text (*.txt)|*.txt" << QStringList{"Text (*.txt)"}
                                   << QStringList{"Text (*.txt) (*.txt)"};
        // A description without a pattern gets it added to the caption. In the Qt filter "*.*"
        // becomes "*", because Qt takes the dot literally and would leave out files without an
        // extension.
        QTest::newRow("description without pattern")
            << "Text Files|*.txt|All Files|*.*" << QStringList{"Text Files (*.txt)", "All Files (*.*)"}
            << QStringList{"Text Files (*.txt) (*.txt)", "All Files (*.*) (*)"};
        QTest::newRow("the editor's open filter")
            << "Text Files(*.txt)|*.txt|Data Files(*.dat)|*.dat|All Files(*.*)|*.*"
            << QStringList{"Text Files(*.txt)", "Data Files(*.dat)", "All Files(*.*)"}
            << QStringList{"Text Files(*.txt) (*.txt)", "Data Files(*.dat) (*.dat)", "All Files(*.*) (*)"};
        // Patterns are separated by ";" in the source text and by blanks in Qt. Each one is
        // converted by itself, so "*.txt;*.*" ends as "(*.txt *)" while the caption keeps "*.*".
        QTest::newRow("several patterns, one of them every file")
            << "Docs|*.txt;*.*" << QStringList{"Docs (*.txt *.*)"} << QStringList{"Docs (*.txt *.*) (*.txt *)"};
        // Only a pattern that is exactly "*.*" means every file; one that merely ends in ".*" has
        // to stay as it is.
        QTest::newRow("a dotted pattern that is not every file")
            << "Logs|*.log.*" << QStringList{"Logs (*.log.*)"} << QStringList{"Logs (*.log.*) (*.log.*)"};
        // An empty filter gives no entry at all, not one with an empty caption.
        QTest::newRow("empty") << "" << QStringList{} << QStringList{};
    }
    void filterTextBecomesNameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, qtFilters);
        QStringList gotCaptions, gotFilters;
        for (const NameFilter &f : toNameFilters(filter)) {
            gotCaptions << f.caption;
            gotFilters << f.qtFilter();
        }
        QCOMPARE(gotCaptions, captions);
        QCOMPARE(gotFilters, qtFilters);
    }

    // The real dialog, its filter chosen in its list as a user would: files
    // without an extension are there under "All Files(*.*)".
    void allFilesListsFilesWithoutExtension_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("listed");
        const QString editorOpen = "Text Files(*.txt)|*.txt|Data Files(*.dat)|*.dat|All Files(*.*)|*.*";
        const QStringList editorCaptions{"Text Files(*.txt)", "Data Files(*.dat)", "All Files(*.*)"};
        QTest::newRow("open, All Files(*.*)")
            << false << editorOpen << editorCaptions << QStringList{"notes", "notes.txt", "scope 1", "star.dat"};
        QTest::newRow("save, All Files|*.*")
            << true << "Text|*.txt|All Files|*.*" << QStringList{"Text (*.txt)", "All Files (*.*)"}
            << QStringList{"notes", "notes.txt", "scope 1", "star.dat"};
        // The step picks the last filter of the list, so the data entry is placed last here, and
        // the other three files must disappear.
        QTest::newRow("open, Data Files(*.dat) stays narrow")
            << false << "Text Files(*.txt)|*.txt|Data Files(*.dat)|*.dat"
            << QStringList{"Text Files(*.txt)", "Data Files(*.dat)"} << QStringList{"star.dat"};
    }
    void allFilesListsFilesWithoutExtension()
    {
        QFETCH(bool, save);
        QFETCH(QString, filter);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, listed);
        QTemporaryDir dir;
        // Two of the four names have no extension. The order is the sorted one, which the expected
        // lists follow.
        for (const char *name : {"notes", "notes.txt", "scope 1", "star.dat"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        QtPlatform platform;
        CommonDialog dialog;
        dialog.DialogTitle = "Title";
        dialog.InitDir = dir.path();
        dialog.Filter = filter;
        QStringList shownCaptions, shownFiles;
        ModalScript script({{"QFileDialog", [&](QWidget *w) {
                                 auto *types = w->findChild<QComboBox *>("fileTypeCombo");
                                 auto *list = w->findChild<QAbstractItemView *>("listView");
                                 // If a child is not found, the lists stay empty and the
                                 // comparisons at the end fail; the dialog is still rejected, so
                                 // runDialog returns.
                                 if (types && list) {
                                     for (int i = 0; i < types->count(); ++i)
                                         shownCaptions << types->itemText(i);
                                     types->setFocus();
                                     // A key press makes the combo box emit its activated signal
                                     // as a user's choice does. Setting the index from code would
                                     // not, and the dialog would keep the old filter.
                                     QTest::keyClick(types, Qt::Key_End); // the last filter
                                     // Reads column 0, the file name, of the rows below the view's
                                     // root index, which is the folder shown. Sorting makes the
                                     // result independent of the order in the view.
                                     auto names = [list] {
                                         QStringList result;
                                         const QModelIndex root = list->rootIndex();
                                         for (int row = 0; row < list->model()->rowCount(root); ++row)
                                             result << list->model()->index(row, 0, root).data().toString();
                                         result.sort();
                                         return result;
                                     };
                                     // The folder is read in the background, slowly on a
                                     // loaded machine; a file listed late still counts.
                                     (void)QTest::qWaitFor([&] { return names() == listed; }, 10000);
                                     // The names are read once more after a pause, so a file that
                                     // should have been filtered out but arrives late is still
                                     // caught.
                                     QTest::qWait(200);
                                     shownFiles = names();
                                 }
                                 rejectDialog(w);
                             }}});
        // The step always rejects the dialog, so false is the right answer in each row.
        QVERIFY(!platform.runDialog(save ? CommonDialog::Kind::Save : CommonDialog::Kind::Open, dialog));
        QCOMPARE(script.seen, QStringList{"QFileDialog"});
        QCOMPARE(shownCaptions, captions);
        QCOMPARE(shownFiles, listed);
    }

    void designFolderMeansDocuments()
    {
        // Which folder stands for the documents depends on the machine, so the test only asks that
        // it exists. A folder that is already a usable path, as in the next check, comes back
        // unchanged.
        const QString docs = resolveInitialFolder("C:\\My Documents");
        QVERIFY(QDir(docs).exists());
        QCOMPARE(resolveInitialFolder("/tmp"), QStringLiteral("/tmp"));
    }

    void fileDialogHonoursItsOptions_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<QString>("typed"); // "existing", "missing file" or "missing folder"
        QTest::addColumn<int>("answer"); // to the question, if one comes
        QTest::addColumn<QStringList>("windows");
        QTest::addColumn<bool>("chosen");

        const QStringList dialogOnly{"QFileDialog"};
        const QStringList asked{"QFileDialog", "QMessageBox"};
        // After a refusal the file dialog is back on top. The third step then cancels it, as
        // otherwise the call would not return.
        const QStringList refusedThenCancel{"QFileDialog", "QMessageBox", "QFileDialog"};
        // An answer of 0 marks the rows in which no question is expected, so the message box step
        // is never reached.
        QTest::newRow("save replaces without asking") << true << 0u << "existing" << 0 << dialogOnly << true;
        QTest::newRow("save 2 asks before replacing")
            << true << 2u << "existing" << int(QMessageBox::Yes) << asked << true;
        QTest::newRow("save 2 keeps the dialog on No")
            << true << 2u << "existing" << int(QMessageBox::No) << refusedThenCancel << false;
        QTest::newRow("save into a missing folder") << true << 2u << "missing folder" << 0 << dialogOnly << true;
        // 2050 is 2048 + 2. The row before accepts the same missing folder with 2 alone, so it is
        // the 2048 that demands an existing folder.
        QTest::newRow("save 2050 refuses a missing folder")
            << true << 2050u << "missing folder" << int(QMessageBox::Ok) << refusedThenCancel << false;
        QTest::newRow("save 2050 takes a new name") << true << 2050u << "missing file" << 0 << dialogOnly << true;
        // A missing file is refused here with a plain notice that has only OK. With 8192 in the
        // next row the same name leads to a question, and Yes lets the missing file through.
        QTest::newRow("open finds no missing file")
            << false << 0u << "missing file" << int(QMessageBox::Ok) << refusedThenCancel << false;
        QTest::newRow("open 8192 offers to create")
            << false << 8192u << "missing file" << int(QMessageBox::Yes) << asked << true;
        QTest::newRow("open 8192 keeps the dialog on No")
            << false << 8192u << "missing file" << int(QMessageBox::No) << refusedThenCancel << false;
        QTest::newRow("open 8192 opens an existing file") << false << 8192u << "existing" << 0 << dialogOnly << true;
    }
    void fileDialogHonoursItsOptions()
    {
        QFETCH(bool, save);
        QFETCH(uint, flags);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QStringList, windows);
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        QFile existing(dir.filePath("existing.txt"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        // The typed names are absolute paths, so the folder in which the dialog opens has no
        // influence on the result.
        const QString path = typed == "existing" ? existing.fileName()
            : typed == "missing file"            ? dir.filePath("new.txt")
                                                 : dir.filePath("no such folder/new.txt");

        QtPlatform platform;
        CommonDialog dialog;
        dialog.DialogTitle = "Title";
        // Differs from each typed name, so the last check can tell whether a cancelled dialog left
        // FileName alone.
        dialog.FileName = dir.filePath("start.txt");
        dialog.Filter = "Text (*.txt)|*.txt";
        dialog.Flags = flags;
        // The same three steps serve each row. A row that ends early leaves the rest unused, and
        // the comparison of seen with the expected windows shows how far it came.
        ModalScript script({{"QFileDialog", [path](QWidget *w) { typeAndAccept(w, path); }},
                            {"QMessageBox", [answer](QWidget *w) { press(w, QMessageBox::StandardButton(answer)); }},
                            {"QFileDialog", rejectDialog}});
        const bool ok = platform.runDialog(save ? CommonDialog::Kind::Save : CommonDialog::Kind::Open, dialog);
        QCOMPARE(script.seen, windows);
        QCOMPARE(ok, chosen);
        // The name is written back only on success; after a cancel the dialog still holds the name
        // it was given.
        QCOMPARE(dialog.FileName, chosen ? path : dir.filePath("start.txt"));
    }

    // Enter in the first-level Save dialog, with its design values.
    void saveOffersTheDesignNameInTheDocumentsFolder()
    {
        QtPlatform platform;
        CommonDialog dialog;
        dialog.DialogTitle = "Starquill Save As";
        dialog.FileName = "scope 1";
        dialog.InitDir = "C:\\My Documents";
        dialog.Filter = "Text (*.txt)|*.txt";
        QString title, folder;
        // Nothing is typed: accepting at once shows what the preset name and folder alone lead to.
        ModalScript script({{"QFileDialog", [&](QWidget *w) {
                                 title = w->windowTitle();
                                 folder = qobject_cast<QFileDialog *>(w)->directory().absolutePath();
                                 acceptDialog(w);
                             }}});
        QVERIFY(platform.runDialog(CommonDialog::Kind::Save, dialog));
        QCOMPARE(script.seen, QStringList{"QFileDialog"});
        QCOMPARE(title, QStringLiteral("Starquill Save As"));
        // The design folder does not exist under that name here, so the expected folder is
        // computed with the same function that designFolderMeansDocuments checks.
        QCOMPARE(folder, QDir(resolveInitialFolder("C:\\My Documents")).absolutePath());
        // No suffix is added: the file is called exactly "scope 1".
        QCOMPARE(dialog.FileName, QDir(folder).filePath("scope 1"));
    }

    void colorDialogStartsOnColorOnlyWithFlag1_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<bool>("startsOnColor");
        QTest::newRow("0") << 0u << false;
        QTest::newRow("1") << 1u << true;
    }
    void colorDialogStartsOnColorOnlyWithFlag1()
    {
        QFETCH(uint, flags);
        QFETCH(bool, startsOnColor);
        QtPlatform platform;
        CommonDialog dialog;
        dialog.Flags = flags;
        // An unusual colour, so that the dialog's own starting colour is not equal to it by
        // chance.
        dialog.Color = oleRgb(10, 20, 30);
        QColor start;
        ModalScript script({{"QColorDialog", [&](QWidget *w) {
                                 start = qobject_cast<QColorDialog *>(w)->currentColor();
                                 // Another colour is chosen before accepting, so the last check
                                 // shows that the choice is written back with either flag value.
                                 qobject_cast<QColorDialog *>(w)->setCurrentColor(QColor(255, 0, 0));
                                 acceptDialog(w);
                             }}});
        QVERIFY(platform.runDialog(CommonDialog::Kind::Color, dialog));
        // With flag 0 the two colours have to differ: the preset must not reach the dialog
        // unasked.
        QCOMPARE(start == QColor(10, 20, 30), startsOnColor);
        QCOMPARE(dialog.Color, oleRgb(255, 0, 0));
    }

    void fontDialogOffersEffectsAndColourOnlyWith256_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<bool>("effects");
        QTest::newRow("3") << 3u << false;
        // 259 is 256 + 3, so the two rows differ only in the bit under test.
        QTest::newRow("259") << 259u << true;
    }
    void fontDialogOffersEffectsAndColourOnlyWith256()
    {
        QFETCH(uint, flags);
        QFETCH(bool, effects);
        QtPlatform platform;
        CommonDialog dialog;
        dialog.Flags = flags;
        dialog.FontName = QApplication::font().family();
        dialog.FontSize = 14;
        // With flags 3 no colour can be chosen, and red must still be there afterwards; a dialog
        // that wrote back a default would fail the last check.
        dialog.Color = oleRgb(255, 0, 0);
        bool colourOffered = false, underlineOffered = false;
        // QDialog is the base of the other dialog classes, so this step accepts whatever kind of
        // dialog comes up.
        ModalScript script({{"QDialog", [&](QWidget *w) {
                                 // Only direct children count, because combo boxes deeper inside
                                 // the dialog do not offer the colour. The pointer turns into true
                                 // when one is found.
                                 colourOffered = w->findChild<QComboBox *>(QString(), Qt::FindDirectChildrenOnly);
                                 // The underline box may exist and be hidden, so finding it is not
                                 // enough; isVisibleTo tells whether it would be seen when the
                                 // dialog is shown.
                                 for (QCheckBox *box : w->findChildren<QCheckBox *>())
                                     if (box->text().remove('&') == "Underline")
                                         underlineOffered = box->isVisibleTo(w);
                                 acceptDialog(w);
                             }}});
        QVERIFY(platform.runDialog(CommonDialog::Kind::Font, dialog));
        QCOMPARE(colourOffered, effects);
        QCOMPARE(underlineOffered, effects);
        QCOMPARE(dialog.FontSize, 14.0);
        QCOMPARE(dialog.Color, oleRgb(255, 0, 0));
    }

    void printDialogOptions_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<bool>("printToFile");
        QTest::addColumn<bool>("selection");
        QTest::newRow("0 ordinary") << 0u << true << true;
        // 524292 is 524288 + 4, the Windows print dialog flags that hide printing to a file and
        // switch off printing a selection; both options must be gone.
        QTest::newRow("524292 report") << 524292u << false << false;
    }
    void printDialogOptions()
    {
        QFETCH(uint, flags);
        QFETCH(bool, printToFile);
        QFETCH(bool, selection);
        QtPlatform platform;
        CommonDialog dialog;
        dialog.Flags = flags;
        // Both start as the opposite of what is expected, so the row fails if the step never runs.
        bool seenToFile = !printToFile, seenSelection = !selection;
        ModalScript script({{"QPrintDialog", [&](QWidget *w) {
                                 auto *print = qobject_cast<QPrintDialog *>(w);
                                 seenToFile = print->testOption(QAbstractPrintDialog::PrintToFile);
                                 seenSelection = print->testOption(QAbstractPrintDialog::PrintSelection);
                                 print->reject();
                             }}});
        QVERIFY(!platform.runDialog(CommonDialog::Kind::Printer, dialog));
        QCOMPARE(script.seen, QStringList{"QPrintDialog"});
        QCOMPARE(seenToFile, printToFile);
        QCOMPARE(seenSelection, selection);
    }

    // With no printer queue the printer is Qt's PDF writer: Printer Setup
    // still opens its form and writes nothing to the terminal.
    void printerSetupWithoutPrinterIsSilent()
    {
        QtPlatform platform;
        QtPrintService service;
        // The test owns the service and lends it by address, which gives it access to the very
        // QPrinter that the dialogs work on.
        platform.usePrintService(&service);
        // Forces the state of a machine without a print queue, so the test behaves the same where
        // a real printer exists.
        service.qtPrinter().qprinter().setOutputFormat(QPrinter::PdfFormat);
        CommonDialog dialog;
        dialog.Flags = CommonDialog::FlagPrintSetup;
        ModalScript script({{"QPageSetupDialog", rejectDialog}});
        // The list is static and may hold messages from before, so it is emptied right before
        // recording.
        s_written.clear();
        s_passOn = qInstallMessageHandler(&recordMessage);
        const bool ok = platform.runDialog(CommonDialog::Kind::Printer, dialog);
        // The old handler goes back before the first check: a failing check returns from the test
        // at once and would leave the recorder installed for the tests that follow.
        qInstallMessageHandler(s_passOn);
        QVERIFY(!ok);
        QCOMPARE(script.seen, QStringList{"QPageSetupDialog"});
        QCOMPARE(s_written, QStringList{});
    }

    // Landscape chosen in Printer Setup survives the Print dialog and
    // reaches the printed page.
    void setupChoicesReachLaterPrinting()
    {
        // Looked up early but checked late: the dialogs and the orientation are tested even where
        // the tool is missing, and only the look at the printed page is skipped.
        const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
        QtPlatform platform;
        QtPrintService service;
        platform.usePrintService(&service);
        CommonDialog dialog;
        dialog.Flags = CommonDialog::FlagPrintSetup;
        // The first step picks landscape by the object name of its button; the second accepts the
        // print dialog untouched, so a lost setting would be the program's doing.
        ModalScript script({{"QPageSetupDialog",
                             [](QWidget *w) {
                                 w->findChild<QRadioButton *>(QStringLiteral("landscape"))->click();
                                 acceptDialog(w);
                             }},
                            {"QPrintDialog", acceptDialog}});
        QVERIFY(platform.runDialog(CommonDialog::Kind::Printer, dialog));
        // The same dialog object is used again with other flags, now to open the print dialog
        // instead of the setup form.
        dialog.Flags = 524292;
        QVERIFY(platform.runDialog(CommonDialog::Kind::Printer, dialog));
        QCOMPARE(script.seen, (QStringList{"QPageSetupDialog", "QPrintDialog"}));
        QPrinter &printer = service.qtPrinter().qprinter();
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);

        if (pdfinfo.isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        QTemporaryDir dir;
        // Output goes to a file only from here on, after both dialogs are done, so no paper is
        // used and pdfinfo has something to read.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("landscape.pdf"));
        QVERIFY(platform.printer().printLine("Starquill Input And Calculations", 7));
        // The document has to be ended before pdfinfo looks at it, since a PDF is complete only
        // after its last part is written.
        QVERIFY(platform.printer().endDoc());
        QProcess info;
        info.start(pdfinfo, {dir.filePath("landscape.pdf")});
        QVERIFY(info.waitForFinished(20000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        // Takes width and height from the size line. For A4 in landscape they are about 842 and
        // 595 points, so the first number must be the larger one.
        const QRegularExpressionMatch size
            = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(text);
        QVERIFY2(size.hasMatch(), qPrintable(text));
        QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());
    }

    void printsIntoPdfWithLinesInOrderAndNewPages()
    {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("page.pdf");
        QtPrinter printer;
        printer.qprinter().setOutputFormat(QPrinter::PdfFormat);
        printer.qprinter().setOutputFileName(pdf);
        printer.setFontName("Arial");
        printer.setFontSize(12);
        QVERIFY(printer.printEmptyLine());
        QVERIFY(printer.printLine("Starquill Input And Calculations", 7));
        QVERIFY(printer.printBlock("first block line\r\nsecond block line"));
        // Eighty rows force at least one page break while printLine is still being called; the
        // caller does nothing for it.
        for (int i = 0; i < 80; ++i) // more than one page holds
            QVERIFY(printer.printLine(QStringLiteral("row %1").arg(i), 7));
        QVERIFY(printer.endDoc());

        QProcess read;
        // The -layout option keeps horizontal positions as blanks, which the indent check at the
        // end relies on; the final "-" sends the text to standard output.
        read.start(pdftotext, {"-layout", pdf, "-"});
        QVERIFY(read.waitForFinished(20000));
        const QString text = QString::fromUtf8(read.readAllStandardOutput());
        const int heading = text.indexOf("Starquill Input And Calculations");
        QVERIFY(heading >= 0);
        // If the heading was found, a missing block line also fails here, as indexOf then gives
        // -1.
        QVERIFY(text.indexOf("first block line") > heading);
        QVERIFY(text.indexOf("second block line") > text.indexOf("first block line"));
        QVERIFY(text.indexOf("row 79") > text.indexOf("row 0"));
        // pdftotext ends each page with a form feed, so two pages give two of them.
        QVERIFY(text.count('\f') >= 2); // a full page went on to a new one
        // The indent: the heading stands off the left margin.
        const QString headingLine = text.section('\n', text.left(heading).count('\n'), text.left(heading).count('\n'));
        // The number of line ends before the heading is the index of its line, counted from 0, and
        // section cuts out exactly that one. A leading blank then stands for the indent.
        QVERIFY(headingLine.startsWith(' '));
    }

    // Without an output file name there is nowhere to print to, and printLine has to report that
    // by returning false on the very first line.
    void printingNowhereIsAFailure()
    {
        QtPrinter printer;
        printer.qprinter().setOutputFormat(QPrinter::PdfFormat);
        printer.qprinter().setOutputFileName(QString());
        QVERIFY(!printer.printLine("x"));
    }
};

// The widgets need a QApplication, which has to exist before the first of them and outlive the
// test object. The exit code is 0 only if no test failed.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestQtPlatform tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_qtplatform.moc"
