// SPDX-License-Identifier: MIT
#pragma once
#include <QLineEdit>

namespace sq {

// An entry box of the time panel: typed characters other than the digits are
// discarded (pasted, dropped or program-set text is not filtered), and the
// whole text is selected whenever the box gets the focus, so typing
// replaces it.
class TimeEntryBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeEntryBox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The click that gave the focus would otherwise drop the selection.
    bool m_selectAfterPress = false;
};

} // namespace sq
