// SPDX-License-Identifier: MIT
#pragma once
#include <QLabel>

namespace sq {

// A label that is drawn but left out for assistive tools: a shadow behind
// another label, or a caption whose text another label reads out with its
// value. Flat review would otherwise read it as a line of its own. An empty
// name is not enough: Qt then reads the label's text.
class UnspokenLabel : public QLabel {
    Q_OBJECT
public:
    explicit UnspokenLabel(const QString &text, QWidget *parent = nullptr);
};

} // namespace sq
