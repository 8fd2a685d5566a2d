// SPDX-License-Identifier: MIT
#include "QtPlatform.h"
#include "DesktopWindow.h"
#include "FontSettings.h"
#include "LinuxRegistry.h"
#include "MessageStyle.h"
#include "OleColor.h"
#include "WindowsRegistry.h"
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace sq {

namespace {

// Carries out the windows' desktop requests with Qt: message and input boxes, sound cues, common
// dialogs, printing, registry reads, file checks and program starts. runDialog() sends each kind
// of dialog to its own runner, which takes its start settings from the CommonDialog and opens over
// that dialog's owner or, without one, over dialogOwner(). The file, colour and font runners write
// their results back only after OK, so Cancel leaves the settings alone. The sound player and the
// print service are fetched on first use and kept in members.
QWidget *activeParent()
{
    return dialogOwner();
}

QMessageBox::Icon iconOf(int style)
{
    // Bits 4 to 6 of the style hold the icon. Style 292 is 256 + 32 + 4: the mask leaves 32, a
    // question mark, and the rest asks for Yes and No with the second button as default.
    switch (style & 0x70) {
    case MsgStyle::Critical: return QMessageBox::Critical;
    case MsgStyle::Question: return QMessageBox::Question;
    case MsgStyle::Exclamation: return QMessageBox::Warning;
    case MsgStyle::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Ties a Qt button to the answer number the windows expect, so that one list both fills the box
// and translates the click.
struct MessageButton {
    QMessageBox::StandardButton button;
    int answer;
};

QList<MessageButton> buttonsOf(int style)
{
    // The low three bits hold the button set. OkOnly, and the values 6 and 7 that name no set, get
    // a single OK button.
    switch (style & 0x7) {
    case MsgStyle::OkCancel: return {{QMessageBox::Ok, MsgAnswer::Ok}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgStyle::AbortRetryIgnore:
        return {{QMessageBox::Abort, MsgAnswer::Abort},
                {QMessageBox::Retry, MsgAnswer::Retry},
                {QMessageBox::Ignore, MsgAnswer::Ignore}};
    case MsgStyle::YesNoCancel:
        return {{QMessageBox::Yes, MsgAnswer::Yes},
                {QMessageBox::No, MsgAnswer::No},
                {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgStyle::YesNo: return {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
    case MsgStyle::RetryCancel:
        return {{QMessageBox::Retry, MsgAnswer::Retry}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
    default: return {{QMessageBox::Ok, MsgAnswer::Ok}};
    }
}

} // namespace

int QtPlatform::messageBox(const QString &text, int style, const QString &title)
{
    // The text is const, so the line ends are changed in a copy.
    QMessageBox box(iconOf(style), title, QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                    QMessageBox::NoButton, activeParent());
    keepOffTaskBar(&box);
    const QList<MessageButton> choices = buttonsOf(style);
    for (const MessageButton &choice : choices)
        box.addButton(choice.button);
    // Bits 8 and 9 count the default button from 0. The upper limit keeps the index inside the
    // list: DefaultButton3 on a Yes/No box asks for index 2 and gets 1, the No button.
    const int defaultIndex = std::min<int>(int(choices.size()) - 1, (style >> 8) & 0x3);
    box.setDefaultButton(choices[defaultIndex].button);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const MessageButton &choice : choices)
        if (choice.button == clicked)
            return choice.answer;
    // Closed by Esc or the title bar: Cancel where there is one, else OK.
    for (const MessageButton &choice : choices)
        if (choice.answer == MsgAnswer::Cancel)
            return MsgAnswer::Cancel;
    // Reached only when no button matched and the set has no Cancel. Abort/Retry/Ignore and Yes/No
    // then answer Cancel although the box never showed it, so callers have to expect that number
    // from them.
    return choices.size() == 1 ? choices.front().answer : MsgAnswer::Cancel;
}

QString QtPlatform::inputBox(const QString &prompt, const QString &title)
{
    QInputDialog dialog(activeParent());
    keepOffTaskBar(&dialog);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    dialog.setInputMode(QInputDialog::TextInput);
    // Cancel and OK on an empty field give the same empty text; callers cannot tell them apart.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

CuePlayer *QtPlatform::cuePlayer()
{
    // The player is made for the first cue, so a run without sound never creates one.
    if (!m_cues)
        m_cues = new CuePlayer(qApp);
    return m_cues;
}

void QtPlatform::playCue(const QString &literal)
{
    cuePlayer()->play(literal);
}

QString NameFilter::qtFilter() const
{
    // Both markers are filled in one pass, so a "%1" inside a caption is not replaced in its turn.
    return QStringLiteral("%1 (%2)").arg(caption, patterns.join(QLatin1Char(' ')));
}

QList<NameFilter> toNameFilters(const QString &filter)
{
    QList<NameFilter> result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Descriptions and patterns alternate. "Text|*.txt|All|*.*" gives two filters, captioned "Text
    // (*.txt)" and "All (*.*)". A last description without a pattern is dropped, and an empty
    // filter string gives an empty list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        NameFilter entry;
        const QString description = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        // To Qt "*.*" matches only names with a dot in them; "*" also lets through files without
        // an extension.
        for (const QString &one : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            entry.patterns << (one.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : one.trimmed());
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
            entry.caption = description;
        else
            entry.caption = QStringLiteral("%1 (%2)").arg(description,
                                                          QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' ')));
        result << entry;
    }
    return result;
}

namespace {

// The option values that judge a name when the user accepts it; a refused
// name leaves the dialog open, as the desktop's own dialogs do.
class OptionFileDialog : public QFileDialog {
public:
    OptionFileDialog(QWidget *parent, const QString &title, bool save, std::uint32_t flags)
        : QFileDialog(parent, title), m_save(save), m_flags(flags)
    {}

    // The checks run before the base class accepts, so an early return keeps the dialog and the
    // typed name as they are. Saving checks the folder and opening checks the file; each check
    // needs its own flag.
    void accept() override
    {
        const QStringList files = selectedFiles();
        const QFileInfo chosen(files.isEmpty() ? QString() : files.constFirst());
        // A folder name opens that folder; the base class does that.
        if (!files.isEmpty() && !chosen.isDir()) {
            if (m_save && (m_flags & CommonDialog::FlagPathMustExist) && !QFileInfo(chosen.absolutePath()).isDir()) {
                QMessageBox::warning(this, windowTitle(),
                                     QStringLiteral("%1\nThe folder does not exist.\nChoose a folder that exists.")
                                         .arg(chosen.absolutePath()));
                return;
            }
            if (!m_save && (m_flags & CommonDialog::FlagCreatePrompt) && !chosen.exists()) {
                const auto answer = QMessageBox::question(
                    this, windowTitle(),
                    QStringLiteral("%1\nThis file does not exist.\nDo you want to create it?").arg(chosen.fileName()));
                if (answer != QMessageBox::Yes)
                    return;
            }
        }
        QFileDialog::accept();
    }

private:
    // Both are set once by the constructor and decide which of the checks in accept() apply.
    bool m_save;
    std::uint32_t m_flags;
};

} // namespace

bool QtPlatform::runFileDialog(bool save, CommonDialog &d)
{
    OptionFileDialog dialog(d.owner ? d.owner.data() : activeParent(), d.DialogTitle, save, d.Flags);
    // The file type box looked up below is part of Qt's own dialog, so a native one must not take
    // its place.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    const QList<NameFilter> filters = toNameFilters(d.Filter);
    if (!filters.isEmpty()) {
        QStringList qtFilters;
        for (const NameFilter &f : filters)
            qtFilters << f.qtFilter();
        dialog.setNameFilters(qtFilters);
        // The list shows each caption as given; the dialog filters by the
        // patterns it was handed.
        if (auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
            // The entries stand in the order of the filters just set, so one index serves both
            // lists. Only the shown text changes.
            for (int i = 0; i < filters.size() && i < types->count(); ++i)
                types->setItemText(i, filters[i].caption);
        }
    }
    if (!d.DefaultExt.isEmpty())
        dialog.setDefaultSuffix(d.DefaultExt);

    const QFileInfo current(d.FileName);
    // A full path in FileName decides the folder. A bare name such as "report.txt" opens in the
    // initial folder, with the name already filled in.
    const QString folder
        = (!d.FileName.isEmpty() && current.isAbsolute()) ? current.absolutePath() : resolveInitialFolder(d.InitDir);
    dialog.setDirectory(folder);
    if (!d.FileName.isEmpty())
        dialog.selectFile(current.fileName());

    if (save) {
        dialog.setFileMode(QFileDialog::AnyFile);
        // The flag asks for the overwrite question while Qt's option suppresses it, hence the
        // negation.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(d.Flags & CommonDialog::FlagOverwritePrompt));
    } else {
        // ExistingFile makes the base class refuse a name that does not exist, even after the user
        // has agreed to create it; the create prompt therefore needs AnyFile.
        dialog.setFileMode((d.Flags & CommonDialog::FlagCreatePrompt) ? QFileDialog::AnyFile
                                                                      : QFileDialog::ExistingFile);
    }

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    d.FileName = dialog.selectedFiles().constFirst();
    return true;
}

bool QtPlatform::runColorDialog(CommonDialog &d)
{
    // Without the flag the stored colour is not looked at, and the dialog starts on white.
    const QColor start = (d.Flags & CommonDialog::FlagColorRgbInit) ? toQColor(d.Color) : QColor(Qt::white);
    QColorDialog dialog(start, d.owner ? d.owner.data() : activeParent());
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    d.Color = toOleColor(dialog.selectedColor());
    return true;
}

bool QtPlatform::runFontDialog(CommonDialog &d)
{
    // Built from the family name alone, so the application font's own size and weight do not slip
    // in. With a FontSize of 0, Qt's default size applies.
    const QFont start = takeFont(d, QFont(QApplication::font().family()));

    QDialog dialog(d.owner ? d.owner.data() : activeParent());
    dialog.setWindowTitle(QStringLiteral("Font"));
    dialog.setObjectName(QStringLiteral("sqRealFontDialog"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *fonts = new QFontDialog(start, &dialog);
    // A QFontDialog is a window by itself. As a plain widget, and without its own buttons, it sits
    // in the layout, and the button row below closes the outer dialog.
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    layout->addWidget(fonts);
    // Without the effects option: no strikeout or underline (and no colour, below).
    if (!(d.Flags & CommonDialog::FlagFontEffects)) {
        // QFontDialog has no option that leaves the effects out, so the group box around its check
        // boxes is looked up and hidden.
        for (QCheckBox *effect : fonts->findChildren<QCheckBox *>())
            if (auto *group = qobject_cast<QGroupBox *>(effect->parentWidget()))
                group->hide();
    }

    // Text colour, as the effects part of the font dialog offers it.
    QComboBox *colors = nullptr;
    if (d.Flags & CommonDialog::FlagFontEffects) {
        auto *row = new QFormLayout;
        colors = new QComboBox(&dialog);
        const struct {
            const char *name;
            QColor color;
        } palette16[] = {
            {"Black", QColor(0, 0, 0)},       {"Maroon", QColor(128, 0, 0)},    {"Green", QColor(0, 128, 0)},
            {"Olive", QColor(128, 128, 0)},   {"Navy", QColor(0, 0, 128)},      {"Purple", QColor(128, 0, 128)},
            {"Teal", QColor(0, 128, 128)},    {"Gray", QColor(128, 128, 128)},  {"Silver", QColor(192, 192, 192)},
            {"Red", QColor(255, 0, 0)},       {"Lime", QColor(0, 255, 0)},      {"Yellow", QColor(255, 255, 0)},
            {"Blue", QColor(0, 0, 255)},      {"Fuchsia", QColor(255, 0, 255)}, {"Aqua", QColor(0, 255, 255)},
            {"White", QColor(255, 255, 255)},
        };
        const QColor current = toQColor(d.Color);
        for (const auto &entry : palette16) {
            QPixmap swatch(16, 16);
            swatch.fill(entry.color);
            colors->addItem(QIcon(swatch), QString::fromLatin1(entry.name), entry.color);
            // Selects the entry that matches the start colour, comparing red, green and blue.
            if (entry.color.rgb() == current.rgb())
                colors->setCurrentIndex(colors->count() - 1);
        }
        // A start colour outside the sixteen, such as 224, 224, 224, becomes an entry of its own.
        // Otherwise the box would stay on Black, its first entry, and OK would change a colour the
        // user never touched.
        if (colors->findData(current) < 0) {
            QPixmap swatch(16, 16);
            swatch.fill(current);
            colors->addItem(QIcon(swatch), QStringLiteral("Custom"), current);
            colors->setCurrentIndex(colors->count() - 1);
        }
        row->addRow(QStringLiteral("&Color:"), colors);
        layout->addLayout(row);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    putFont(fonts->currentFont(), d);
    // `colors` is null without the effects flag, and d.Color then keeps its value. With it, a
    // system colour comes back as the fixed colour it stood for.
    if (colors)
        d.Color = toOleColor(colors->currentData().value<QColor>());
    return true;
}

bool QtPlatform::runPrinterDialog(CommonDialog &d)
{
    PrintService *service = printService();
    // Without the print module the result is the same false as for Cancel.
    return service && service->runPrinterDialog(d, d.owner ? d.owner.data() : activeParent());
}

Printer &QtPlatform::printer()
{
    if (PrintService *service = printService())
        return service->printer();
    return m_noPrinter;
}

PrintService *QtPlatform::printService()
{
    // A null result is asked for again on the next call, but loadedPrintService() keeps its first
    // outcome: a module that failed to load then stays unavailable until the program is restarted.
    if (!m_printService)
        m_printService = loadedPrintService();
    return m_printService;
}

bool QtPlatform::runDialog(CommonDialog::Kind kind, CommonDialog &dialog)
{
    switch (kind) {
    case CommonDialog::Kind::Open: return runFileDialog(false, dialog);
    case CommonDialog::Kind::Save: return runFileDialog(true, dialog);
    case CommonDialog::Kind::Color: return runColorDialog(dialog);
    case CommonDialog::Kind::Font: return runFontDialog(dialog);
    case CommonDialog::Kind::Printer: return runPrinterDialog(dialog);
    }
    // A kind outside the listed ones counts as Cancel.
    return false;
}

QString QtPlatform::readRegistryString(const QString &keyPath, const QString &valueName)
{
#if defined(Q_OS_WIN)
    return windowsRegistryString(keyPath, valueName);
#else
    return linuxRegistryString(keyPath, valueName);
#endif
}

bool QtPlatform::fileExists(const QString &path)
{
    // A folder does not count as a file; a symbolic link is judged by its target.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool QtPlatform::startProgram(const QString &path)
{
    // The path is handed over as the program itself with an empty argument list, so blanks in it
    // do not split it. The started program goes on running after this one ends.
    return QProcess::startDetached(path, {});
}

} // namespace sq
