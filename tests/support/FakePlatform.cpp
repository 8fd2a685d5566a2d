// SPDX-License-Identifier: MIT
#include "FakePlatform.h"
#include "platform/MessageStyle.h"

namespace sq::test {

// Stands in for the desktop in tests: platform calls are noted down instead of reaching the user,
// and answers come from lists the test fills beforehand. Message boxes, prompts and common dialogs
// share one path: append a PlatformCall to calls, run onModal if it is set, then take the first
// queued answer or fall back to a default. The printer half turns each operation into one text
// line in ops, which printedLines() later parses, so the formats written here and read there must
// change together.
void FakePrinter::record(const QString &op)
{
    ops << op;
}

// The failure is used up by one call, and the failed operation leaves no line in ops. Font and
// colour setters go straight to record(), so they neither fail nor use up failNext.
bool FakePrinter::print(const QString &op)
{
    if (failNext) {
        failNext = false;
        return false;
    }
    record(op);
    return true;
}

void FakePrinter::setFontName(const QString &name)
{
    record(QStringLiteral("font ") + name);
}
void FakePrinter::setFontSize(double points)
{
    record(QStringLiteral("size %1").arg(points));
}
void FakePrinter::setFontBold(bool on)
{
    record(QStringLiteral("bold %1").arg(on));
}
void FakePrinter::setFontItalic(bool on)
{
    record(QStringLiteral("italic %1").arg(on));
}
void FakePrinter::setFontUnderline(bool on)
{
    record(QStringLiteral("underline %1").arg(on));
}
void FakePrinter::setFontStrikethru(bool on)
{
    record(QStringLiteral("strikethru %1").arg(on));
}
void FakePrinter::setForeColor(std::uint32_t c)
{
    record(QStringLiteral("color %1").arg(c));
}
bool FakePrinter::printLine(const QString &text, int column)
{
    // The column goes before the text so that printedLines() can find where the text starts. The
    // text is filled in last, so a "%1" inside it stays as it is.
    return print(QStringLiteral("line %1 %2").arg(column).arg(text));
}
bool FakePrinter::printEmptyLine()
{
    return print(QStringLiteral("empty"));
}
bool FakePrinter::printBlock(const QString &text)
{
    return print(QStringLiteral("block ") + text);
}
bool FakePrinter::endDoc()
{
    return print(QStringLiteral("enddoc"));
}

// Font, colour and "enddoc" entries match no branch and drop out.
QStringList FakePrinter::printedLines() const
{
    QStringList lines;
    for (const QString &op : ops) {
        if (op == QLatin1String("empty"))
            lines << QString();
        else if (op.startsWith(QLatin1String("line "))) {
            const int space = op.indexOf(QLatin1Char(' '), 5);
            lines << op.mid(space + 1);
        } else if (op.startsWith(QLatin1String("block ")))
            lines << op.mid(6);
    }
    return lines;
}

// Fakes may nest as long as they are destroyed in reverse order, since each puts back the platform
// it found.
FakePlatform::FakePlatform() : m_previous(Platform::install(this)) {}

FakePlatform::~FakePlatform()
{
    Platform::install(m_previous);
}

int FakePlatform::messageBox(const QString &text, int style, const QString &title)
{
    PlatformCall call;
    call.kind = QStringLiteral("message");
    call.title = title;
    call.text = text;
    call.style = style;
    // Recorded before onModal runs, so the hook already finds this call in calls. It may also
    // queue the answer, which is looked up only afterwards.
    calls << call;
    if (onModal)
        onModal(call);
    if (!messageAnswers.isEmpty())
        return messageAnswers.takeFirst();
    // Only the low three bits decide the default: style 48 gives 0 here, so higher flags do not
    // change the answer.
    const int buttons = style & 0x7;
    return (buttons == MsgStyle::OkOnly) ? MsgAnswer::Ok : MsgAnswer::Cancel;
}

QString FakePlatform::inputBox(const QString &prompt, const QString &title)
{
    PlatformCall call;
    call.kind = QStringLiteral("prompt");
    call.title = title;
    call.text = prompt;
    calls << call;
    if (onModal)
        onModal(call);
    return promptAnswers.isEmpty() ? QString() : promptAnswers.takeFirst();
}

void FakePlatform::playCue(const QString &literal)
{
    PlatformCall call;
    call.kind = QStringLiteral("cue");
    call.cue = literal;
    calls << call;
}

bool FakePlatform::runDialog(CommonDialog::Kind kind, CommonDialog &d)
{
    PlatformCall call;
    switch (kind) {
    case CommonDialog::Kind::Open: call.kind = QStringLiteral("open"); break;
    case CommonDialog::Kind::Save: call.kind = QStringLiteral("save"); break;
    case CommonDialog::Kind::Color: call.kind = QStringLiteral("color"); break;
    case CommonDialog::Kind::Font: call.kind = QStringLiteral("font"); break;
    case CommonDialog::Kind::Printer: call.kind = QStringLiteral("printer"); break;
    }
    // Copied before any answer is written back, so the record shows what the program offered, not
    // what was chosen.
    call.title = d.DialogTitle;
    call.flags = d.Flags;
    call.filter = d.Filter;
    call.fileName = d.FileName;
    call.initDir = d.InitDir;
    call.defaultExt = d.DefaultExt;
    call.color = d.Color;
    call.cancelError = d.CancelError;
    call.fontName = d.FontName;
    call.fontSize = d.FontSize;
    calls << call;
    if (onModal)
        onModal(call);

    const DialogAnswer answer = dialogAnswers.isEmpty() ? DialogAnswer::cancel() : dialogAnswers.takeFirst();
    // Cancel leaves the dialog object untouched.
    if (!answer.ok)
        return false;
    switch (kind) {
    case CommonDialog::Kind::Open:
    case CommonDialog::Kind::Save: d.FileName = answer.fileName; break;
    case CommonDialog::Kind::Color: d.Color = answer.color; break;
    // A font answer replaces every font field and the colour, so fields the test leaves unset
    // arrive as their defaults.
    case CommonDialog::Kind::Font:
        d.FontName = answer.fontName;
        d.FontSize = answer.fontSize;
        d.FontBold = answer.bold;
        d.FontItalic = answer.italic;
        d.FontUnderline = answer.underline;
        d.FontStrikethru = answer.strikethru;
        d.Color = answer.color;
        break;
    case CommonDialog::Kind::Printer: break;
    }
    return true;
}

QString FakePlatform::readRegistryString(const QString &keyPath, const QString &valueName)
{
    return registry.value(qMakePair(keyPath, valueName));
}

bool FakePlatform::fileExists(const QString &path)
{
    return existingFiles.contains(path);
}

bool FakePlatform::startProgram(const QString &path)
{
    // Noted even when startSucceeds is false, so a test can check the attempt.
    startedPrograms << path;
    return startSucceeds;
}

QList<PlatformCall> FakePlatform::callsOf(const QString &kind) const
{
    QList<PlatformCall> result;
    for (const PlatformCall &c : calls)
        if (c.kind == kind)
            result << c;
    return result;
}

QStringList FakePlatform::cues() const
{
    QStringList result;
    for (const PlatformCall &c : calls)
        if (c.kind == QLatin1String("cue"))
            result << c.cue;
    return result;
}

QStringList FakePlatform::kinds() const
{
    QStringList result;
    for (const PlatformCall &c : calls)
        result << c.kind;
    return result;
}

// Drops records and queued answers but keeps the configured surroundings: registry, existingFiles,
// startSucceeds, onModal and realPrinter.
void FakePlatform::clear()
{
    calls.clear();
    messageAnswers.clear();
    promptAnswers.clear();
    dialogAnswers.clear();
    fakePrinter.ops.clear();
    startedPrograms.clear();
}

} // namespace sq::test
