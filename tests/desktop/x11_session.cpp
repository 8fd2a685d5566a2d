// SPDX-License-Identifier: MIT
// The program under X with a real window manager: what a task bar and a
// dock read of each window (its type, its task-bar state, its owner, its
// class), where the window manager shows it, and the end of the launcher's
// start-up notification.
#include "SessionDriver.h"
#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <cstdlib>
#include <xcb/xcb.h>

using namespace sq::session;

namespace {

// Looks at the program from outside, over an X connection separate from Qt's, by reading window
// properties and geometry from the server. The checks object is built before the program runs, so
// it already listens on the root window when the start-up messages carrying this id are broadcast.
// The overridden hooks receive the program's widgets and turn them into X window ids. Since the
// window manager works asynchronously, most conditions are polled. The hook before the level
// switch records a position that the one after it compares, so they must run in that order.
const char kStartupId[] = "starquill-session-1_TIME0";

class XChecks : public ServerChecks {
public:
    XChecks()
    {
        int screenNumber = 0;
        // Also stores the number of the display's default screen, which the loop below uses to
        // step to that screen's root window and size.
        m_x = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_x))
            fail(QStringLiteral("no X display"));
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_x));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
        m_screen = QRect(0, 0, it.data->width_in_pixels, it.data->height_in_pixels);
        // Start-up messages are broadcast to the root window.
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // An event sent to a window reaches the clients that selected the mask named by its
        // sender, and start-up messages are sent with the property-change mask. The flush matters
        // because xcb buffers requests: unflushed, the selection could reach the server after the
        // messages.
        xcb_change_window_attributes(m_x, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_x);
    }
    ~XChecks() override { xcb_disconnect(m_x); }

    void splash(QWidget *splash) override
    {
        const xcb_window_t id = splash->winId();
        check(atoms(id, "_NET_WM_WINDOW_TYPE").contains(atom("_NET_WM_WINDOW_TYPE_SPLASH")),
              QStringLiteral("the splash's type is not splash"));
        offTaskBar(splash);
        checkCentred(splash, "the screen", [this] { return m_screen; });
        // WM_CLASS holds the instance name and then the class name, each ended by a zero byte, so
        // index 1 after the split is the class. A missing property gives an empty value here and
        // fails the check.
        const QByteArray className = text(id, "WM_CLASS").split('\0').value(1);
        check(className == "org.starquill.Starquill", QStringLiteral("the class is ") + QString::fromLatin1(className));
        const QByteArray removal = QByteArray("remove: ID=") + kStartupId;
        // The list must hold a message equal to this text as a whole; one that merely contains it
        // does not count.
        check(waitFor([&] { return startupMessages().contains(removal); }),
              QStringLiteral("the start-up notification was not ended"));
    }

    void ownedBy(QWidget *box, QWidget *owner) override
    {
        // An unset property reads as 0, which is no window's id, so a box without an owner fails
        // too.
        check(window(box->winId(), "WM_TRANSIENT_FOR") == xcb_window_t(owner->winId()),
              QStringLiteral("\"%1\" is not transient for %2").arg(box->windowTitle(), owner->objectName()));
        offTaskBar(box);
    }

    void about(QWidget *about) override
    {
        checkCentred(about, "the screen", [this] { return m_screen; });
    }

    void find(QWidget *find, QWidget *edit) override
    {
        checkCentred(find, "the editor", [this, edit] { return frame(edit); });
    }

    void beforeLevelSwitch(QWidget *form1) override
    {
        // Moved by the window manager, as a drag on the title bar or a pager
        // moves it: the frame's top left to 311,207.
        const QRect before = frame(form1);
        xcb_client_message_event_t move = {};
        move.response_type = XCB_CLIENT_MESSAGE;
        move.format = 32;
        move.window = form1->winId();
        move.type = atom("_NET_MOVERESIZE_WINDOW");
        // The low byte is the gravity, bits 8 and 9 mark x and y as present, and 2 in bits 12 to
        // 15 names a pager as the source: 1 + 0x100 + 0x200 + 0x2000 = 0x2301. The width and
        // height bits stay clear, so the size is kept.
        move.data.data32[0] = XCB_GRAVITY_NORTH_WEST | 1 << 8 | 1 << 9 | 2 << 12;
        move.data.data32[1] = 311;
        move.data.data32[2] = 207;
        // Sent to the root window with the substructure masks, because the window manager selects
        // those there. Form1's own client is not the one meant to act on it.
        xcb_send_event(m_x, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&move));
        xcb_flush(m_x);
        check(waitFor([&] { return frame(form1) != before; }),
              QStringLiteral("Form1 could not be moved from %1,%2").arg(before.x()).arg(before.y()));
        QTest::qWait(100);
        // The position reached is recorded after a pause for the move to settle, rather than
        // assuming that the window manager honoured 311,207 exactly.
        m_moved = frame(form1);
    }

    void afterLevelSwitch(QWidget *form1) override
    {
        // Leaves time for a late placement by the window manager, which an immediate reading would
        // miss.
        QTest::qWait(300);
        const QRect now = frame(form1);
        // Only the top left corner has to match. The size appears in the message but is not
        // compared.
        check(now.topLeft() == m_moved.topLeft(),
              QStringLiteral("Form1 came back at %1,%2 (%5x%6), not at %3,%4")
                  .arg(now.x())
                  .arg(now.y())
                  .arg(m_moved.x())
                  .arg(m_moved.y())
                  .arg(now.width())
                  .arg(now.height()));
    }

private:
    xcb_atom_t atom(const char *name)
    {
        // The 0 asks the server to create the atom if no client has used the name yet, so a new
        // name still gives a valid atom. XCB_ATOM_NONE results only when there is no reply.
        xcb_intern_atom_reply_t *reply
            = xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    }

    QByteArray property(xcb_window_t id, const char *name, xcb_atom_t type)
    {
        // The length is counted in 32-bit units, so up to 16384 bytes are read. A missing
        // property, one of another type or a failed request gives an empty array. The bytes are
        // copied before the reply that owns them is freed.
        xcb_get_property_reply_t *reply
            = xcb_get_property_reply(m_x, xcb_get_property(m_x, 0, id, atom(name), type, 0, 4096), nullptr);
        QByteArray value;
        if (reply) {
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
            free(reply);
        }
        return value;
    }

    QList<xcb_atom_t> atoms(xcb_window_t id, const char *name)
    {
        const QByteArray raw = property(id, name, XCB_ATOM_ATOM);
        const auto *values = reinterpret_cast<const xcb_atom_t *>(raw.constData());
        // Atoms are 32 bits wide, hence the division by 4: 12 bytes give three atoms, and an empty
        // property gives an empty list.
        return QList<xcb_atom_t>(values, values + raw.size() / 4);
    }

    xcb_window_t window(xcb_window_t id, const char *name)
    {
        const QByteArray raw = property(id, name, XCB_ATOM_WINDOW);
        return raw.size() >= 4 ? *reinterpret_cast<const xcb_window_t *>(raw.constData()) : 0;
    }

    QByteArray text(xcb_window_t id, const char *name) { return property(id, name, XCB_ATOM_STRING); }

    // Where the window manager shows the window, its frame included.
    QRect frame(QWidget *w)
    {
        const xcb_window_t id = w->winId();
        // The window manager sets the four 32-bit extents some time after the window is mapped. If
        // they do not come within two seconds, the borders count as 0 and the client area alone is
        // returned.
        waitFor([&] { return property(id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL).size() == 16; }, 2000);
        const QByteArray raw = property(id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
        const auto *extents = reinterpret_cast<const uint32_t *>(raw.constData());
        const int left = raw.size() == 16 ? int(extents[0]) : 0, right = raw.size() == 16 ? int(extents[1]) : 0;
        const int top = raw.size() == 16 ? int(extents[2]) : 0, bottom = raw.size() == 16 ? int(extents[3]) : 0;
        // Geometry gives a position relative to the parent, which is often the window manager's
        // frame, so the client's origin is translated to root coordinates instead.
        xcb_translate_coordinates_reply_t *at
            = xcb_translate_coordinates_reply(m_x, xcb_translate_coordinates(m_x, id, m_root, 0, 0), nullptr);
        xcb_get_geometry_reply_t *size = xcb_get_geometry_reply(m_x, xcb_get_geometry(m_x, id), nullptr);
        QRect result;
        // With the client at 315,237, sized 400x300, and extents of 4 left, 4 right, 30 top and 4
        // bottom, the frame is 408x334 at 311,207. If either request fails, the null rectangle is
        // returned.
        if (at && size)
            result = QRect(at->dst_x - left, at->dst_y - top, size->width + left + right, size->height + top + bottom);
        free(at);
        free(size);
        return result;
    }

    // Within the pixels that odd sizes round away, once the window manager
    // has done placing both.
    void checkCentred(QWidget *w, const char *overWhat, const std::function<QRect()> &over)
    {
        QRect shown, area;
        // Both rectangles are measured again on each try, which is why the area comes as a
        // function: either window may still be moving. The last measurements stay in the outer
        // variables for the message. Against a centre of 959,539, one at 961,541 is 4 away and
        // passes, while 962,541 is 5 away and fails.
        const bool centred = waitFor(
            [&] {
                shown = frame(w);
                area = over();
                return (shown.center() - area.center()).manhattanLength() <= 4;
            },
            2000);
        check(centred,
              QStringLiteral("\"%1\" is centred at %2,%3, not over %4 at %5,%6")
                  .arg(w->windowTitle())
                  .arg(shown.center().x())
                  .arg(shown.center().y())
                  .arg(QLatin1String(overWhat))
                  .arg(area.center().x())
                  .arg(area.center().y()));
    }

    void offTaskBar(QWidget *w)
    {
        const xcb_atom_t skip = atom("_NET_WM_STATE_SKIP_TASKBAR");
        check(waitFor([&] { return atoms(w->winId(), "_NET_WM_STATE").contains(skip); }, 2000),
              QStringLiteral("\"%1\" (%2) is shown on the task bar").arg(w->windowTitle(), w->objectName()));
    }

    // The start-up messages seen so far, each whole.
    QByteArrayList startupMessages()
    {
        const xcb_atom_t begin = atom("_NET_STARTUP_INFO_BEGIN"), more = atom("_NET_STARTUP_INFO");
        // Takes the events already queued without blocking, so callers poll this method. Partial
        // text and finished messages are members because a message may be split between two calls.
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_x)) {
            // The top bit marks an event made by SendEvent, as these messages are, and must be
            // masked off before the type is compared.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
                if (message->type == begin)
                    m_partial.clear();
                if (message->type == begin || message->type == more) {
                    // Each event carries 20 bytes, and a zero byte ends the message. The removal
                    // awaited by the splash check has 36 characters: "remove: ID=starquill" fills
                    // the first event, and "-session-1_TIME0" with its zero byte completes it in
                    // the second.
                    const QByteArray chunk(reinterpret_cast<const char *>(message->data.data8), 20);
                    const qsizetype end = chunk.indexOf('\0');
                    m_partial += chunk.left(end < 0 ? 20 : end);
                    if (end >= 0)
                        m_messages << m_partial;
                }
            }
            free(event);
        }
        return m_messages;
    }

    xcb_connection_t *m_x = nullptr;
    xcb_window_t m_root = 0;
    QRect m_screen;
    // Form1's frame before the level switch, the reference for where it must reappear.
    QRect m_moved;
    QByteArray m_partial;
    QByteArrayList m_messages;
};

} // namespace

int main(int argc, char *argv[])
{
    // As a launcher starts the program from its desktop entry.
    setenv("DESKTOP_STARTUP_ID", kStartupId, 1);
    XChecks checks;
    return run(argc, argv, [&checks] {
        check(QGuiApplication::platformName() == QLatin1String("xcb"),
              QStringLiteral("not on X but on ") + QGuiApplication::platformName());
        walkThrough(checks);
    });
}
