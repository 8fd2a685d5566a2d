// SPDX-License-Identifier: MIT
#pragma once
#include "platform/Platform.h"
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <functional>

namespace sq::test {

// One call a window made through the platform seam.
struct PlatformCall {
    QString kind; // "message", "prompt", "cue", "open", "save", "color", "font", "printer"
    QString title; // message/prompt title, or the dialog's DialogTitle
    QString text; // message text or prompt text
    int style = 0; // message style
    QString cue; // cue literal
    std::uint32_t flags = 0; // dialog Flags at the moment of the call
    QString filter; // dialog Filter
    QString fileName; // dialog FileName offered
    QString initDir; // dialog InitDir
    QString defaultExt; // dialog DefaultExt
    std::uint32_t color = 0; // dialog Color handed in
    bool cancelError = false; // dialog CancelError
    QString fontName; // dialog font handed in
    double fontSize = 0;
};

// A scripted answer for the next common dialog. ok=false is Cancel.
struct DialogAnswer {
    bool ok = true;
    QString fileName; // for open/save
    std::uint32_t color = 0; // for colour and font
    QString fontName; // for font
    double fontSize = 0;
    bool bold = false, italic = false, underline = false, strikethru = false;
    static DialogAnswer cancel()
    {
        DialogAnswer a;
        a.ok = false;
        return a;
    }
    static DialogAnswer file(const QString &path)
    {
        DialogAnswer a;
        a.fileName = path;
        return a;
    }
    static DialogAnswer withColor(std::uint32_t c)
    {
        DialogAnswer a;
        a.color = c;
        return a;
    }
};

// Records every printer operation as a line: "font Arial", "size 12",
// "bold 1", "color 255", "line 7 Heading", "empty", "block text", "enddoc".
class FakePrinter : public Printer {
public:
    QStringList ops;
    bool failNext = false; // the next printing call (line, block, end) fails

    void setFontName(const QString &name) override;
    void setFontSize(double points) override;
    void setFontBold(bool on) override;
    void setFontItalic(bool on) override;
    void setFontUnderline(bool on) override;
    void setFontStrikethru(bool on) override;
    void setForeColor(std::uint32_t oleColor) override;
    bool printLine(const QString &text, int column = 1) override;
    bool printEmptyLine() override;
    bool printBlock(const QString &text) override;
    bool endDoc() override;

    // Just the printed text lines ("line"/"empty"/"block"), in order.
    QStringList printedLines() const;

private:
    void record(const QString &op);
    bool print(const QString &op);
};

// Installs itself for its lifetime and restores the previous platform.
class FakePlatform : public Platform {
public:
    FakePlatform();
    ~FakePlatform() override;

    QList<PlatformCall> calls;
    QList<int> messageAnswers; // default: 1 (OK), or 2 when Cancel exists
    QStringList promptAnswers; // default: "" (Cancel)
    QList<DialogAnswer> dialogAnswers; // default: Cancel
    FakePrinter fakePrinter;
    // When set, printing goes here instead (a real printer writing a PDF).
    Printer *realPrinter = nullptr;
    QMap<QPair<QString, QString>, QString> registry; // (keyPath, valueName) -> text
    QSet<QString> existingFiles;
    QStringList startedPrograms;
    bool startSucceeds = true;
    // Runs inside a message box, prompt or common dialog, as a user would act
    // (or the program's timers would fire) while it is on screen.
    std::function<void(const PlatformCall &)> onModal;

    int messageBox(const QString &text, int style, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title) override;
    void playCue(const QString &literal) override;
    bool runDialog(CommonDialog::Kind kind, CommonDialog &dialog) override;
    Printer &printer() override { return realPrinter ? *realPrinter : fakePrinter; }
    QString readRegistryString(const QString &keyPath, const QString &valueName) override;
    bool fileExists(const QString &path) override;
    bool startProgram(const QString &path) override;

    QList<PlatformCall> callsOf(const QString &kind) const;
    QStringList cues() const;
    QStringList kinds() const; // the kind of every call in order
    void clear();

private:
    Platform *m_previous = nullptr;
};

} // namespace sq::test
