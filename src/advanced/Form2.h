// SPDX-License-Identifier: MIT
#pragma once
#include "shell/OpticsWindow.h"
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sq {

class TimePanel;

// The advanced calculator: four input boxes and one Calculate command that
// fills all five optics results at once, plus an inch converter.
class Form2 : public OpticsWindow {
    Q_OBJECT
public:
    Form2();

    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr; // inputs
    QLineEdit *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text10 = nullptr; // results
    QLineEdit *Text9 = nullptr; // inch to millimetre
    QPushButton *cmdCalculate = nullptr, *cmdInchToMill = nullptr;
    TimePanel *fraUTtime = nullptr;

    // Commands, as the buttons, menu items and toolbar run them.
    void calculateCommand();
    void inchToMmCommand();
    // Both routes check for results alike.
    void SaveResults() { saveAsCommand(Route::Menu); }
    void PrintResults() { printCommand(Route::Menu); }
    void clearData() override;

    // The nine report lines; on paper line 3 keeps its "Aperature".
    QStringList reportLines(bool printed) const;

    bool hasReportData() const override;
    QStringList reportFileLines() const override { return reportLines(false); }
    QStringList printedReportLines() const override;

protected:
    bool hasClearableData() const override;
    void saveAsCommand(Route route) override;
    void printCommand(Route route) override;

private:
    void buildControls();
    void buildMenus();
    void buildToolbarButtons();
    void load();
    void applyEnablingRule();
    QList<QWidget *> colorTargets() const;
};

} // namespace sq
