// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "editor/SearchText.h"
#include "editor/frmFindDialog.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace sq;

// The dialog on its own: what it asks for is all an editor gets from it.
class TestFindDialog : public QObject {
    Q_OBJECT
private slots:
    void asksForWhatTheUserChose_data()
    {
        QTest::addColumn<QString>("before"); // SearchText when the dialog opens
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("asked"); // the texts of findRequested
        QTest::addColumn<QString>("after");
        QTest::newRow("find") << "old"
                              << "moon"
                              << "find" << QStringList{"moon"} << "moon";
        QTest::newRow("find by Enter") << ""
                                       << "ring"
                                       << "enter" << QStringList{"ring"} << "ring";
        QTest::newRow("find nothing typed") << "old"
                                            << ""
                                            << "find" << QStringList{""} << "";
        // Cancel empties SearchText as well as staying silent, so the "old" that was there before
        // is gone. Unload, in the last row, is just as silent but leaves "old" in place.
        QTest::newRow("cancel asks for nothing") << "old"
                                                 << "moon"
                                                 << "cancel" << QStringList{} << "";
        // Closing asks for the text of the previous search, "old", and drops the "moon" that was
        // typed, so it is not the same as Cancel.
        QTest::newRow("title-bar close searches on") << "old"
                                                     << "moon"
                                                     << "close" << QStringList{"old"} << "old";
        QTest::newRow("unload asks for nothing") << "old"
                                                 << "moon"
                                                 << "unload" << QStringList{} << "old";
    }
    void asksForWhatTheUserChose()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QStringList, asked);
        QFETCH(QString, after);
        // SearchText is shared by the whole process and has to be set before the dialog is made.
        // The row with nothing typed shows that the field does not offer this text: Find then asks
        // for "" and not for "old".
        SearchText = before;
        QPointer<frmFindDialog> dialog = new frmFindDialog;
        // The spy is connected before anything can be pressed and keeps its records even if the
        // dialog is destroyed later.
        QSignalSpy spy(dialog.data(), &frmFindDialog::findRequested);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto *field = dialog->findChild<QLineEdit *>("txtFind");
        QTest::keyClicks(field, typed);
        if (how == "find")
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdFind"), Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(field, Qt::Key_Return);
        else if (how == "cancel")
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        else if (how == "close")
            dialog->close();
        else
            dialog->unload();
        QStringList got;
        // Each record is the argument list of one signal, with the text first. Comparing whole
        // lists also catches a request sent twice.
        for (const QList<QVariant> &call : spy)
            got << call.at(0).toString();
        QCOMPARE(got, asked);
        QCOMPARE(SearchText, after);
        // If the dialog has already been destroyed, the QPointer is null and the delete does
        // nothing.
        delete dialog;
        // Leaves no search text behind for whatever runs next in this process.
        SearchText.clear();
    }
};

SQ_TEST_MAIN(TestFindDialog)
#include "tst_finddialog.moc"
