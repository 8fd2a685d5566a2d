#pragma once
#include <QDialog>
#include <QIcon>

class QLabel;
class QLineEdit;
class QPushButton;

namespace sq {

// The editor's Find dialog. Its buttons set SearchText and hide it; the
// editor then searches.
class frmFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit frmFindDialog(QWidget *parent = nullptr);

    // Discards the dialog without a search following (the editor's Exit
    // and closing).
    void unload();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void cmdFindClick();
    void cmdCancelClick();
    void handBackToEditor();

    QLabel *Label1 = nullptr;
    QLineEdit *txtFind = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdCancel = nullptr;
    bool m_unloading = false;
};

} // namespace sq
