#include "platform/Failure.h"
#include "platform/MessageStyle.h"
#include "platform/QtPlatform.h"
#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace sq;

namespace {
// Acts on the modal dialog as soon as it is up, as a user would.
void whenModalAppears(std::function<void(QWidget *)> act)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(10);
}
} // namespace

// The real desktop side of the seam: message box styles, the prompt box,
// file-dialog filters and printing into a PDF.
class TestQtPlatform : public QObject {
    Q_OBJECT
private slots:
    void messageBoxStyleGivesIconButtonsAndDefault_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("0 ok only") << 0 << int(QMessageBox::NoIcon) << QStringList{"OK"} << "OK" << "OK" << 1;
        QTest::newRow("48 exclamation") << 48 << int(QMessageBox::Warning) << QStringList{"OK"} << "OK" << "OK" << 1;
        QTest::newRow("64 information") << 64 << int(QMessageBox::Information) << QStringList{"OK"} << "OK" << "OK" << 1;
        QTest::newRow("563 yes") << 563 << int(QMessageBox::Warning) << QStringList{"Cancel", "No", "Yes"} << "Cancel" << "Yes" << 6;
        QTest::newRow("563 no") << 563 << int(QMessageBox::Warning) << QStringList{"Cancel", "No", "Yes"} << "Cancel" << "No" << 7;
        QTest::newRow("563 cancel") << 563 << int(QMessageBox::Warning) << QStringList{"Cancel", "No", "Yes"} << "Cancel" << "Cancel" << 2;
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
        int seenIcon = -1;
        whenModalAppears([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            seenText = box->text();
            seenTitle = box->windowTitle();
            seenIcon = box->icon();
            for (QAbstractButton *b : box->buttons())
                seenButtons << b->text().remove('&');
            seenButtons.sort();
            seenDefault = box->defaultButton() ? box->defaultButton()->text().remove('&') : QString();
            for (QAbstractButton *b : box->buttons())
                if (b->text().remove('&') == press)
                    b->click();
        });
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
        QString initial = "not seen";
        QString label;
        whenModalAppears([&](QWidget *w) {
            auto *dialog = qobject_cast<QInputDialog *>(w);
            QVERIFY(dialog);
            initial = dialog->textValue();
            label = dialog->labelText();
            dialog->setTextValue("1200");
            accept ? dialog->accept() : dialog->reject();
        });
        QCOMPARE(platform.inputBox("Enter it.", "Magnification"), expected);
        QCOMPARE(initial, QString());
        QCOMPARE(label, QStringLiteral("Enter it."));
    }

    void filterTextBecomesNameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one entry") << "Text (*.txt)|*.txt" << QStringList{"Text (*.txt)"};
        QTest::newRow("description without pattern")
            << "Text Files|*.txt|All Files|*.*" << QStringList{"Text Files (*.txt)", "All Files (*.*)"};
        QTest::newRow("several patterns") << "Docs|*.txt;*.log" << QStringList{"Docs (*.txt *.log)"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void filterTextBecomesNameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(toQtNameFilters(filter), expected);
    }

    void designFolderMeansDocuments()
    {
        const QString docs = resolveInitialFolder("C:\\My Documents");
        QVERIFY(QDir(docs).exists());
        QCOMPARE(resolveInitialFolder("/tmp"), QStringLiteral("/tmp"));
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
        printer.printEmptyLine();
        printer.printLine("Starquill Input And Calculations", 7);
        printer.printBlock("first block line\r\nsecond block line");
        for (int i = 0; i < 80; ++i) // more than one page holds
            printer.printLine(QStringLiteral("row %1").arg(i), 7);
        printer.endDoc();

        QProcess read;
        read.start(pdftotext, {"-layout", pdf, "-"});
        QVERIFY(read.waitForFinished(20000));
        const QString text = QString::fromUtf8(read.readAllStandardOutput());
        const int heading = text.indexOf("Starquill Input And Calculations");
        QVERIFY(heading >= 0);
        QVERIFY(text.indexOf("first block line") > heading);
        QVERIFY(text.indexOf("second block line") > text.indexOf("first block line"));
        QVERIFY(text.indexOf("row 79") > text.indexOf("row 0"));
        QVERIFY(text.count('\f') >= 2); // a full page went on to a new one
        // The indent: the heading stands off the left margin.
        const QString headingLine = text.section('\n', text.left(heading).count('\n'), text.left(heading).count('\n'));
        QVERIFY(headingLine.startsWith(' '));
    }

    void printingNowhereIsAFailure()
    {
        QtPrinter printer;
        printer.qprinter().setOutputFormat(QPrinter::PdfFormat);
        printer.qprinter().setOutputFileName(QString());
        QVERIFY_THROWS_EXCEPTION(CommandFailed, printer.printLine("x"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestQtPlatform tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_qtplatform.moc"
