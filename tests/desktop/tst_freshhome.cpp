// SPDX-License-Identifier: MIT
// The program run through every dialog it has, with the real dialogs and a
// home of its own: afterwards that home holds the files the user saved and
// nothing else.
#include "SessionDriver.h"
#include "program/Startup.h"
#include <QApplication>
#include <QColorDialog>
#include <QDirIterator>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace sq;
using namespace sq::session;

namespace {
QTemporaryDir *home = nullptr;
}

class TestFreshHome : public QObject {
    Q_OBJECT

    // Every box answered: a save dialog saves to the next name, anything
    // else is cancelled, a prompt gets a number.
    QStringList m_saveAs;

    void answer(QWidget *box)
    {
        if (auto *files = qobject_cast<QFileDialog *>(box); files && files->acceptMode() == QFileDialog::AcceptSave) {
            QVERIFY(!m_saveAs.isEmpty());
            // Typed into its name box, then Enter.
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(home->filePath(m_saveAs.takeFirst()));
            QTest::keyClick(name, Qt::Key_Return);
        } else if (auto *prompt = qobject_cast<QInputDialog *>(box)) {
            prompt->setTextValue(QStringLiteral("100"));
            prompt->accept();
        } else {
            dismiss(box);
        }
    }

    // As the user chooses it from its menu, which sets what is enabled.
    void through(QWidget *window, const char *action)
    {
        QAction *item = actionOf(window, action);
        for (QMenu *menu : window->findChildren<QMenu *>())
            if (menu->actions().contains(item))
                emit menu->aboutToShow();
        QVERIFY2(item->isEnabled(), action);
        answerBoxes([item] { item->trigger(); }, [this](QWidget *box) { answer(box); });
    }

    static QStringList everythingIn(const QString &folder)
    {
        QStringList found;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(folder).relativeFilePath(it.next());
        found.sort();
        return found;
    }

private slots:
    void everyDialogLeavesOnlyTheSavedFiles()
    {
        int ends = 0;
        startProgram();
        Shell::instance().setProgramEnd([&ends] { ++ends; });
        QWidget *splash = waitShown(WindowId::Splash);
        QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(5, 5));
        QWidget *form1 = waitShown(WindowId::Form1);

        answerBoxes([form1] { form1->findChild<QPushButton *>(QStringLiteral("cmdMagnification"))->click(); },
                    [this](QWidget *box) { answer(box); });
        m_saveAs << QStringLiteral("report.txt");
        for (const char *action : {"mnuSaveAsItem", "mnuColor", "mnuPrintSetItem", "mnuPrintItem", "mnuMagItem"})
            through(form1, action);
        trigger(form1, "mnuAbout");
        waitShown(WindowId::About)->findChild<QPushButton *>(QStringLiteral("cmdAction_0"))->click();

        trigger(form1, "mnuFileText");
        QWidget *edit = waitShown(WindowId::Edit);
        edit->findChild<QPlainTextEdit *>()->insertPlainText(QStringLiteral("Saturn"));
        m_saveAs << QStringLiteral("notes.txt");
        for (const char *action :
             {"mnuFileSaveAs", "mnuFileOpen", "mnuFormatFont", "mnuFormatColor", "mnuFilePrintSetUp", "mnuFilePrint"})
            through(edit, action);
        trigger(edit, "mnuSearchFind");
        waitShown(WindowId::FindDialog)->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();

        form1->close();
        QCOMPARE(ends, 1);
        Shell::instance().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QStringList left = everythingIn(home->path());
        QVERIFY2(left == QStringList({QStringLiteral("notes.txt"), QStringLiteral("report.txt")}),
                 qPrintable(left.join(QStringLiteral(", "))));
    }
};

int main(int argc, char *argv[])
{
    QTemporaryDir fresh, runtime;
    home = &fresh;
    // A desktop session's own runtime folder, outside the home.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // Everything a desktop library looks at for a user's folders.
    qputenv("HOME", fresh.path().toLocal8Bit());
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qunsetenv(variable);
    QApplication app(argc, argv);
    TestFreshHome test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_freshhome.moc"
