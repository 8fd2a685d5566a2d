// SPDX-License-Identifier: MIT
#include "../editor/EditorFixture.h"
#include "ProgramFixture.h"
#include "platform/OleColor.h"
#include "platform/QtPrinter.h"
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

using namespace sq;
using namespace sq::test;

namespace {

// The first page of a PDF as pixels, or a null image.
QImage firstPage(const QString &pdf)
{
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    QProcess render;
    // The PDF's own path is also the output root, and -singlefile keeps pdftoppm from adding a
    // page number, so editor.pdf is rendered to editor.pdf.png beside it. At 60 dpi the pages stay
    // small to compare.
    render.start(pdftoppm, {"-r", "60", "-png", "-singlefile", pdf, pdf});
    if (!render.waitForFinished(20000) || render.exitCode() != 0)
        return {};
    return QImage(pdf + ".png");
}

int redPixels(const QImage &page)
{
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Strong red alone counts. A glyph edge blended half with white, about (255, 128,
            // 128), fails the green and blue limits, and so do black and grey text.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++count;
        }
    return count;
}

} // namespace

// The program's one printer after the editor printed styled text: each
// report still comes out as it does from a printer nobody used before.
class TestReportPrint : public ProgramFixture {
    Q_OBJECT
private slots:
    void reportPrintsPlainAfterStyledEditorPrint_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("Form1") << "Form1";
        QTest::newRow("Form2") << "Form2";
    }
    // The same report is printed twice, on an unused printer and on one that the editor has just
    // used, and the two pages must match pixel for pixel.
    void reportPrintsPlainAfterStyledEditorPrint()
    {
        QFETCH(QString, route);
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        QTemporaryDir dir;
        OpticsWindow *form = windowWithResult(route);
        QVERIFY(form);
        auto printReport = [&](QtPrinter &printer, const QString &pdf) {
            printer.qprinter().setOutputFormat(QPrinter::PdfFormat);
            printer.qprinter().setOutputFileName(pdf);
            m_fake->realPrinter = &printer;
            // Assigned rather than appended, so an answer left over from an earlier step cannot
            // reach this print dialog. It has to be in place before trigger(), which runs the
            // whole print.
            m_fake->dialogAnswers = {DialogAnswer()};
            form->findChild<QAction *>("mnuPrintItem")->trigger();
        };

        // What the report looks like from a printer nobody used before.
        QtPrinter fresh;
        printReport(fresh, dir.filePath("fresh.pdf"));

        // The program's printer: the editor prints bold, italic,
        // underlined red text on it first.
        QtPrinter shared;
        shared.qprinter().setOutputFormat(QPrinter::PdfFormat);
        shared.qprinter().setOutputFileName(dir.filePath("editor.pdf"));
        m_fake->realPrinter = &shared;
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        typeKeys(textBox(editor), "Styled text");
        DialogAnswer font;
        font.fontName = "Arial";
        font.fontSize = 12;
        font.bold = font.italic = font.underline = true;
        font.color = oleRgb(255, 0, 0);
        m_fake->dialogAnswers = {font};
        keyIntoBox(editor, Qt::Key_T, Qt::ControlModifier);
        m_fake->dialogAnswers = {DialogAnswer()};
        keyIntoBox(editor, Qt::Key_P, Qt::ControlModifier);
        const QImage styled = firstPage(dir.filePath("editor.pdf"));
        QVERIFY(!styled.isNull());
        // Checks the premise: if the editor's page held no red, finding none in the report below
        // would prove nothing about left-over styles.
        QVERIFY(redPixels(styled) > 0);

        // The same QtPrinter object goes on to the report; just its output file changes, so any
        // font or colour still set on it would show in report.pdf.
        printReport(shared, dir.filePath("report.pdf"));
        const QImage expected = firstPage(dir.filePath("fresh.pdf"));
        const QImage printed = firstPage(dir.filePath("report.pdf"));
        QVERIFY(!expected.isNull());
        QVERIFY(!printed.isNull());
        QCOMPARE(redPixels(printed), 0);
        QVERIFY(printed == expected);
        // Both printers are locals of this function, so the fake platform must not go on pointing
        // at one after it returns.
        m_fake->realPrinter = nullptr;
    }
};

SQ_TEST_MAIN(TestReportPrint)
#include "tst_reportprint.moc"
