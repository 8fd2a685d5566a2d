// The editor on a large file: Open, then Find Next from the start to the
// last match, against a bare QPlainTextEdit loading the same file.
//
// The file is 20 MB of report-like lines with a rare word every 997 lines,
// so Find Next runs a few hundred times across the whole text. The Open
// dialog and the closing "No further match" message are answered by the
// fake platform; both sides read the file from disk and are shown.
#include "BenchHarness.h"
#include "FakePlatform.h"
#include "editor/EditorTextBox.h"
#include "editor/SearchText.h"
#include "editor/frmEdit.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace sq;

namespace {

constexpr qint64 kFileBytes = 20 * 1024 * 1024;
const QString kWord = QStringLiteral("Saturn");

// Returns how many lines carry the word.
int writeLargeFile(const QString &path)
{
    QFile file(path);
    bench::expect(file.open(QIODevice::WriteOnly), "large file created");
    QByteArray bytes;
    bytes.reserve(kFileBytes + 200);
    int line = 0, marked = 0;
    while (bytes.size() < kFileBytes) {
        ++line;
        bytes += "Line " + QByteArray::number(line) + ": focal length 1200 mm, eyepiece 25 mm, magnification 48 X";
        if (line % 997 == 0) {
            bytes += " - saturn rises";
            ++marked;
        }
        bytes += "\r\n";
    }
    bench::expect(file.write(bytes) == bytes.size(), "large file written");
    return marked;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    bench::defaultToOffscreen();
    QApplication app(argc, argv);
    bench::fixLocale();
    bench::printHeader("bench_editor");
    // One round takes seconds; a few are enough for a stable median.
    bench::settings().warmupRounds = 1;
    bench::settings().rounds = 5;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.txt"));
    const int marked = writeLargeFile(path);
    test::FakePlatform fake;

    bench::compare(
        "frmEdit Open 20 MB + Find Next to end",
        [&](int n) {
            double ns = 0;
            for (int i = 0; i < n; ++i) {
                auto *editor = new frmEdit;
                editor->show();
                bench::expect(QTest::qWaitForWindowExposed(editor), "editor shown");
                auto *open = editor->findChild<QAction *>(QStringLiteral("mnuFileOpen"));
                auto *findNext = editor->findChild<QAction *>(QStringLiteral("mnuSearchFindNext"));
                SearchText = kWord;
                fake.calls.clear();
                fake.dialogAnswers << test::DialogAnswer::file(path);

                const auto start = bench::Clock::now();
                open->trigger();
                int found = 0;
                while (fake.callsOf(QStringLiteral("message")).isEmpty()) {
                    findNext->trigger();
                    ++found;
                }
                QApplication::processEvents();
                ns += bench::elapsedNs(start, bench::Clock::now());

                bench::expect(editor->currentFileName() == path, "file opened");
                bench::expect(found - 1 == marked, "every match found");
                editor->close();
                settle();
            }
            return ns;
        },
        "QPlainTextEdit setPlainText(file)",
        [&](int n) {
            double ns = 0;
            for (int i = 0; i < n; ++i) {
                auto box = std::make_unique<QPlainTextEdit>();
                box->setLineWrapMode(QPlainTextEdit::NoWrap);
                box->show();
                bench::expect(QTest::qWaitForWindowExposed(box.get()), "box shown");

                const auto start = bench::Clock::now();
                QFile file(path);
                bench::expect(file.open(QIODevice::ReadOnly), "large file opened");
                box->setPlainText(QString::fromUtf8(file.readAll()));
                QApplication::processEvents();
                ns += bench::elapsedNs(start, bench::Clock::now());

                bench::expect(box->blockCount() > 1000, "file loaded");
                box.reset();
                settle();
            }
            return ns;
        });
    return 0;
}
