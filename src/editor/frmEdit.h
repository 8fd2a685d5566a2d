// SPDX-License-Identifier: MIT
#pragma once
#include "TextFileCodec.h"
#include "platform/CommonDialog.h"
#include "shell/OwnDialogs.h"
#include <QMainWindow>

class QAction;
class QMenu;

namespace sq {

class EditorTextBox;

// The text editor: one plain-text document, its files, the clipboard,
// find, the box's colour and font, and printing.
class frmEdit : public QMainWindow, public HasOwnDialogs {
    Q_OBJECT
public:
    explicit frmEdit(QWidget *parent = nullptr);

    bool isDocumentModified() const { return DocumentModified; }
    QString currentFileName() const { return CurrentFileName; }
    // One of the editor's save questions or file dialogs is on screen.
    bool hasOwnDialogOpen() const override { return m_ownDialogs > 0; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut,
                     void (frmEdit::*command)());
    void addSeparator(QMenu *menu, const char *name);

    void fileNew();
    void fileOpen();
    void fileSave();
    void fileSaveAs();
    void fileExit();
    void refreshEditMenu();
    void editCut();
    void editCopy();
    void editPaste();
    void refreshSearchMenu();
    void searchFind();
    void searchFindNext();
    // The Find dialog's answer: the Find command goes on from there.
    void findFromStart(const QString &text);
    void formatColor();
    void formatFont();
    void filePrintSetUp();
    void filePrint();

    // Each returns false when the command is to be abandoned: a Cancel, or
    // a save that did not write.
    [[nodiscard]] bool askToSave(const QString &question);
    [[nodiscard]] bool saveDocument();
    [[nodiscard]] bool saveDocumentAs();
    [[nodiscard]] bool writeDocument(const QString &path);

    void showCaption();
    void selectMatch(int boxIndex);
    QColor textColor() const;
    void setTextColor(const QColor &color);
    void unloadFindDialog();

    EditorTextBox *txtEdit = nullptr;
    QMenu *mnuEdit = nullptr;
    QMenu *mnuSearch = nullptr;
    QAction *mnuEditCut = nullptr;
    QAction *mnuEditCopy = nullptr;
    QAction *mnuEditPaste = nullptr;
    QAction *mnuSearchFindNext = nullptr;

    CommonDialog dlgEdit;
    bool DocumentModified = false;
    QString CurrentFileName;
    TextEncoding m_encoding = TextEncoding::Utf8;
    int m_ownDialogs = 0;
};

} // namespace sq
