// SPDX-License-Identifier: MIT
#include "EditorFixture.h"
#include "FailingReads.h"
#include "platform/MessageStyle.h"
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace sq;
using namespace sq::test;

namespace {
constexpr off_t kPiece = 1024 * 1024; // how much the editor reads at a time

// Lines of about 60 bytes, `size` bytes in all, each holding `letter`.
QByteArray linesOf(const QByteArray &letter, qsizetype size)
{
    QByteArray bytes;
    bytes.reserve(size + 64);
    for (int line = 0; bytes.size() < size; ++line)
        bytes += "line " + QByteArray::number(line) + " caf" + letter + " focal length 1200 mm\n";
    return bytes;
}
// From half a second on, for a second, looks for a reader waiting on
// `fifo`, and writes to it when there is one: an Open that waits for a
// writer then ends, and the writer knows it was waited for.
class PipeWriter {
public:
    explicit PipeWriter(const QByteArray &fifo)
        : m_thread([fifo, this] {
              std::this_thread::sleep_for(std::chrono::milliseconds(500));
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
              while (std::chrono::steady_clock::now() < deadline) {
                  const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      m_waitedFor = true;
                      (void)!::write(fd, "from the pipe", 13);
                      ::close(fd);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          })
    {}
    // Whether a reader was waiting; joins the writer first.
    bool readerWaited()
    {
        m_thread.join();
        return m_waitedFor;
    }
    ~PipeWriter()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_waitedFor{false};
    std::thread m_thread;
};
} // namespace

// Open on files that fail or are no files: the open document stays whole.
class TestEditorFileFaults : public QObject {
    Q_OBJECT
    std::unique_ptr<FakePlatform> m_fake;
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // A Windows-1252 document, opened and then typed into.
    frmEdit *openChangedDocument()
    {
        frmEdit *editor = openEditor();
        if (!editor || !writeBytes(path("first.txt"), "caf\xE9\nfirst\r"))
            return nullptr;
        m_fake->dialogAnswers << DialogAnswer::file(path("first.txt"));
        keyIntoBox(editor, Qt::Key_O, Qt::ControlModifier);
        typeKeys(textBox(editor), "new ");
        m_fake->clear();
        return editor;
    }

    // What the open document must still be after a failed Open.
    void checkFirstDocumentKept(frmEdit *editor)
    {
        EditorTextBox *box = textBox(editor);
        QCOMPARE(box->documentText(), QString::fromUtf8("new caf\u00E9\nfirst\r"));
        QVERIFY(editor->isDocumentModified());
        QCOMPARE(editor->currentFileName(), path("first.txt"));
        QCOMPARE(caption(editor), path("first.txt") + " - Text Editor");
        // The save question and the dialog, and nothing after them.
        QCOMPARE(m_fake->kinds(), (QStringList{"message", "open"}));

        // Save writes the open document, in its own code page, to its own file.
        keyIntoBox(editor, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(m_fake->callsOf("save").isEmpty());
        QCOMPARE(readBytes(path("first.txt")), QByteArray("new caf\xE9\nfirst\r\r\n"));
        // Its undo steps are still there.
        box->undo();
        QCOMPARE(box->documentText(), QString::fromUtf8("caf\u00E9\nfirst\r"));
    }

    void openChosen(frmEdit *editor, const QString &chosen)
    {
        m_fake->messageAnswers << MsgAnswer::No;
        m_fake->dialogAnswers << DialogAnswer::file(chosen);
        keyIntoBox(editor, Qt::Key_O, Qt::ControlModifier);
    }

private slots:
    void init()
    {
        m_fake = std::make_unique<FakePlatform>();
        m_dir = std::make_unique<QTemporaryDir>();
        registerEditorWindows();
    }
    void cleanup()
    {
        stopFailingReads();
        Shell::instance().reset();
        m_dir.reset();
        m_fake.reset();
    }

    // A read error anywhere in the file, in either code page: nothing of the
    // file reaches the document.
    void failedReadKeepsTheOpenDocument_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("failAt");
        const QByteArray utf8 = linesOf("\xC3\xA9", 2 * kPiece + 4000);
        const QByteArray windows1252 = linesOf("\xE9", 2 * kPiece + 4000);
        const QList<QPair<const char *, qint64>> offsets = {{"at its first byte", 0},
                                                            {"inside the first piece", 5000},
                                                            {"at the end of the first piece", kPiece},
                                                            {"after the first piece", kPiece + 3000},
                                                            {"in its last piece", 2 * kPiece + 100}};
        for (const auto &[where, at] : offsets) {
            QTest::addRow("utf-8, %s", where) << utf8 << at;
            QTest::addRow("windows-1252, %s", where) << windows1252 << at;
        }
    }
    void failedReadKeepsTheOpenDocument()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, failAt);
        frmEdit *editor = openChangedDocument();
        QVERIFY(editor);
        QVERIFY(writeBytes(path("failing.txt"), bytes));
        QVERIFY(failReadsOf(path("failing.txt"), failAt));
        openChosen(editor, path("failing.txt"));
        QVERIFY(failingRead().failed > 0);
        stopFailingReads();
        checkFirstDocumentKept(editor);
    }

    // What is no regular file is refused at once, as a file that cannot be
    // read: a named pipe without a writer would block the open for ever, a
    // device like /dev/zero would never end.
    void noRegularFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("empty device") << "/dev/null";
        QTest::newRow("endless device") << "/dev/zero";
        QTest::newRow("random device") << "/dev/urandom";
    }
    void noRegularFileIsRefused()
    {
        QFETCH(QString, kind);
        frmEdit *editor = openChangedDocument();
        QVERIFY(editor);
        QString chosen = kind;
        std::unique_ptr<PipeWriter> writer;
        if (kind == "fifo") {
            chosen = path("pipe.txt");
            QCOMPARE(::mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
            ::signal(SIGPIPE, SIG_IGN);
            writer = std::make_unique<PipeWriter>(QFile::encodeName(chosen));
        }
        openChosen(editor, chosen);
        if (writer)
            QVERIFY(!writer->readerWaited());
        checkFirstDocumentKept(editor);
    }

    // The same file read whole, as a check that the fixture and the shim do
    // not stand in the way of a good read.
    void goodReadOpensTheFile()
    {
        const QByteArray bytes = linesOf("\xE9", kPiece + 3000);
        frmEdit *editor = openChangedDocument();
        QVERIFY(editor);
        QVERIFY(writeBytes(path("good.txt"), bytes));
        QVERIFY(failReadsOf(path("good.txt"), bytes.size() + 1));
        openChosen(editor, path("good.txt"));
        QCOMPARE(failingRead().failed.load(), 0);
        QCOMPARE(editor->currentFileName(), path("good.txt"));
        QVERIFY(!editor->isDocumentModified());
        QVERIFY(textBox(editor)->documentText() == TextFileCodec::decode(bytes).text);
        QVERIFY(!textBox(editor)->document()->isUndoAvailable());
    }
};

SQ_TEST_MAIN(TestEditorFileFaults)
#include "tst_editorfilefaults.moc"
