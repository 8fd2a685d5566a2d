// SPDX-License-Identifier: MIT
// Starquill's own start-up, run by the same function as src/main.cpp runs
// it, timed to the splash's first paint and on to the end of the work that
// waits for that paint. Launched by bench_startup; see StartupProbe.h for
// the output.
#include "StartupProbe.h"
#include "platform/CuePlayer.h"
#include "program/Startup.h"
#include "shell/Shell.h"
#include "splash/frmSplash.h"
#include <QApplication>
#include <QTimer>
#include <cstring>
#include <memory>

int main(int argc, char *argv[])
{
    probe::launchNs();
    probe::mark("main");

    std::unique_ptr<probe::Watcher> watcher;
    bool splashBegun = false;
    sq::StartupHooks hooks;
    hooks.mark = [&watcher](const char *step) {
        probe::mark(step);
        // Form1 is built only when the splash hands over, which no one does
        // here: the run is ready once the sound back end is up and the
        // answer about an audio output has come (from a helper process, a
        // few milliseconds later).
        if (std::strcmp(step, "sound_ready") != 0 || !watcher)
            return;
        auto *wait = new QTimer(qApp);
        QObject::connect(wait, &QTimer::timeout, [&watcher, wait, tries = 0]() mutable {
            if (!sq::CuePlayer::audioDecided() && ++tries < 400)
                return;
            wait->stop();
            probe::mark("audio_decided");
            watcher->finish();
        });
        wait->start(5);
    };
    hooks.applicationReady = [&] {
        sq::Shell &shell = sq::Shell::instance();
        // The splash's constructor sends its first events (icon, palette,
        // font) to itself: the first one marks where Form1's own part ends.
        watcher = std::make_unique<probe::Watcher>(
            [&shell] { return shell.existing(sq::WindowId::Splash); },
            [&splashBegun](QObject *watched, QEvent *) {
                if (!splashBegun && qobject_cast<sq::frmSplash *>(watched)) {
                    splashBegun = true;
                    probe::mark("splash_begun");
                }
            },
            [] {
                // What became of the splash's "\\startups" cue.
                const QString cue = sq::resolveCueFile(QStringLiteral("\\startups"), sq::defaultCueFolders());
                std::printf("cue\t%s\n", cue.isEmpty() ? "-" : qPrintable(cue));
                int effects = 0;
                for (const QObject *player : qApp->findChildren<sq::CuePlayer *>())
                    for (const QObject *child : player->children())
                        effects += std::strcmp(child->metaObject()->className(), "QSoundEffect") == 0;
                std::printf("sound_effects\t%d\n", effects);
                std::printf("audio_decided\t%d\n", int(sq::CuePlayer::audioDecided()));
            },
            // Profiling the way to the first paint alone: SQ_PROBE_TO_PAINT=1.
            qEnvironmentVariableIsEmpty("SQ_PROBE_TO_PAINT"));
        QObject::connect(&shell, &sq::Shell::windowCreated, [](sq::WindowId id, QWidget *) {
            if (id == sq::WindowId::Splash)
                probe::mark("splash_built");
            else if (id == sq::WindowId::Form1)
                probe::mark("form1_built");
        });
    };
    return sq::runProgram(argc, argv, hooks);
}
