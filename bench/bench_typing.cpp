// SPDX-License-Identifier: MIT
// The CPU a typed key costs, measured from outside as a user types: each
// program is launched on a 1 MB and a 20 MB document, its caret at the
// start of the middle line, left to settle, and typed into through the X
// server (xdotool, XTEST): a letter and Backspace, over and over. The cost of a key is the CPU time the whole process
// spent while the keys came, less what it spends idle over the same time, per key. Starquill's editor, a bare Qt 6
// QPlainTextEdit, and Mousepad where it is installed, alternately in the same run. Needs an X server (the xcb
// platform); elsewhere it says so and measures nothing.
#include "BenchHarness.h"
#include "FakePlatform.h"
#include "OutsideLaunch.h"
#include "editor/EditorTextBox.h"
#include "editor/frmEdit.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <climits>
#include <memory>

using namespace sq;

namespace {

constexpr qint64 kMB = 1024 * 1024;
constexpr int kKeys = 60;
constexpr int kKeyDelayMs = 25;
constexpr int kRuns = 5;

// Returns the number of lines.
int writeTextFile(const QString &path, qint64 size)
{
    QFile file(path);
    bench::expect(file.open(QIODevice::WriteOnly), "text file created");
    QByteArray bytes;
    bytes.reserve(size + 200);
    int line = 0;
    while (bytes.size() < size)
        bytes += "Line " + QByteArray::number(++line) + ": focal length 1200 mm, eyepiece 25 mm, magnification 48 X\n";
    bench::expect(file.write(bytes) == bytes.size(), "text file written");
    return line;
}

// The keys go to the start of the middle line: among the widest, so that
// each letter and Backspace widens and narrows the document.
void caretToMiddle(QPlainTextEdit *box)
{
    QTextCursor cursor(box->document()->findBlockByNumber(box->blockCount() / 2));
    box->setTextCursor(cursor);
    box->centerCursor();
}

// The program typed into: the editor with the file opened through its Open
// command (answered by the fake platform), or a bare box holding the text.
int child(const QString &mode, const QString &path)
{
    static test::FakePlatform fake;
    std::unique_ptr<QWidget> window;
    if (mode == QLatin1String("editor")) {
        auto *editor = new frmEdit;
        window.reset(editor);
        editor->resize(640, 440);
        editor->show();
        fake.dialogAnswers << test::DialogAnswer::file(path);
        editor->findChild<QAction *>(QStringLiteral("mnuFileOpen"))->trigger();
        bench::expect(editor->currentFileName() == path, "file opened");
        auto *box = editor->findChild<EditorTextBox *>(QStringLiteral("txtEdit"));
        caretToMiddle(box);
        box->setFocus();
    } else {
        auto *box = new QPlainTextEdit;
        window.reset(box);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        QFile file(path);
        bench::expect(file.open(QIODevice::ReadOnly), "file read");
        box->setPlainText(QString::fromUtf8(file.readAll()));
        box->resize(640, 440);
        box->show();
        caretToMiddle(box);
    }
    return QApplication::exec();
}

std::string programPath()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    bench::expect(n > 0, "readlink /proc/self/exe");
    path[n] = '\0';
    return path;
}

// Waits until the process has spent under 2 ms of CPU in 250 ms (the
// document loaded and laid out), for at most 30 s.
void waitIdle(pid_t pid)
{
    double before = outside::cpuNs(pid);
    for (int i = 0; i < 120; ++i) {
        outside::sleepMs(250);
        const double now = outside::cpuNs(pid);
        if (now - before < 2e6)
            return;
        before = now;
    }
}

struct Program {
    const char *name;
    std::vector<std::string> argv, env;
    std::vector<double> perKeyMs;
};

// One launch: the CPU a key costs, in ms.
double typeInto(outside::MapWatch &watch, const Program &program, const std::string &keys)
{
    watch.clear();
    outside::Process p = outside::spawn(program.argv, program.env);
    const xcb_window_t window = watch.waitForMapWindow(30000);
    if (window == 0) {
        outside::end(p);
        bench::expect(false, "the typed-into program mapped its window");
    }
    waitIdle(p.pid);
    // The program's own visible window (by _NET_WM_PID) takes the keys.
    const std::string focus = "w=$(xdotool search --onlyvisible --pid " + std::to_string(p.pid)
        + " 2> /dev/null | head -n 1) && [ -n \"$w\" ] && xdotool windowfocus --sync \"$w\"";
    if (std::system(focus.c_str()) != 0) {
        outside::end(p);
        bench::expect(false, "window focused");
    }
    waitIdle(p.pid);

    // Idle over the time the keys will take, then the keys.
    const int spanMs = kKeys * kKeyDelayMs + 500;
    const double idleBefore = outside::cpuNs(p.pid);
    outside::sleepMs(spanMs);
    const double idle = outside::cpuNs(p.pid) - idleBefore;

    const double typingBefore = outside::cpuNs(p.pid);
    const long long start = outside::nowNs();
    if (std::system(keys.c_str()) != 0) {
        outside::end(p);
        bench::expect(false, "keys typed");
    }
    const long long left = spanMs - (outside::nowNs() - start) / 1000000;
    outside::sleepMs(int(std::max(left, 200LL)));
    const double typing = outside::cpuNs(p.pid) - typingBefore;
    const double wallMs = double(outside::nowNs() - start) / 1e6;
    bench::expect(outside::running(p), "the typed-into program still runs");
    outside::end(p);
    return (typing - idle * wallMs / spanMs) / kKeys / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::string(argv[1]) == "--child") {
        QApplication app(argc, argv);
        return child(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    bench::printHeader("bench_typing");
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("# typing cost from outside needs an X server (QT_QPA_PLATFORM=xcb): not measured\n");
        return 0;
    }
    outside::MapWatch watch;
    if (!watch.ok() || outside::onPath("xdotool").empty()) {
        std::printf("# typing cost from outside needs the X display and xdotool: not measured\n");
        return 0;
    }
    std::string keys = "xdotool key --delay " + std::to_string(kKeyDelayMs);
    for (int i = 0; i < kKeys; ++i)
        keys += i % 2 ? " BackSpace" : " q";
    keys += " > /dev/null 2>&1";

    QTemporaryDir dir;
    bench::expect(dir.isValid(), "temporary folder");
    const std::string self = programPath();
    const std::string mousepad = outside::onPath("mousepad");
    const std::vector<std::string> home{"XDG_CONFIG_HOME=" + dir.filePath("config").toStdString(),
                                        "XDG_DATA_HOME=" + dir.filePath("data").toStdString(),
                                        "XDG_CACHE_HOME=" + dir.filePath("cache").toStdString()};
    for (const qint64 size : {1 * kMB, 20 * kMB}) {
        const std::string path = dir.filePath(QStringLiteral("typing-%1.txt").arg(size)).toStdString();
        const int lines = writeTextFile(QString::fromStdString(path), size);
        std::vector<Program> programs;
        programs.push_back({"Starquill editor", {self, "--child", "editor", path}, home, {}});
        programs.push_back({"bare QPlainTextEdit", {self, "--child", "bare", path}, home, {}});
        if (!mousepad.empty())
            programs.push_back({"Mousepad",
                                {mousepad, "--disable-server", "--line=" + std::to_string(lines / 2 + 1), path},
                                home,
                                {}});
        for (int run = 0; run < kRuns; ++run)
            for (Program &program : programs)
                program.perKeyMs.push_back(typeInto(watch, program, keys));

        const auto median = [](const Program &p) { return bench::detail::median(p.perKeyMs); };
        const double ours = median(programs[0]);
        std::printf("# CPU per typed key, %lld MB, %d keys (a letter, Backspace) through XTEST, less idle;"
                    " medians of %d alternating launches:",
                    size / kMB, kKeys, kRuns);
        for (const Program &p : programs)
            std::printf(" %s %.2f ms;", p.name, median(p));
        std::printf("\n");
        for (size_t i = 1; i < programs.size(); ++i) {
            char a[32], b[32], name[64], base[64];
            std::snprintf(a, sizeof a, "%.2f ms", ours);
            std::snprintf(b, sizeof b, "%.2f ms", median(programs[i]));
            std::snprintf(name, sizeof name, "CPU per typed key, %lld MB", size / kMB);
            std::snprintf(base, sizeof base, "%s%s", programs[i].name, i == 2 ? " (aim <= 1.00)" : "");
            std::printf("%-36s %11s   %-40s %11s   %8.2f\n", name, a, base, b, ours / median(programs[i]));
        }
        if (mousepad.empty())
            std::printf("# Mousepad not installed (sh scripts/install-deps.sh --bench): not compared\n");
        std::fflush(stdout);
    }
    return 0;
}
