// SPDX-License-Identifier: MIT
#include "../editor/EditorFixture.h"
#include "FailingFolder.h"
#include "ProgramFixture.h"
#include "advanced/Form2.h"
#include "first_level/Form1.h"
#include "program/ProgramWindows.h"
#include <QPushButton>
#include <memory>

using namespace sq;
using namespace sq::test;
using sq::drills::FailingFolder;
using sq::drills::Failure;

Q_DECLARE_METATYPE(sq::drills::Failure)

namespace {

const QByteArray kPreviousReport = "previous report, not to be touched\r\n";

// Room a full folder leaves for the editor: every document below is larger,
// so its write starts and is cut short.
constexpr qint64 kRoom = 8192;

// 12 KB stays in the file's write buffer until the final flush; 20 KB goes
// past the buffer straight to the disk.
QByteArray previousDocument(int size)
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < size; ++i)
        bytes += "line " + QByteArray::number(i) + " of the document that was there before\r\n";
    return bytes;
}

const struct {
    const char *name;
    Failure failure;
} kFailures[] = {
    {"read-only folder", Failure::ReadOnly},
    {"missing folder", Failure::Missing},
    {"full file system", Failure::Full},
};

} // namespace

// Saves into a folder that cannot take the file: each must end silently,
// leave the earlier file as it was and leave no temporary file behind.
class TestFailureDrills : public ProgramFixture {
    Q_OBJECT

    static void saveReport(OpticsWindow *form, const QString &route)
    {
        if (route.endsWith("menu"))
            form->findChild<QAction *>(QStringLiteral("mnuSaveAsItem"))->trigger();
        else
            form->toolButton(QStringLiteral("Save As"))->trigger();
    }

private slots:

    void reportSaveFailsCleanly_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<Failure>("failure");
        for (const char *route : {"Form1 menu", "Form1 toolbar", "Form2 menu", "Form2 toolbar"})
            for (const auto &f : kFailures)
                QTest::addRow("%s, %s", route, f.name) << QString(route) << f.failure;
    }
    void reportSaveFailsCleanly()
    {
        QFETCH(QString, route);
        QFETCH(Failure, failure);
        FailingFolder folder(failure);
        QVERIFY(folder.isValid());
        if (failure != Failure::Missing)
            QVERIFY(writeBytes(folder.target(), kPreviousReport));

        OpticsWindow *form = windowWithResult(route);
        QVERIFY(form);
        QVERIFY(folder.arm());
        qInfo("mechanism: %s", qPrintable(folder.mechanism()));
        const QStringList baseBefore = FailingFolder::entries(folder.baseFolder());
        const QStringList folderBefore = FailingFolder::entries(folder.folder());
        m_fake->clear();
        m_fake->dialogAnswers = {DialogAnswer::file(folder.target())};

        folder.run([&] { saveReport(form, route); });

        QCOMPARE(m_fake->kinds(), QStringList{"save"}); // reached the write; no message
        QCOMPARE(FailingFolder::entries(folder.baseFolder()), baseBefore);
        QCOMPARE(FailingFolder::entries(folder.folder()), folderBefore);
        if (failure == Failure::Missing)
            QVERIFY(!QFileInfo::exists(folder.folder()));
        else
            QCOMPARE(readBytes(folder.target()), kPreviousReport);
    }

    void editorSaveFailsCleanly_data()
    {
        QTest::addColumn<QString>("route"); // "save", "save as", "save untitled"
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<int>("size"); // of the document
        for (const char *route : {"save", "save as", "save untitled"}) {
            QTest::addRow("%s, read-only folder", route) << QString(route) << Failure::ReadOnly << 20000;
            QTest::addRow("%s, missing folder", route) << QString(route) << Failure::Missing << 20000;
            QTest::addRow("%s, full file system, buffered tail", route) << QString(route) << Failure::Full << 12000;
            QTest::addRow("%s, full file system, past the buffer", route) << QString(route) << Failure::Full << 20000;
        }
    }
    void editorSaveFailsCleanly()
    {
        QFETCH(QString, route);
        QFETCH(Failure, failure);
        QFETCH(int, size);
        FailingFolder folder(failure, kRoom);
        QVERIFY(folder.isValid());
        const QByteArray previous = previousDocument(size);
        QVERIFY(previous.size() > kRoom);
        frmEdit *editor = openEditor();
        QVERIFY(editor);

        // "save" rewrites the file it opened in the failing folder; "save as"
        // aims an opened file elsewhere at it; "save untitled" is asked where.
        QString opened;
        if (route == "save")
            opened = folder.target();
        else if (route == "save as")
            opened = folder.outside("source.txt");
        if (!opened.isEmpty()) {
            QVERIFY(writeBytes(opened, previous));
            m_fake->dialogAnswers = {DialogAnswer::file(opened)};
            keyIntoBox(editor, Qt::Key_O, Qt::ControlModifier);
            QCOMPARE(editor->currentFileName(), opened);
        }
        if (route != "save" && failure != Failure::Missing)
            QVERIFY(writeBytes(folder.target(), kPreviousReport));
        typeKeys(textBox(editor), "new ");
        if (opened.isEmpty()) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(previous));
            keyIntoBox(editor, Qt::Key_V, Qt::ControlModifier);
        }
        const QString document = textBox(editor)->documentText();
        QCOMPARE(document, QString::fromLatin1("new " + previous));
        const QString caption = editor->windowTitle();

        QVERIFY(folder.arm());
        qInfo("mechanism: %s", qPrintable(folder.mechanism()));
        const QStringList baseBefore = FailingFolder::entries(folder.baseFolder());
        const QStringList folderBefore = FailingFolder::entries(folder.folder());
        m_fake->clear();
        if (route != "save")
            m_fake->dialogAnswers = {DialogAnswer::file(folder.target())};

        folder.run([&] { keyIntoBox(editor, route == "save as" ? Qt::Key_A : Qt::Key_S, Qt::ControlModifier); });

        QCOMPARE(m_fake->kinds(), route == "save" ? QStringList{} : QStringList{"save"});
        QCOMPARE(FailingFolder::entries(folder.baseFolder()), baseBefore);
        QCOMPARE(FailingFolder::entries(folder.folder()), folderBefore);
        if (failure == Failure::Missing)
            QVERIFY(!QFileInfo::exists(folder.folder()));
        else
            QCOMPARE(readBytes(folder.target()), route == "save" ? previous : kPreviousReport);
        if (route == "save as")
            QCOMPARE(readBytes(opened), previous);
        QCOMPARE(editor->currentFileName(), opened);
        QCOMPARE(editor->windowTitle(), caption);
        QVERIFY(editor->isDocumentModified());
        QCOMPARE(textBox(editor)->documentText(), document);

        // Nothing of the document was lost: a save that can write gives it whole.
        const QString rescue = folder.outside("rescue.txt");
        m_fake->dialogAnswers = {DialogAnswer::file(rescue)};
        keyIntoBox(editor, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(readBytes(rescue), document.toLatin1() + "\r\n");
        QVERIFY(!editor->isDocumentModified());
        QVERIFY(m_fake->callsOf("message").isEmpty());
    }
    // A writable file in a folder that takes no new file: the save cannot
    // be made aside, so it is made in place, whole, leaving nothing beside
    // it; a new name there is still refused, silently.
    void saveInPlaceWhereNoNewFileCanBeMade_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("exists"); // the target file is already there
        for (const char *route : {"Form1 menu", "Form2 toolbar", "editor save", "editor save as"})
            QTest::addRow("%s", route) << QString(route) << true;
        QTest::newRow("Form1 menu, new name") << "Form1 menu" << false;
        QTest::newRow("editor save as, new name") << "editor save as" << false;
    }
    void saveInPlaceWhereNoNewFileCanBeMade()
    {
        QFETCH(QString, route);
        QFETCH(bool, exists);
        FailingFolder folder(Failure::NoNewFiles);
        QVERIFY(folder.isValid());
        // Longer than anything saved below, so a write that does not
        // replace the whole file shows.
        const QByteArray previous = previousDocument(20000);
        if (exists)
            QVERIFY(writeBytes(folder.target(), previous));

        QByteArray expected;
        std::function<void()> save;
        if (route.startsWith("Form")) {
            // What the same save writes where it can.
            const QString free = folder.outside("free.txt");
            OpticsWindow *form = windowWithResult(route);
            QVERIFY(form);
            m_fake->dialogAnswers = {DialogAnswer::file(free)};
            saveReport(form, route);
            expected = readBytes(free);
            save = [this, form, route, &folder] {
                m_fake->dialogAnswers = {DialogAnswer::file(folder.target())};
                saveReport(form, route);
            };
        } else {
            frmEdit *editor = openEditor();
            QVERIFY(editor);
            if (route == "editor save") {
                m_fake->dialogAnswers = {DialogAnswer::file(folder.target())};
                keyIntoBox(editor, Qt::Key_O, Qt::ControlModifier);
                QCOMPARE(editor->currentFileName(), folder.target());
                textBox(editor)->selectAll();
            }
            typeKeys(textBox(editor), "short");
            expected = "short\r\n";
            save = [this, editor, route, &folder] {
                m_fake->dialogAnswers = {DialogAnswer::file(folder.target())};
                keyIntoBox(editor, route == "editor save" ? Qt::Key_S : Qt::Key_A, Qt::ControlModifier);
            };
        }
        QVERIFY(!expected.isEmpty());
        QVERIFY(expected.size() < previous.size());

        QVERIFY(folder.arm());
        qInfo("mechanism: %s", qPrintable(folder.mechanism()));
        const QStringList folderBefore = FailingFolder::entries(folder.folder());
        m_fake->clear();
        folder.run(save);

        QCOMPARE(FailingFolder::entries(folder.folder()), folderBefore);
        QVERIFY(m_fake->callsOf("message").isEmpty());
        if (exists)
            QCOMPARE(readBytes(folder.target()), expected);
        else
            QVERIFY(!QFileInfo::exists(folder.target()));
    }

    // The in-place save on a full disk (or past a size limit) makes sure the
    // new length fits before it writes: the save fails silently, the old
    // file stays whole and the document stays unsaved.
    void inPlaceSaveOnAFullDiskKeepsTheOldFile()
    {
        FailingFolder folder(Failure::FullNoNewFiles, kRoom);
        QVERIFY(folder.isValid());
        const QByteArray previous = previousDocument(2000);
        QVERIFY(writeBytes(folder.target(), previous));
        frmEdit *editor = openEditor();
        QVERIFY(editor);
        m_fake->dialogAnswers = {DialogAnswer::file(folder.target())};
        keyIntoBox(editor, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(editor->currentFileName(), folder.target());
        // Longer than the room left, so the new length cannot fit.
        QGuiApplication::clipboard()->setText(QString::fromLatin1(previousDocument(3 * kRoom)));
        keyIntoBox(editor, Qt::Key_V, Qt::ControlModifier);
        const QString document = textBox(editor)->documentText();
        QVERIFY(document.size() > 2 * kRoom);
        const QString caption = editor->windowTitle();

        QVERIFY(folder.arm());
        qInfo("mechanism: %s", qPrintable(folder.mechanism()));
        const QStringList folderBefore = FailingFolder::entries(folder.folder());
        m_fake->clear();

        folder.run([&] { keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier); });

        QCOMPARE(readBytes(folder.target()), previous);
        QCOMPARE(FailingFolder::entries(folder.folder()), folderBefore);
        QVERIFY(editor->isDocumentModified());
        QCOMPARE(editor->windowTitle(), caption);
        QCOMPARE(textBox(editor)->documentText(), document);
        QVERIFY(m_fake->calls.isEmpty());
    }
};

SQ_TEST_MAIN(TestFailureDrills)
#include "tst_failuredrills.moc"
