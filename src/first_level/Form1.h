// SPDX-License-Identifier: MIT
#pragma once
#include "shell/OpticsWindow.h"
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

namespace sq {

class TimePanel;

// The first-level calculator: one prompted command per quantity.
class Form1 : public OpticsWindow {
    Q_OBJECT
public:
    // The load runs here: the splash shows and the window stays hidden. The
    // controls, menus and toolbar are built when the window is polished: by
    // Qt as it first shows, or sooner by a caller that needs them
    // (ensurePolished(), as Shell::window() does). Controls built into the
    // hidden window long before it shows stay "not showing" to the screen
    // reader (Orca with Qt 6.4), so the splash's hand-over builds them. The
    // control members below are set from then on.
    Form1();

    bool isBuilt() const { return m_built; }

signals:
    void built();

public:
    QPushButton *cmdMagnification = nullptr, *cmdFRatio = nullptr, *cmdTrueField = nullptr, *cmdPractical = nullptr,
                *cmdResolution = nullptr, *cmdConvert = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr;
    TimePanel *fraUTtime = nullptr;

    // The stored optics inputs the report draws on.
    float sngTeleFocal = 0, sngEyeFocal = 0, sngApparent = 0, sngAperture = 0;

    // Commands, as the buttons, menu items and toolbar run them.
    void magnificationCommand();
    void focalRatioCommand();
    void trueFieldCommand();
    void magLimitCommand();
    void resolutionCommand();
    void inchToMmCommand();

    void saveAsFromMenu() { saveAsCommand(Route::Menu); }
    void saveAsFromToolbar() { saveAsCommand(Route::Toolbar); }
    void printFromMenu() { printCommand(Route::Menu); }
    void printFromToolbar() { printCommand(Route::Toolbar); }
    void clearData() override;

    bool hasReportData() const override;
    QStringList reportFileLines() const override;
    QStringList printedReportLines() const override;

protected:
    bool event(QEvent *event) override;
    bool hasClearableData() const override { return hasReportData(); }
    void saveAsCommand(Route route) override;
    void printCommand(Route route) override;

private:
    void load();
    void build();
    void buildControls();
    void buildMenus();
    void buildToolbarButtons();
    struct Prompt {
        QString text;
        float *store = nullptr; // the window variable it feeds, or nullptr
    };
    // Asks each prompt in turn (a 0 answer ends silently), starts the working cue,
    // then writes the result text of `compute` over the answers.
    void runPrompted(const QString &title, const QList<Prompt> &prompts,
                     const std::function<std::optional<float>(const QList<float> &)> &compute, bool round,
                     const QString &prefix, const QString &suffix, QLineEdit *resultBox);

    bool m_built = false;
};

} // namespace sq
