// SPDX-License-Identifier: MIT
// The editor on large documents, each against a bare QPlainTextEdit in the
// same run:
//   - typing: 200 keys (a letter, Backspace, a paste of one line, Ctrl+Z,
//     over and over) in the middle of 1, 5 and 20 MB documents, the edits
//     alone and each key followed by the repaint it asks for;
//   - Open of a 20 MB file, then Find Next from the start to the last match;
//   - Find of a word near the end of a 20 MB document, the first after an
//     edit, against copying the box's text and searching the copy (as Find
//     once did) and against reading it through a cursor, and the peak
//     memory of a whole process after that Find against its peak after the
//     Open;
//   - peak memory of a whole process that opens, shows and saves a 50 MB
//     file, against the file's size (and, for reference, a bare
//     QPlainTextEdit that only opens and shows it).
// The Open dialog and the closing "No further match" message are answered
// by the fake platform. `bench_editor find` runs the Find rows alone.
#include "BenchHarness.h"
#include "FakePlatform.h"
#include "editor/EditorTextBox.h"
#include "editor/FindText.h"
#include "editor/SearchText.h"
#include "editor/frmEdit.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace sq;

namespace {

constexpr qint64 kMB = 1024 * 1024;
const QString kWord = QStringLiteral("Saturn");

// Report-like lines, most ending in a lone LF so that every line carries a
// line end of its own, with a rare word every 997 lines. Returns how many
// lines carry the word.
int writeTextFile(const QString &path, qint64 size)
{
    QFile file(path);
    bench::expect(file.open(QIODevice::WriteOnly), "text file created");
    QByteArray bytes;
    bytes.reserve(size + 200);
    int line = 0, marked = 0;
    while (bytes.size() < size) {
        ++line;
        bytes += "Line " + QByteArray::number(line) + ": focal length 1200 mm, eyepiece 25 mm, magnification 48 X";
        if (line % 997 == 0) {
            bytes += " - saturn rises";
            ++marked;
        }
        bytes += line % 10 == 0 ? "\r\n" : "\n";
    }
    bench::expect(file.write(bytes) == bytes.size(), "text file written");
    return marked;
}

const QString kLateWord = QStringLiteral("Uranus");

// The report-like text of writeTextFile(), `size` bytes, and 200 lines
// before its end a line with kLateWord, which no other line holds.
void writeLateWordFile(const QString &path, qint64 size)
{
    writeTextFile(path, size);
    QFile file(path);
    bench::expect(file.open(QIODevice::ReadWrite), "text file reopened");
    QByteArray bytes = file.readAll();
    qsizetype at = bytes.size();
    for (int line = 0; line < 200; ++line)
        at = bytes.lastIndexOf('\n', at - 1);
    bytes.insert(at + 1, "The planet uranus, magnification 48 X\n");
    bench::expect(file.seek(0) && file.write(bytes) == bytes.size(), "late word written");
}

// Random bytes, as the large-file drill uses: no UTF-8, a line end every
// 128 bytes or so.
void writeBinaryFile(const QString &path, qint64 size)
{
    QFile file(path);
    bench::expect(file.open(QIODevice::WriteOnly), "binary file created");
    QRandomGenerator random(20240601);
    QByteArray chunk(kMB, Qt::Uninitialized);
    for (qint64 written = 0; written < size; written += chunk.size()) {
        random.fillRange(reinterpret_cast<quint32 *>(chunk.data()), chunk.size() / 4);
        bench::expect(file.write(chunk) == chunk.size(), "binary file written");
    }
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void show(QWidget *window)
{
    window->resize(640, 440);
    window->show();
    bench::expect(QTest::qWaitForWindowExposed(window), "window shown");
    settle();
}

frmEdit *openInEditor(test::FakePlatform &fake, const QString &path)
{
    auto *editor = new frmEdit;
    show(editor);
    fake.dialogAnswers << test::DialogAnswer::file(path);
    editor->findChild<QAction *>(QStringLiteral("mnuFileOpen"))->trigger();
    bench::expect(editor->currentFileName() == path, "file opened");
    settle();
    return editor;
}

void caretToMiddle(QPlainTextEdit *box)
{
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(box->document()->characterCount() / 2);
    cursor.movePosition(QTextCursor::StartOfBlock);
    box->setTextCursor(cursor);
    settle();
}

// Key i of the typing cycle; four keys leave the text as it was.
void typeKey(QWidget *box, int i, bool repaint)
{
    switch (i % 4) {
    case 0: QTest::keyClick(box, Qt::Key_Q); break;
    case 1: QTest::keyClick(box, Qt::Key_Backspace); break;
    case 2: QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); break;
    default: QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); break;
    }
    if (repaint)
        QApplication::processEvents();
}

void compareTyping(test::FakePlatform &fake, const QString &path, qint64 size)
{
    constexpr int kKeys = 200;
    frmEdit *editor = openInEditor(fake, path);
    auto *ours = editor->findChild<EditorTextBox *>(QStringLiteral("txtEdit"));
    caretToMiddle(ours);
    const int ourBlocks = ours->blockCount();

    // The bare box looks as the editor's does: the same font, size and
    // scroll bars lay out the same lines, and Qt's own costs (it measures
    // every laid-out line again when the widest one shrinks) fall alike.
    auto bare = std::make_unique<QPlainTextEdit>();
    bare->setLineWrapMode(QPlainTextEdit::NoWrap);
    bare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bare->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bare->setFont(ours->font());
    {
        QFile file(path);
        bench::expect(file.open(QIODevice::ReadOnly), "file read");
        bare->setPlainText(QString::fromUtf8(file.readAll()));
    }
    show(bare.get());
    bare->resize(ours->size());
    settle();
    caretToMiddle(bare.get());
    QGuiApplication::clipboard()->setText(QStringLiteral("a pasted line, 1200 mm\n"));

    for (const bool repaint : {false, true}) {
        const QByteArray name
            = "type 200 keys, " + QByteArray::number(size / kMB) + " MB" + (repaint ? " + paint" : "") + " (per key)";
        const auto typing = [&](QWidget *box) {
            return [box, repaint](int n) {
                double ns = 0;
                for (int round = 0; round < n; ++round)
                    ns += bench::timeCalls(kKeys, [&](int i) { typeKey(box, i, repaint); }) / kKeys;
                settle();
                return ns;
            };
        };
        bench::compare(name.constData(), typing(ours), "QPlainTextEdit, same keys", typing(bare.get()));
    }
    // The keys really edited, and left the text as it was.
    bench::expect(ours->blockCount() == ourBlocks && editor->isDocumentModified(), "editor typed into");
    bench::expect(bare->blockCount() == ourBlocks, "bare box typed into");
    editor->close();
    settle();
}

void compareOpenAndFind(test::FakePlatform &fake, const QString &path, int marked)
{
    bench::compare(
        "frmEdit Open 20 MB + Find Next to end",
        [&](int n) {
            double ns = 0;
            for (int i = 0; i < n; ++i) {
                auto *editor = new frmEdit;
                show(editor);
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
                show(box.get());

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
}

// An edit and its undo, which makes any Find that keeps a copy of the text
// between Finds take a new one, as the first Find after typing does.
void editAndUndo(EditorTextBox *box)
{
    QTextCursor cursor(box->document());
    cursor.insertText(QStringLiteral("x"));
    box->document()->undo();
}

void compareFind(test::FakePlatform &fake, const QString &path)
{
    frmEdit *editor = openInEditor(fake, path);
    auto *box = editor->findChild<EditorTextBox *>(QStringLiteral("txtEdit"));
    const int expected = box->document()->toRawText().indexOf(kLateWord, 0, Qt::CaseInsensitive);
    bench::expect(expected > 0 && expected > box->boxSize() * 9 / 10, "late word near the end");
    const auto timed = [box, expected](auto find) {
        return [box, expected, find](int n) {
            double ns = 0;
            for (int i = 0; i < n; ++i) {
                editAndUndo(box);
                const auto start = bench::Clock::now();
                const int at = find();
                ns += bench::elapsedNs(start, bench::Clock::now());
                bench::expect(at == expected, "late word found");
            }
            return ns;
        };
    };
    bench::compare("Find near the end of 20 MB", timed([box] { return box->findInBox(kLateWord, 0); }),
                   "copy of the text, then findText",
                   timed([box] { return findText(box->document()->toRawText(), kLateWord, 0); }));
    // Reading the box through its public API, a cursor's selection a piece
    // at a time, as Find did between the copy and now.
    bench::compare("Find near the end of 20 MB", timed([box] { return box->findInBox(kLateWord, 0); }),
                   "the same pieces read through a cursor", timed([box] {
                       TextSearch search(kLateWord);
                       return int(findInPieces(search, box->boxSize(), 0, [box](qsizetype start, qsizetype end) {
                           QTextCursor piece(box->document());
                           piece.setPosition(int(start));
                           piece.setPosition(int(end), QTextCursor::KeepAnchor);
                           return piece.selectedText();
                       }));
                   }));
    editor->close();
    settle();
}

qint64 peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The child process: opens, shows and saves `path`, then prints its peak.
int memoryChild(const QString &mode, const QString &path)
{
    const qint64 size = QFileInfo(path).size();
    if (mode == QLatin1String("find")) {
        test::FakePlatform fake;
        frmEdit *editor = openInEditor(fake, path);
        editor->grab();
        const qint64 afterOpen = peakRssKb();
        auto *box = editor->findChild<EditorTextBox *>(QStringLiteral("txtEdit"));
        bench::expect(box->findInBox(kLateWord, 0) > 0, "late word found");
        editor->grab();
        std::printf("%lld %lld\n", afterOpen, peakRssKb());
        return 0;
    }
    if (mode == QLatin1String("editor")) {
        test::FakePlatform fake;
        frmEdit *editor = openInEditor(fake, path);
        editor->grab();
        editor->findChild<QAction *>(QStringLiteral("mnuFileSave"))->trigger();
        bench::expect(QFileInfo(path).size() == size + 2, "file saved");
    } else {
        QPlainTextEdit box;
        box.setLineWrapMode(QPlainTextEdit::NoWrap);
        {
            QFile file(path);
            bench::expect(file.open(QIODevice::ReadOnly), "file read");
            box.setPlainText(QString::fromLatin1(file.readAll()));
        }
        show(&box);
        box.grab();
        bench::expect(box.blockCount() > 1000, "file loaded");
    }
    std::printf("%lld\n", peakRssKb());
    return 0;
}

double childPeakMb(const QString &mode, const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory-child"), mode, path});
    bench::expect(child.waitForFinished(120000) && child.exitCode() == 0, "memory child ran");
    const qint64 kb = child.readAllStandardOutput().trimmed().toLongLong();
    bench::expect(kb > 0, "memory child reported its peak");
    return kb / 1024.0;
}

void compareFindMemory(const QString &path)
{
    constexpr int kRuns = 5;
    std::vector<double> afterOpen, afterFind;
    for (int i = 0; i < kRuns; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory-child"), "find", path});
        bench::expect(child.waitForFinished(120000) && child.exitCode() == 0, "find memory child ran");
        const QList<QByteArray> kb = child.readAllStandardOutput().trimmed().split(' ');
        bench::expect(kb.size() == 2, "find memory child reported its peaks");
        afterOpen.push_back(kb[0].toLongLong() / 1024.0);
        afterFind.push_back(kb[1].toLongLong() / 1024.0);
    }
    const double open = bench::detail::median(afterOpen);
    const double find = bench::detail::median(afterFind);
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%.1f MB", find);
    std::snprintf(b, sizeof b, "%.1f MB", open);
    std::printf("%-36s %11s   %-40s %11s   %8.2f\n", "Peak RSS after Find, 20 MB", a, "peak RSS after its Open", b,
                find / open);
    std::printf("# peak RSS = VmHWM of a whole process, medians of %d runs\n", kRuns);
    std::fflush(stdout);
}

void compareMemory(const QString &path)
{
    constexpr int kRuns = 5;
    std::vector<double> ours, bare;
    for (int i = 0; i < kRuns; ++i) {
        ours.push_back(childPeakMb(QStringLiteral("editor"), path));
        bare.push_back(childPeakMb(QStringLiteral("bare"), path));
    }
    const double fileMb = QFileInfo(path).size() / double(kMB);
    const double ourMedian = bench::detail::median(ours);
    const double bareMedian = bench::detail::median(bare);
    char a[32], b[32], c[32];
    std::snprintf(a, sizeof a, "%.1f MB", ourMedian);
    std::snprintf(b, sizeof b, "%.1f MB", fileMb);
    std::snprintf(c, sizeof c, "%.1f MB", bareMedian);
    std::printf("%-36s %11s   %-40s %11s   %8.2f\n", "Peak RSS open+show+save 50 MB", a, "the file's size", b,
                ourMedian / fileMb);
    std::printf("%-36s %11s   %-40s %11s   %8.2f\n", "Peak RSS open+show+save 50 MB", a,
                "QPlainTextEdit open+show (no save)", c, ourMedian / bareMedian);
    const auto [ourMin, ourMax] = std::minmax_element(ours.begin(), ours.end());
    const auto [bareMin, bareMax] = std::minmax_element(bare.begin(), bare.end());
    std::printf("# peak RSS = VmHWM of a whole process, medians of %d alternating runs each;"
                " spread %.1f-%.1f MB (editor), %.1f-%.1f MB (bare)\n",
                kRuns, *ourMin, *ourMax, *bareMin, *bareMax);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bench::defaultToOffscreen();
    QApplication app(argc, argv);
    bench::fixLocale();
    if (argc == 4 && QByteArray(argv[1]) == "--memory-child")
        return memoryChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    bench::printHeader("bench_editor");
    // A round takes up to seconds; a few are enough for a stable median.
    bench::settings().warmupRounds = 1;
    bench::settings().rounds = 5;
    bench::settings().roundTargetNs = 0; // one round is one pass

    QTemporaryDir dir;
    test::FakePlatform fake;
    const auto findRows = [&] {
        const QString late = dir.filePath(QStringLiteral("late.txt"));
        writeLateWordFile(late, 20 * kMB);
        compareFind(fake, late);
        compareFindMemory(late);
    };
    if (argc == 2 && QByteArray(argv[1]) == "find") {
        findRows();
        return 0;
    }
    for (const qint64 size : {1 * kMB, 5 * kMB, 20 * kMB}) {
        const QString path = dir.filePath(QStringLiteral("typing-%1.txt").arg(size));
        writeTextFile(path, size);
        compareTyping(fake, path, size);
    }

    const QString large = dir.filePath(QStringLiteral("large.txt"));
    compareOpenAndFind(fake, large, writeTextFile(large, 20 * kMB));

    findRows();

    const QString binary = dir.filePath(QStringLiteral("binary.dat"));
    writeBinaryFile(binary, 50 * kMB);
    compareMemory(binary);
    return 0;
}
