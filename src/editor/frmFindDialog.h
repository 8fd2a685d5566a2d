// SPDX-License-Identifier: MIT
#pragma once
#include <QDialog>
#include <QIcon>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sq {

// The editor's Find dialog. Its buttons set SearchText and hide it, and it
// tells whoever listens what the user asked for.
class frmFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit frmFindDialog(QWidget *parent = nullptr);

    // The window the dialog stands over whenever it is shown.
    void stayOver(QWidget *window) { m_over = window; }

    // Discards the dialog without a search following (the editor's Exit
    // and closing).
    void unload();

signals:
    // A search for `text`: Find with the typed text, or the title-bar close
    // with SearchText as it stood. Cancel asks for none.
    void findRequested(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void cmdFindClick();
    void cmdCancelClick();

    QLabel *Label1 = nullptr;
    QLineEdit *txtFind = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPointer<QWidget> m_over;
    bool m_unloading = false;
};

} // namespace sq
