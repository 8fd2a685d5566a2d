// Starquill's own start-up, as src/main.cpp runs it, ended at the splash's
// first paint. Launched by bench_startup; see StartupProbe.h for the output.
#include "StartupProbe.h"
#include "platform/CuePlayer.h"
#include "program/ProgramWindows.h"
#include "shell/Shell.h"
#include "starquill/Version.h"
#include "splash/frmSplash.h"
#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>

int main(int argc, char *argv[])
{
    probe::launchNs();
    probe::mark("main");
    QApplication app(argc, argv);
    probe::mark("qapplication");
    QApplication::setApplicationName(QStringLiteral("Starquill"));
    QApplication::setApplicationVersion(QString::fromLatin1(sq::version::kText));
    QApplication::setQuitOnLastWindowClosed(false);

    sq::Shell &shell = sq::Shell::instance();
    // The splash's constructor sends its first events (icon, palette, font)
    // to itself: the first one marks where Form1's own building ends.
    bool splashBegun = false;
    probe::Watcher watcher([&shell] { return shell.existing(sq::WindowId::Splash); },
                           [&splashBegun](QObject *watched, QEvent *) {
                               if (!splashBegun && qobject_cast<sq::frmSplash *>(watched)) {
                                   splashBegun = true;
                                   probe::mark("splash_begun");
                               }
                           },
                           [] {
                               // What the splash's "\\startups" cue had to go on.
                               const QString cue = sq::resolveCueFile(QStringLiteral("\\startups"),
                                                                      sq::defaultCueFolders());
                               std::printf("cue\t%s\n", cue.isEmpty() ? "-" : qPrintable(cue));
                               const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
                               const bool server = !qEnvironmentVariableIsEmpty("PULSE_SERVER")
                                   || (!runtime.isEmpty()
                                       && QFileInfo::exists(runtime + QStringLiteral("/pulse/native")));
                               std::printf("sound_server\t%d\n", server ? 1 : 0);
                               // A cue that got through is a live QSoundEffect of the player.
                               int effects = 0;
                               for (const auto *player : qApp->findChildren<sq::CuePlayer *>())
                                   effects += int(player->findChildren<QSoundEffect *>().size());
                               std::printf("sound_effects\t%d\n", effects);
                           });
    QObject::connect(&shell, &sq::Shell::windowCreated, [](sq::WindowId id, QWidget *) {
        if (id == sq::WindowId::Splash)
            probe::mark("splash_built");
        else if (id == sq::WindowId::Form1)
            probe::mark("form1_built");
    });

    sq::registerProgramWindows();
    probe::mark("registered");
    sq::Shell::instance().start();
    probe::mark("started");

    return app.exec();
}
