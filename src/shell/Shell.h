// SPDX-License-Identifier: MIT
#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

class QTimer;

namespace sq {

enum class WindowId { Form1, Form2, Splash, Calculator, Edit, FindDialog, Moon, Teletypes, About };

// Knows the program's nine windows: creates each on first use, hands out the
// same instance while it lives, switches the levels and runs the delayed
// exit and the closing cascade. Windows never construct one another.
class Shell : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget *()>;

    static Shell &instance();

    void setFactory(WindowId id, Factory factory);
    // The window, created (not shown) when it does not exist yet, and
    // polished, so that a window that builds its contents as Qt polishes
    // it has them; nullptr when no factory is known for it.
    QWidget *window(WindowId id);
    QWidget *existing(WindowId id) const;
    bool isLoaded(WindowId id) const { return existing(id) != nullptr; }
    // Lets a window built outside the shell (a test fixture) count as loaded.
    void adopt(WindowId id, QWidget *window);

    // Program start: loads Form1, whose load shows the splash; Form1 is left
    // unpolished, to build the rest of itself when it shows.
    void start();

    // Shown modeless, raised and activated.
    void open(WindowId id);
    // Created afresh, handed the caller's icon when it shows one
    // (ShowsCallerIcon), shown application-modal without blocking.
    void openModal(WindowId id, QWidget *caller);

    void switchToAdvanced();
    void switchToFirstLevel();

    // Hourglass for the whole program, the "\ShutDown" cue, and `timer`
    // armed for the exit delay. A second Exit while one is pending does nothing.
    void beginExit(QTimer *timer);
    // 3 seconds; tests about the order of events rather than the time shorten it.
    void setExitDelay(std::chrono::milliseconds delay) { m_exitDelay = delay; }

    // The unload of a calculator window: pointer back to normal, the editor
    // asked first, the other windows closed in that window's fixed order,
    // then the program ends. Returns false when the editor kept its document
    // or is waiting on a question or file dialog of its own: the shutdown is
    // abandoned and the calculator window must stay open.
    bool runClosingCascade(WindowId closing);
    bool isClosing(WindowId id) const { return m_closing.contains(id) || m_cascading.contains(id); }

    // What "the program ends" does; tests replace it.
    void setProgramEnd(std::function<void()> end) { m_end = std::move(end); }

    // Deletes every window and forgets all state (tests only).
    void reset();

signals:
    void windowCreated(sq::WindowId id, QWidget *window);

private:
    Shell();
    QWidget *load(WindowId id);
    // False when the window refused to close.
    bool closeWindow(WindowId id);
    bool editorHasOwnDialogOpen() const;

    QHash<WindowId, Factory> m_factories;
    QHash<WindowId, QPointer<QWidget>> m_windows;
    QSet<WindowId> m_closing; // being closed by a cascade step
    QSet<WindowId> m_cascading; // running their own cascade
    std::function<void()> m_end;
    bool m_ended = false;
    static constexpr std::chrono::milliseconds kExitDelay{3000};
    std::chrono::milliseconds m_exitDelay = kExitDelay;
};

inline size_t qHash(WindowId id, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(id), seed);
}

} // namespace sq
