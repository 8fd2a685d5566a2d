// SPDX-License-Identifier: MIT
#include "CommandLine.h"
#include "starquill/Version.h"
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cstdio>

namespace sq {

namespace {

// Turns the command line into an action and a text, then carries that answer out. readCommandLine
// only parses and composes the text; answerCommandLine prints it, errors to stderr with status 1,
// help and version to stdout with status 0. When it returns no value, nothing was printed and the
// caller is to go on running.
const QString kProgram = QStringLiteral("starquill");

// Read again by QGuiApplication, QApplication or the platform plugin from the
// untouched argv; declared here only so that they are not refused.
struct QtOption {
    const char *name;
    // Decides whether the next argument belongs to the option. With true, "-style fusion" is used
    // up whole; with false, "fusion" would be left over and refused as an unexpected argument.
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"qmljsdebugger", true},
    {"testability", false},
    // X11 (xcb)
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"name", true},
    {"visual", true},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    // Windows
    {"dialogs", true},
    {"fontengine", true},
};

} // namespace

// The order of the checks settles mixed input: a parse error wins over help, help over version,
// and version over a stray argument, so "--version foo" still answers with the version.
CommandLineAnswer readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options come with one dash and whole words: -platform, -style.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Telescope and eyepiece calculator for amateur astronomers.\n"
                       "Qt's own options, such as -platform and -style, are accepted as well."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption &qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        // The value name is what makes the parser expect a value; an option without one is a plain
        // switch.
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    CommandLineAnswer answer;
    if (!parser.parse(arguments)) {
        answer.action = CommandLineAnswer::Action::Error;
        answer.text = parser.errorText();
    } else if (parser.isSet(help)) {
        answer.action = CommandLineAnswer::Action::Help;
        // Qt names the program "<executable_name>" when no application object exists yet.
        const QString text = parser.helpText();
        // Only the first line of Qt's help is replaced; everything from its first newline on is
        // kept.
        answer.text = QStringLiteral("Usage: ") + kProgram + QStringLiteral(" [options]")
            + text.mid(text.indexOf(QLatin1Char('\n')));
    } else if (parser.isSet(version)) {
        answer.action = CommandLineAnswer::Action::Version;
        answer.text = kProgram + QLatin1Char(' ') + QString::fromLatin1(version::kText);
    } else if (!parser.positionalArguments().isEmpty()) {
        answer.action = CommandLineAnswer::Action::Error;
        answer.text = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    }
    // Both kinds of error get the same frame here, as in "starquill: Unexpected argument 'foo'.
    // Try 'starquill --help'."
    if (answer.action == CommandLineAnswer::Action::Error)
        answer.text = kProgram + QStringLiteral(": ") + answer.text + QStringLiteral(" Try '") + kProgram
            + QStringLiteral(" --help'.");
    return answer;
}

std::optional<int> answerCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    // argv[0] must go in too, as parse() skips the first entry as the program's name.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLineAnswer answer = readCommandLine(arguments);
    switch (answer.action) {
    case CommandLineAnswer::Action::Run: return std::nullopt;
    case CommandLineAnswer::Action::Error:
        std::fprintf(stderr, "%s\n", answer.text.toLocal8Bit().constData());
        return 1;
    case CommandLineAnswer::Action::Help:
    case CommandLineAnswer::Action::Version: break;
    }
    const QByteArray text = answer.text.toLocal8Bit();
    std::fputs(text.constData(), stdout);
    // Added only where missing, so that a text ending in a newline is not followed by a blank
    // line.
    if (!text.endsWith('\n'))
        std::fputc('\n', stdout);
    return 0;
}

} // namespace sq
