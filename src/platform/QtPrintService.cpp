// SPDX-License-Identifier: MIT
#include "QtPrintService.h"
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <memory>

namespace sq {

namespace {

// Qt's page set-up dialog warns on the terminal whenever the printer is its
// PDF writer, as it is with no printer queue, though it works for it. Only
// that one line is held back, and only while the dialog is made.
class QuietPageSetupWarning {
public:
    QuietPageSetupWarning() { s_previous = qInstallMessageHandler(&filter); }
    ~QuietPageSetupWarning() { qInstallMessageHandler(s_previous); }
    QuietPageSetupWarning(const QuietPageSetupWarning &) = delete;
    QuietPageSetupWarning &operator=(const QuietPageSetupWarning &) = delete;

private:
    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && message.startsWith(QLatin1String("QPageSetupDialog: Cannot be used on non-native")))
            return;
        s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

bool QtPrintService::runPrinterDialog(const CommonDialog &d, QWidget *parent)
{
    QPrinter &printer = m_printer.qprinter();
    if (d.Flags & CommonDialog::FlagPrintSetup) {
        std::unique_ptr<QPageSetupDialog> dialog;
        {
            QuietPageSetupWarning quiet;
            dialog = std::make_unique<QPageSetupDialog>(&printer, parent);
        }
        return dialog->exec() == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, !(d.Flags & CommonDialog::FlagPrintDisablePrintToFile));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(d.Flags & CommonDialog::FlagPrintNoSelection));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace sq
