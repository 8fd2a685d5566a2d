#include "program/CommandLine.h"
#include "program/ProgramWindows.h"
#include "shell/Shell.h"
#include "starquill/Version.h"
#include <QApplication>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = sq::answerCommandLine(argc, argv))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Starquill"));
    QApplication::setApplicationVersion(QString::fromLatin1(sq::version::kText));
    // The program ends through the closing cascade, never because the last
    // visible window went away (the splash hands over to a hidden Form1).
    QApplication::setQuitOnLastWindowClosed(false);

    sq::registerProgramWindows();
    sq::Shell::instance().start();
    return app.exec();
}
