// SPDX-License-Identifier: MIT
#include "frmFindDialog.h"
#include "SearchText.h"
#include "platform/DesignedLook.h"
#include "shell/ProgramIcons.h"
#include "shell/Shell.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

namespace sq {

frmFindDialog::frmFindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFindDialog"));
    setWindowTitle(QStringLiteral("Find"));
    setBorder(this, Border::FixedDialog, /*minimizeButton*/ false, /*systemMenu*/ false);
    // A close that is accepted deletes the dialog, while hide() keeps it for the next search. The
    // buttons therefore hide it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The dialog belongs to the editor and wears its picture.
    setWindowIcon(programVectorIcon(QStringLiteral(":/icons/editor.svg")));
    setFont(designedFont(QStringLiteral("MS Sans Serif"), 9.75));

    Label1 = new QLabel(QStringLiteral("Fi&nd what?:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setAccessibleName(QStringLiteral("Find what"));
    txtFind->setMinimumWidth(220);
    QPalette palette = txtFind->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    txtFind->setPalette(palette);
    // Makes the label's Alt+N move to the text field, since a label cannot take the focus itself.
    Label1->setBuddy(txtFind);
    cmdFind = new QPushButton(QStringLiteral("&Find"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    // Enter in the text field then works as a click on Find.
    cmdFind->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("C&ancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(txtFind, 0, 1);
    layout->addWidget(cmdFind, 0, 2);
    layout->addWidget(cmdCancel, 1, 2);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(txtFind, cmdFind);
    setTabOrder(cmdFind, cmdCancel);

    connect(cmdFind, &QPushButton::clicked, this, &frmFindDialog::cmdFindClick);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFindDialog::cmdCancelClick);
}

// The text is stored before the field is emptied for the next showing. The dialog is hidden before
// the signal goes out, because the editor searches at once and may put up a message of its own.
// Searching for nothing empties SearchText too.
void frmFindDialog::cmdFindClick()
{
    txtFind->setFocus();
    SearchText = txtFind->text();
    txtFind->clear();
    hide();
    emit findRequested(SearchText);
}

void frmFindDialog::cmdCancelClick()
{
    // Cancel also forgets the last search, so Find Next has nothing to look for, and it sends no
    // signal.
    txtFind->clear();
    SearchText.clear();
    txtFind->setFocus();
    hide();
}

void frmFindDialog::unload()
{
    // Set before close(), which runs closeEvent() before it returns.
    m_unloading = true;
    close();
}

void frmFindDialog::closeEvent(QCloseEvent *event)
{
    // Not QDialog's: closing is not a Cancel, SearchText stays as it was.
    event->accept();
    // A close counts as the user's only if the dialog is on screen and neither unload() nor the
    // shell is behind it. Otherwise no search follows, as the editor may itself be closing.
    const bool byUser = !m_unloading && isVisible() && !Shell::instance().isClosing(WindowId::FindDialog);
    if (byUser) {
        hide();
        emit findRequested(SearchText);
    }
}

void frmFindDialog::keyPressEvent(QKeyEvent *event)
{
    // The dialog has no cancel button: Esc does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    // Other keys, Enter for the default button among them, keep QDialog's handling.
    QDialog::keyPressEvent(event);
}

void frmFindDialog::showEvent(QShowEvent *event)
{
    // The native windows needed below exist by the time a window is shown, but not necessarily
    // when stayOver() is called. m_over turns null if its window is destroyed.
    QDialog::showEvent(event);
    // Over its window and off the task bar, like a dialog of that window.
    if (m_over && m_over != this && windowHandle() && m_over->windowHandle())
        windowHandle()->setTransientParent(m_over->windowHandle());
    txtFind->setFocus();
}

} // namespace sq
