// SPDX-License-Identifier: MIT
#pragma once
#include "shell/CallerIcon.h"
#include <QDialog>
#include <QString>

class QFrame;
class QIcon;
class QLabel;
class QPushButton;

namespace sq {

// The modal About box. Built afresh for every opening: the constructor is the
// load, so the registry is read again each time.
class frmAbout : public QDialog, public ShowsCallerIcon {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    // Full path of the system information program; "" when none was found.
    QString sysInfoPath() const { return SysInfoPath; }

    // The opening window hands over its icon before the box is shown.
    void setCallerIcon(const QIcon &icon) override;

    // What the box tells the screen reader as it opens: its lines, each
    // user line with its caption ("User: ...").
    QString spokenText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void load();
    void cmdAction_Click(int index);
    void centreOnScreen();
    // The user lines, each with its caption: "User: .... Company: ...";
    // with captionsWithoutValue, also a caption that has no value beside it.
    QString userLines(bool captionsWithoutValue) const;

    QLabel *picIcon = nullptr;
    QLabel *lblTitle[2] = {};
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *lblLicense = nullptr;
    QLabel *lblUserLabels = nullptr;
    QLabel *lblUserInfo = nullptr;
    QFrame *Line1[2] = {};
    QPushButton *cmdAction[2] = {};

    QString SysInfoPath;
    bool m_centred = false;
};

} // namespace sq
