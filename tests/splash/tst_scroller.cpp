// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "splash/PropertyBag.h"
#include "splash/Scroller.h"
#include <QAccessible>
#include <QFontMetricsF>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <memory>

using namespace sq;

namespace {

QFont makeFont(const QString &family, double points, bool bold = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A host window with one marquee in it, its timer stopped so that only the
// test moves the caption.
struct Host {
    // Owns the window, and through Qt's parent link the scroller as well. The raw pointer below is
    // valid as long as the window lives and must not be deleted.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Scroller *scroller = nullptr;

    // The widget is still hidden here, so Qt delivers the size set last as a resize event at the
    // first show. A font set before show() is therefore fitted to the height then, while one set
    // after it keeps its size until a later resize.
    explicit Host(const QSize &size = QSize(160, 30), const QString &caption = QStringLiteral("Click Me !"))
    {
        window->setFont(makeFont(QStringLiteral("DejaVu Sans"), 9));
        window->resize(300, 120);
        scroller = new Scroller(window.get());
        // Stops the timer before anything else, so that a later event loop cannot move the caption
        // behind the test's back.
        scroller->setInterval(0);
        scroller->setBackColor(0xFFFFFFu);
        scroller->setForeColor(0u);
        scroller->setFont(makeFont(QStringLiteral("DejaVu Sans"), 10));
        scroller->setCaption(caption);
        scroller->setGeometry(QRect(QPoint(10, 10), size));
    }
    bool show()
    {
        window->show();
        // Waiting matters: before the window is exposed the pending resize and paint may not have
        // been handled, and a grab would not be a steady starting point.
        return QTest::qWaitForWindowExposed(window.get());
    }
    // Renders the widget through its normal painting, so this is what a user would see, the border
    // included.
    QImage seen() const { return scroller->grab().toImage(); }
};

// Takes the first argument of each recorded propertyChanged signal, the property name, in the
// order of emission.
QStringList changedNames(const QSignalSpy &spy)
{
    QStringList names;
    for (const QList<QVariant> &args : spy)
        names << args.at(0).toString();
    return names;
}

// Looks for one pixel of exactly this colour, ignoring alpha. Smoothed letter edges are blends, so
// the text must be large enough to have solid pixels inside its strokes.
bool containsColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

// Line height in pixels of the scroller's current font at another size. Passing the widget makes
// the metrics use its own resolution.
double lineHeight(const Scroller *s, double points)
{
    QFont f = s->Font();
    f.setPointSizeF(points);
    return QFontMetricsF(f, s).height();
}

} // namespace

// Drives real widgets and compares pixels, signals and the text state. Ticks are made by calling
// Timer1_Timer() directly, which gives an exact number of steps without waiting. What the surface
// shows lags behind the settings on purpose in several cases, and many tests use this by changing
// a setting and checking when it becomes visible.
class TestScroller : public QObject {
    Q_OBJECT
private slots:
    // Each write tells the host; colours, enabled state, border and caption
    // redraw at once, the font and the interval do not. A font set just
    // before shows whether a redraw happened.
    void propertyWriteEffects_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("redraws");
        // The value types must be those of the properties, as the value is compared with what
        // property() returns.
        QTest::newRow("BackColor") << "BackColor" << QVariant(quint32(255)) << true;
        QTest::newRow("ForeColor") << "ForeColor" << QVariant(quint32(0xFF0000)) << true;
        QTest::newRow("Enabled") << "Enabled" << QVariant(false) << true;
        QTest::newRow("BorderStyle") << "BorderStyle" << QVariant::fromValue<qint16>(1) << true;
        QTest::newRow("Caption") << "Caption" << QVariant(QStringLiteral("Other")) << true;
        QTest::newRow("Font") << "Font" << QVariant(makeFont(QStringLiteral("DejaVu Serif"), 14)) << false;
        QTest::newRow("Interval") << "Interval" << QVariant(qint32(250)) << false;
    }
    void propertyWriteEffects()
    {
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        QFETCH(bool, redraws);
        Host host;
        QVERIFY(host.show());
        // Leaves a font change that is not drawn yet. Whatever property is written next, a redraw
        // then brings out the large bold letters, even for a write that by itself changes no
        // pixel, such as Enabled.
        host.scroller->setFont(makeFont(QStringLiteral("DejaVu Sans"), 16, true));
        const QImage before = host.seen();
        QSignalSpy changed(host.scroller, &Scroller::propertyChanged);

        // setProperty() returns false for a name the class does not declare, so this also guards
        // against a misspelt property, which Qt would quietly add as a dynamic one.
        QVERIFY(host.scroller->setProperty(qPrintable(property), value));

        // Exactly one signal with exactly this name; a second notification would fail too.
        QCOMPARE(changedNames(changed), QStringList{property});
        QCOMPARE(host.scroller->property(qPrintable(property)), value);
        QCOMPARE(host.seen() != before, redraws);
    }

    void intervalSetsTheTimer_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("readBack");
        QTest::newRow("250 ms") << 250 << true << 250;
        // A zero interval would fire without pause; it stops the scrolling.
        QTest::newRow("zero stops") << 0 << false << 0;
        // A negative interval reads back as 0 rather than as the value given.
        QTest::newRow("negative stops") << -5 << false << 0;
    }
    void intervalSetsTheTimer()
    {
        QFETCH(int, interval);
        QFETCH(bool, running);
        QFETCH(int, readBack);
        Scroller scroller;
        scroller.setInterval(interval);
        QCOMPARE(scroller.timer()->isActive(), running);
        QCOMPARE(scroller.Interval(), readBack);
        if (running)
            QCOMPARE(scroller.timer()->interval(), interval);
        // Stopping is not final: after 0 or a negative value, a positive interval must start the
        // timer again.
        scroller.setInterval(40);
        QVERIFY(scroller.timer()->isActive());
        QCOMPARE(scroller.timer()->interval(), 40);
    }

    void timerScrollsFromCreation()
    {
        Host host;
        QVERIFY(host.show());
        // Created outside Host's constructor, which would have stopped the timer. The interval of
        // 100 ms is the one a new scroller starts with.
        Scroller *fresh = new Scroller(host.window.get());
        QVERIFY(fresh->timer()->isActive());
        QCOMPARE(fresh->timer()->interval(), 100);
        fresh->setCaption(QStringLiteral("Click Me !"));
        fresh->setGeometry(10, 50, 160, 30);
        // A child added to a window that is already visible stays hidden until it is shown itself.
        fresh->show();
        // Runs the event loop until the caption has changed, for at most two seconds. This is the
        // place where real timer ticks, not direct calls, do the scrolling.
        QTRY_VERIFY_WITH_TIMEOUT(fresh->Caption() != QStringLiteral("Click Me !"), 2000);
    }

    // Fixed colours are blue*65536 + green*256 + red; system colours come
    // from the palette.
    void coloursAsDrawn_data()
    {
        QTest::addColumn<bool>("background");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QColor>("expected");
        // 16711680 = 255 * 65536, so only blue is set. 65535 = 255 * 256 + 255 gives green and
        // red, which is yellow.
        QTest::newRow("blue back") << true << quint32(16711680) << QColor(0, 0, 255);
        QTest::newRow("yellow back") << true << quint32(65535) << QColor(255, 255, 0);
        QTest::newRow("cyan back") << true << quint32(0x00FFFF00) << QColor(0, 255, 255);
        // With the top bit set the number is no colour but selects one: 0x8000000F reads the
        // palette's Button, 0x80000014 its Light and 0x80000012 its ButtonText.
        QTest::newRow("button face back") << true << quint32(0x8000000F) << QColor(10, 20, 30);
        QTest::newRow("3D highlight back") << true << quint32(0x80000014) << QColor(1, 2, 3);
        QTest::newRow("yellow text") << false << quint32(65535) << QColor(255, 255, 0);
        QTest::newRow("button text") << false << quint32(0x80000012) << QColor(200, 100, 50);
    }
    void coloursAsDrawn()
    {
        QFETCH(bool, background);
        QFETCH(quint32, value);
        QFETCH(QColor, expected);
        Host host(QSize(200, 40), QStringLiteral("MMMM"));
        // Three unusual colours that differ from one another, so a system colour mapped to the
        // wrong palette role cannot pass by chance.
        QPalette p = host.scroller->palette();
        p.setColor(QPalette::Button, QColor(10, 20, 30));
        p.setColor(QPalette::ButtonText, QColor(200, 100, 50));
        p.setColor(QPalette::Light, QColor(1, 2, 3));
        host.scroller->setPalette(p);
        QVERIFY(host.show());
        if (background)
            host.scroller->setBackColor(value);
        else
            host.scroller->setForeColor(value);
        const QImage seen = host.seen();
        // The background is read near the lower right corner. Text has no fixed pixel to read, so
        // there the whole image is searched.
        if (background)
            QCOMPARE(seen.pixelColor(seen.width() - 2, seen.height() - 2), expected);
        else
            QVERIFY(containsColour(seen, expected));
    }

    void mouseEventsInTwips_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("expectedButton");
        QTest::addColumn<int>("expectedShift");
        QTest::addColumn<float>("expectedX");
        QTest::addColumn<float>("expectedY");
        // At 15 twips per pixel, (10, 4) becomes (150, 60).
        QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << QPoint(10, 4) << 0 << 1 << 0 << 150.f
                              << 60.f;
        // The right button is 2. Shift counts 1 and Ctrl 2, together 3.
        QTest::newRow("right with shift and ctrl") << Qt::RightButton << (Qt::ShiftModifier | Qt::ControlModifier)
                                                   << QPoint(1, 1) << 0 << 2 << 3 << 15.f << 15.f;
        // The middle button is 4, and so is Alt, in a separate argument. The last pixel of a 160 x
        // 30 control, (159, 29), gives 2385 and 435.
        QTest::newRow("middle with alt") << Qt::MiddleButton << Qt::KeyboardModifiers(Qt::AltModifier)
                                         << QPoint(159, 29) << 0 << 4 << 4 << 2385.f << 435.f;
        // Positions count from inside the border, which is one pixel wide: (10 - 1) * 15 = 135 and
        // (4 - 1) * 15 = 45.
        QTest::newRow("inside a border") << Qt::LeftButton << Qt::KeyboardModifiers() << QPoint(10, 4) << 1 << 1 << 0
                                         << 135.f << 45.f;
    }
    void mouseEventsInTwips()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QPoint, pos);
        QFETCH(int, border);
        QFETCH(int, expectedButton);
        QFETCH(int, expectedShift);
        QFETCH(float, expectedX);
        QFETCH(float, expectedY);
        Host host;
        host.scroller->setBorderStyle(qint16(border));
        QVERIFY(host.show());
        QSignalSpy down(host.scroller, &Scroller::MouseDown);
        QSignalSpy up(host.scroller, &Scroller::MouseUp);
        QSignalSpy click(host.scroller, &Scroller::Click);

        QTest::mouseClick(host.scroller, button, modifiers, pos);

        // Press and release happen at the same place with the same modifiers, so both signals must
        // carry the same four values.
        for (QSignalSpy *spy : {&down, &up}) {
            QCOMPARE(spy->count(), 1);
            const QList<QVariant> args = spy->first();
            QCOMPARE(args.at(0).value<qint16>(), qint16(expectedButton));
            QCOMPARE(args.at(1).value<qint16>(), qint16(expectedShift));
            QCOMPARE(args.at(2).toFloat(), expectedX);
            QCOMPARE(args.at(3).toFloat(), expectedY);
        }
        // Click comes for the right and middle button as well, not just for the left.
        QCOMPARE(click.count(), 1);
    }

    void mouseMoveReportsTheButtonsHeld()
    {
        Host host;
        QVERIFY(host.show());
        QSignalSpy move(host.scroller, &Scroller::MouseMove);
        // No button is down, and Qt sends such moves only to a widget with mouse tracking on, so
        // this depends on the scroller having it enabled.
        QTest::mouseMove(host.scroller, QPoint(20, 10));
        // The move may arrive only when the event loop runs, hence the retry instead of a plain
        // check.
        QTRY_VERIFY(!move.isEmpty());
        QCOMPARE(move.last().at(0).value<qint16>(), qint16(0));
        QCOMPARE(move.last().at(2).toFloat(), 300.f);
        QCOMPARE(move.last().at(3).toFloat(), 150.f);

        QTest::mousePress(host.scroller, Qt::LeftButton, {}, QPoint(20, 10));
        // Drops what the press and earlier moves left behind, so the next entry belongs to the
        // move made with the button held.
        move.clear();
        QTest::mouseMove(host.scroller, QPoint(30, 12));
        QTRY_VERIFY(!move.isEmpty());
        // For a move the first argument tells the buttons held, 1 for the left, where 0 was
        // reported before the press.
        QCOMPARE(move.last().at(0).value<qint16>(), qint16(1));
        QCOMPARE(move.last().at(2).toFloat(), 450.f);
        // Ends the press so that no button stays down for the tests that follow.
        QTest::mouseRelease(host.scroller, Qt::LeftButton, {}, QPoint(30, 12));
    }

    void mouseEventOrder_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("click") << "click" << QStringList{"MouseDown", "MouseUp", "Click"};
        // The second press arrives as DblClick without a MouseDown, and the second release gives a
        // MouseUp without another Click.
        QTest::newRow("double click") << "double"
                                      << QStringList{"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp"};
        // Leaving the control before the release still gives MouseUp, but no Click.
        QTest::newRow("released outside") << "outside" << QStringList{"MouseDown", "MouseUp"};
    }
    void mouseEventOrder()
    {
        QFETCH(QString, gesture);
        QFETCH(QStringList, expected);
        Host host;
        QVERIFY(host.show());
        QStringList seen;
        Scroller *s = host.scroller;
        // The four handlers write into one list, which keeps the order across different signals;
        // separate spies would lose it.
        connect(s, &Scroller::Click, s, [&] { seen << QStringLiteral("Click"); });
        connect(s, &Scroller::DblClick, s, [&] { seen << QStringLiteral("DblClick"); });
        connect(s, &Scroller::MouseDown, s, [&] { seen << QStringLiteral("MouseDown"); });
        connect(s, &Scroller::MouseUp, s, [&] { seen << QStringLiteral("MouseUp"); });

        const QPoint inside(20, 10);
        if (gesture == QLatin1String("click")) {
            QTest::mouseClick(s, Qt::LeftButton, {}, inside);
        } else if (gesture == QLatin1String("double")) {
            // Through the window system, as a real double click arrives.
            QTest::mouseDClick(host.window->windowHandle(), Qt::LeftButton, {}, s->mapTo(host.window.get(), inside));
        } else {
            QTest::mousePress(s, Qt::LeftButton, {}, inside);
            // The scroller is 160 pixels wide, so x = 200 lies outside it.
            QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(200, 10));
        }
        QCOMPARE(seen, expected);
    }

    void noMouseEventsWhileDisabled()
    {
        Host host;
        QVERIFY(host.show());
        Scroller *s = host.scroller;
        int events = 0;
        // One counter serves the five mouse signals, as the test needs to know only that none
        // came.
        const auto count = [&] { ++events; };
        connect(s, &Scroller::Click, s, count);
        connect(s, &Scroller::DblClick, s, count);
        connect(s, &Scroller::MouseDown, s, count);
        connect(s, &Scroller::MouseMove, s, count);
        connect(s, &Scroller::MouseUp, s, count);

        s->setEnabled(false);
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseDClick(s, Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseMove(s, QPoint(40, 12));
        // Delivers events still waiting in the queue, so that the zero below is not merely a
        // matter of timing.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(events, 0);

        s->setEnabled(true);
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(20, 10));
        // Press, release and click make 3. It also shows that the handlers were connected, without
        // which the zero above would prove nothing.
        QCOMPARE(events, 3);
    }

    // A disabled control keeps its colours; system colours do not turn grey.
    void disabledKeepsItsColours()
    {
        Host host(QSize(200, 40), QStringLiteral("MMMM"));
        QPalette p = host.scroller->palette();
        // The active and disabled groups get clearly different colours. Reading the palette
        // through the widget's current group would pick the grey ones once it is disabled.
        p.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
        p.setColor(QPalette::Active, QPalette::ButtonText, QColor(200, 100, 50));
        p.setColor(QPalette::Disabled, QPalette::Button, QColor(90, 90, 90));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 150, 150));
        host.scroller->setPalette(p);
        host.scroller->setBackColor(0x8000000Fu);
        host.scroller->setForeColor(0x80000012u);
        QVERIFY(host.show());
        // Disabled after the window is shown, so the redraw this causes happens in the disabled
        // state.
        host.scroller->setEnabled(false);
        const QImage seen = host.seen();
        QCOMPARE(seen.pixelColor(seen.width() - 2, seen.height() - 2), QColor(10, 20, 30));
        QVERIFY(containsColour(seen, QColor(200, 100, 50)));
    }

    void disabledStillScrolls()
    {
        Host host;
        QVERIFY(host.show());
        host.scroller->setEnabled(false);
        // Enabled governs the mouse signals, not the scrolling: the tick must still move the
        // caption.
        host.scroller->Timer1_Timer();
        QVERIFY(host.scroller->Caption() != QStringLiteral("Click Me !"));
    }

    // The surface keeps what was drawn: a repaint or an exposure shows the
    // same pixels even when the settings behind them have changed.
    void repaintShowsWhatWasDrawn()
    {
        Host host;
        // A system colour, so that the palette change below would alter the picture if the surface
        // were drawn again.
        host.scroller->setBackColor(0x8000000Fu);
        QVERIFY(host.show());
        const QImage drawn = host.seen();

        QPalette p = host.scroller->palette();
        p.setColor(QPalette::Button, QColor(90, 10, 10));
        host.scroller->setPalette(p);
        host.scroller->setFont(makeFont(QStringLiteral("DejaVu Serif"), 18, true));
        // Refresh() paints the stored surface again; it does not draw the caption with the new
        // palette and font.
        host.scroller->Refresh();
        QCOMPARE(host.seen(), drawn);

        // Hiding and showing exposes the window anew without a change of size, so no resize
        // redraws the surface.
        host.window->hide();
        QVERIFY(host.show());
        QCOMPARE(host.seen(), drawn);

        host.scroller->Timer1_Timer();
        QVERIFY(host.seen() != drawn);
        // The tick draws with the current settings, so the background near the lower left corner
        // now has the new Button colour.
        QCOMPARE(host.seen().pixelColor(2, host.seen().height() - 2), QColor(90, 10, 10));
    }

    // Two marquees in step, one given a new font: they look the same until
    // the next tick or resize draws the caption again.
    void newFontShowsAtTheNextTickOrResize_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::newRow("tick") << true;
        QTest::newRow("resize") << false;
    }
    void newFontShowsAtTheNextTickOrResize()
    {
        QFETCH(bool, tick);
        Host changed;
        Host unchanged;
        QVERIFY(changed.show());
        QVERIFY(unchanged.show());
        // The two must start out identical, otherwise the difference found at the end could not be
        // put down to the font.
        QCOMPARE(changed.seen(), unchanged.seen());

        changed.scroller->setFont(makeFont(QStringLiteral("DejaVu Serif"), 10, true));
        changed.scroller->Refresh();
        QCOMPARE(changed.seen(), unchanged.seen());

        if (tick) {
            // The step measures in the new font too; compare with a marquee
            // that had the new font from the start.
            Host reference;
            QVERIFY(reference.show());
            reference.scroller->setFont(changed.scroller->Font());
            // One tick for each of the three, so they stay in step and a difference can come from
            // the font alone.
            for (Host *host : {&changed, &unchanged, &reference})
                host->scroller->Timer1_Timer();
            QCOMPARE(changed.scroller->Caption(), reference.scroller->Caption());
            QCOMPARE(changed.seen(), reference.seen());
        } else {
            // A resize draws again but takes no step, so the captions stay equal while the letters
            // differ.
            for (Host *host : {&changed, &unchanged})
                host->scroller->resize(170, 30);
            QCOMPARE(changed.scroller->Caption(), unchanged.scroller->Caption());
        }
        QVERIFY(changed.seen() != unchanged.seen());
    }

    void fixedPitchMovesOneCharacterPerTick()
    {
        Host host(QSize(40, 20), QStringLiteral("ABC"));
        host.scroller->setFont(makeFont(QStringLiteral("DejaVu Sans Mono"), 8));
        QVERIFY(host.show());
        const QFontMetricsF metrics(host.scroller->Font(), host.scroller);
        // A missing family is replaced by another face, perhaps a proportional one, where a step
        // may cover several characters. Equal widths for W and the blank are the sign that the
        // wanted kind of face was found.
        if (metrics.horizontalAdvance(QLatin1Char('W')) != metrics.horizontalAdvance(QLatin1Char(' ')))
            QSKIP("no fixed-pitch face installed");

        // The first tick builds the padded text and takes the first step as well, so the caption
        // already starts at B.
        host.scroller->Timer1_Timer();
        const QString padded = host.scroller->scrollText();
        QVERIFY(padded.startsWith(QStringLiteral("ABC   ")));
        QVERIFY(host.scroller->Caption().startsWith(QStringLiteral("BC   ")));
        // Starts with the position after that first tick. One more tick per character of the
        // padded text then leads once round and on to 2 again.
        QList<int> positions{host.scroller->scrollPosition()};
        for (int i = 1; i <= padded.size(); ++i) {
            host.scroller->Timer1_Timer();
            positions << host.scroller->scrollPosition();
        }
        // For a text of 6 characters this would be 2, 3, 4, 5, 6, 1, 2: no position left out, and
        // 1 taken on the way round.
        QList<int> expected;
        for (int p = 2; p <= padded.size(); ++p)
            expected << p;
        expected << 1 << 2;
        QCOMPARE(positions, expected);
        QCOMPARE(host.scroller->scrollText(), padded); // built once
    }

    // "Click Me !" gets its 10 blanks, then single blanks until the text is
    // at least twice as wide as the control.
    void paddedCaptionIsTwiceTheWidth()
    {
        Host host(QSize(160, 30));
        QVERIFY(host.show());
        host.scroller->Timer1_Timer();
        const QString padded = host.scroller->scrollText();
        QVERIFY(padded.startsWith(QStringLiteral("Click Me !") + QString(10, QLatin1Char(' '))));
        QVERIFY(padded.mid(10).trimmed().isEmpty());
        const QFontMetricsF metrics(host.scroller->Font(), host.scroller);
        // Twice the control width of 160 pixels.
        QVERIFY(metrics.horizontalAdvance(padded) >= 320);
        // With just the 20 characters of caption and own blanks the text may already be wider than
        // needed. If blanks were added, taking one off must fall below 320, which shows that there
        // is none too many.
        if (padded.size() > 20)
            QVERIFY(metrics.horizontalAdvance(padded.chopped(1)) < 320);
        QVERIFY(host.scroller->scrollPosition() > 1); // the first tick already moves
    }

    void aCharacterWiderThanWStillMoves()
    {
        Host host(QSize(160, 30), QStringLiteral("@@@@"));
        // The font is set while the window is hidden and the test never shows it, so no resize
        // refits the size.
        host.scroller->setFont(makeFont(QStringLiteral("Arial"), 13.5, true));
        const QFontMetricsF metrics(host.scroller->Font(), host.scroller);
        // The case depends on the face: without an @ wider than W the quotient is not below 1 and
        // there is nothing to test.
        if (metrics.horizontalAdvance(QLatin1Char('@')) <= metrics.horizontalAdvance(QLatin1Char('W')))
            QSKIP("this face has no character wider than W");
        host.scroller->Timer1_Timer();
        host.scroller->Timer1_Timer();
        // W over @ is cut to 0 and raised to 1, so two ticks lead from 1 over 2 to 3.
        QCOMPARE(host.scroller->scrollPosition(), 3);
    }

    // A step is a repaint and nothing else: no screen reader is told of it.
    void aStepTellsAssistiveToolsNothing()
    {
        Host host;
        host.scroller->setAccessibleName(QStringLiteral("Click Me !"));
        QVERIFY(host.show());
        // Static because the handler below is a plain function pointer and its lambda cannot
        // capture a local. For the same reason the list is cleared before use.
        static QList<QAccessible::Event> events;
        events.clear();
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) { events << event->type(); });
        // Without an active accessibility state Qt may not report updates at all, and the empty
        // list would mean nothing. The handler goes in after the window is shown, so the events of
        // showing it are not counted.
        QAccessible::setActive(true);
        for (int i = 0; i < 5; ++i) {
            host.scroller->Timer1_Timer();
            // Lets the posted repaint run, so events raised while painting are caught as well.
            QCoreApplication::processEvents();
        }
        // Taken down before the check, because a failing QVERIFY2 returns at once and would leave
        // the handler installed for later tests.
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::setActive(false);
        // Collects the event types in hexadecimal for the failure message.
        QString seen;
        for (QAccessible::Event e : events)
            seen += QString::number(int(e), 16) + QLatin1Char(' ');
        QVERIFY2(events.isEmpty(), qPrintable(seen));
    }

    // Each step draws exactly what drawing its caption afresh with
    // drawText() at the top-left corner draws, through a whole rotation:
    // kerned pairs, ligatures, other scripts, both directions in one line,
    // decorations, and texts with tabs and line breaks.
    void stepsDrawWhatDrawTextDraws_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QFont>("font");
        QTest::newRow("splash") << "Click Me !" << makeFont(QStringLiteral("MS Sans Serif"), 13.5, true);
        QTest::newRow("kerning, ligatures") << "AVAWAY To Ta fi ffl" << makeFont(QStringLiteral("DejaVu Serif"), 12);
        QFont italic = makeFont(QStringLiteral("Arial"), 14.25);
        italic.setItalic(true);
        QTest::newRow("italic, other scripts") << QStringLiteral("Ωμέγα Жук ĳ x") << italic;
        QTest::newRow("both directions") << QStringLiteral("abc \u05e9\u05dc\u05d5\u05dd def 12")
                                         << makeFont(QStringLiteral("DejaVu Sans"), 10);
        // Here the first strong letter is Hebrew, which turns the base direction of the whole
        // line. As the caption rotates, the letter in front changes, and the direction can change
        // with it.
        QTest::newRow("right to left first")
            << QStringLiteral("\u05e9\u05dc\u05d5\u05dd abc") << makeFont(QStringLiteral("DejaVu Sans"), 10);
        QFont decorated = makeFont(QStringLiteral("DejaVu Sans"), 11);
        decorated.setUnderline(true);
        decorated.setStrikeOut(true);
        QTest::newRow("decorated") << "Under line" << decorated;
        // Extra spacing adds fractions of a pixel between letters and words, so positions rounded
        // to whole pixels would drift from what drawText() does.
        QFont spaced = makeFont(QStringLiteral("DejaVu Sans"), 11);
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
        spaced.setWordSpacing(2.25);
        QTest::newRow("spaced") << "Wide ly spaced" << spaced;
        QTest::newRow("tab and line break") << "a\tb\nc d" << makeFont(QStringLiteral("DejaVu Sans"), 10);
    }
    void stepsDrawWhatDrawTextDraws()
    {
        QFETCH(QString, caption);
        QFETCH(QFont, font);
        Host host(QSize(160, 28), caption);
        host.scroller->setBackColor(16711680);
        host.scroller->setForeColor(65535);
        host.scroller->setFont(font);
        QVERIFY(host.show());
        host.scroller->resize(160, 28); // draws in the font, fitted
        int steps = 0;
        // The first pass checks the picture before any tick. The condition is read after a tick,
        // when the padded text exists: with 20 characters the body runs 2 * 20 + 2 = 42 times, and
        // as a step moves at least one position this covers two rounds.
        do {
            const QImage drawn = host.scroller->surfaceImage();
            // Same size, format, pixel ratio and resolution as the surface. Font metrics and
            // smoothing depend on these, and the comparison below is exact to the pixel.
            QImage expected(drawn.size(), drawn.format());
            expected.setDevicePixelRatio(drawn.devicePixelRatio());
            expected.setDotsPerMeterX(drawn.dotsPerMeterX());
            expected.setDotsPerMeterY(drawn.dotsPerMeterY());
            // The same colours as set on the scroller: 16711680 is blue and 65535 is yellow.
            expected.fill(QColor(0, 0, 255));
            QPainter painter(&expected);
            painter.setFont(host.scroller->Font());
            painter.setPen(QColor(255, 255, 0));
            // drawText() takes the baseline, not the top, so the ascent is added to put the top of
            // the line at y = 0.
            painter.drawText(QPointF(0, QFontMetricsF(host.scroller->Font(), &expected).ascent()),
                             host.scroller->Caption());
            // The painter has to be finished before the image is compared, so that nothing is
            // still pending on it.
            painter.end();
            QVERIFY2(drawn == expected,
                     qPrintable(QStringLiteral("step %1: \"%2\"").arg(steps).arg(host.scroller->Caption())));
            // Twice round, so that the second draws from what the first kept.
            host.scroller->Timer1_Timer();
        } while (++steps < 2 * host.scroller->scrollText().size() + 2);
    }

    void designerShowsTheCaptionStill()
    {
        Host host;
        QVERIFY(host.show());
        // The mark is set on the window, not on the scroller, which has to find it there. It is
        // set after creation and so must be looked up later than in the constructor.
        host.window->setProperty(Scroller::kUserModeProperty, false);
        const QImage drawn = host.seen();
        for (int i = 0; i < 3; ++i)
            host.scroller->Timer1_Timer();
        QCOMPARE(host.scroller->Caption(), QStringLiteral("Click Me !"));
        // In the designer a tick does not even build the padded text; otherwise a caption edited
        // later would be lost to the old one.
        QVERIFY(host.scroller->scrollText().isEmpty());
        QCOMPARE(host.seen(), drawn);
    }

    // The padded text is built once; a caption set later shows only until
    // the next tick brings the old text back.
    void captionSetWhileScrollingLastsOneTick()
    {
        Host host;
        QVERIFY(host.show());
        // After the first tick the padded text is fixed, and the ticks that follow rotate this
        // stored copy.
        host.scroller->Timer1_Timer();
        host.scroller->Timer1_Timer();
        const QString padded = host.scroller->scrollText();
        const QImage scrolled = host.seen();

        // Setting the caption draws it at once but leaves the stored scroll text alone, which is
        // why the next tick overwrites it.
        host.scroller->setCaption(QStringLiteral("New"));
        QCOMPARE(host.scroller->Caption(), QStringLiteral("New"));
        QVERIFY(host.seen() != scrolled);

        host.scroller->Timer1_Timer();
        QCOMPARE(host.scroller->scrollText(), padded);
        QVERIFY(!host.scroller->Caption().contains(QStringLiteral("New")));
        QVERIFY(host.scroller->Caption().contains(QStringLiteral("Me !")));
    }

    void emptyCaptionWithoutWidthDoesNotMove()
    {
        // Twice a width of 0 asks for no blanks, and an empty caption brings none, so the scroll
        // text stays empty. The second tick runs on that empty text.
        Host host(QSize(0, 20), QString());
        QVERIFY(host.show());
        host.scroller->Timer1_Timer();
        host.scroller->Timer1_Timer();
        QCOMPARE(host.scroller->Caption(), QString());
        QCOMPARE(host.scroller->scrollText(), QString());
    }

    // After a resize the letter is just taller than a control that grew
    // (or kept its height) and just lower than one that shrank.
    void fontFitsTheHeight_data()
    {
        QTest::addColumn<int>("firstHeight");
        QTest::addColumn<int>("secondHeight");
        QTest::addColumn<bool>("grows");
        QTest::newRow("taller") << 30 << 60 << true;
        QTest::newRow("lower") << 60 << 20 << false;
        QTest::newRow("much lower") << 30 << 8 << false;
    }
    void fontFitsTheHeight()
    {
        QFETCH(int, firstHeight);
        QFETCH(int, secondHeight);
        QFETCH(bool, grows);
        Host host(QSize(160, firstHeight));
        // Showing first delivers the resize to the first height. The resize below is then a change
        // between two known heights.
        QVERIFY(host.show());
        host.scroller->resize(160, secondHeight);
        const Scroller *s = host.scroller;
        const double points = s->Font().pointSizeF();
        const double h = secondHeight;
        if (grows) {
            // The fitted size is the first quarter point that is taller: one step less must not
            // exceed the height.
            QVERIFY(lineHeight(s, points) > h);
            QVERIFY(lineHeight(s, points - 0.25) <= h);
        } else {
            // The mirror case: lower than the control now, and one step more would no longer be.
            QVERIFY(lineHeight(s, points) < h);
            QVERIFY(lineHeight(s, points + 0.25) >= h);
        }
        // The last height is kept in twips, 15 to a pixel: 60 pixels are stored as 900.
        QCOMPARE(s->lastHeight(), h * 15);
    }

    // The fitted letters stand wholly inside the control: the height that
    // is fitted is the font's line height, so a caption without descenders
    // is never cut at its bottom (nor at its top) at any step, whether the
    // font was just grown past the height or shrunk below it.
    void lettersAreNotCut_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("low") << 14;
        QTest::newRow("as on the splash") << 28;
        QTest::newRow("tall") << 45;
        QTest::newRow("very tall") << 90;
    }
    void lettersAreNotCut()
    {
        QFETCH(int, height);
        Host host(QSize(160, height));
        host.scroller->setBackColor(16711680);
        host.scroller->setForeColor(65535);
        host.scroller->setFont(makeFont(QStringLiteral("MS Sans Serif"), 13.5, true));
        QVERIFY(host.show());
        const QColor blue(0, 0, 255);
        // The first round uses the font as grown by the resize at show(). The second changes only
        // the width; an unchanged height with letters too tall makes the font shrink.
        for (const bool shrunk : {false, true}) {
            if (shrunk)
                host.scroller->resize(161, height);
            int inked = 0;
            // Ticks until the text starts over at position 1. The check comes after a tick, so the
            // round starting at 1 does not end at once.
            do {
                const QImage seen = host.scroller->surfaceImage();
                for (int x = 0; x < seen.width(); ++x) {
                    // The outermost rows must show bare background across the full width; a letter
                    // touching them may have been cut.
                    QCOMPARE(seen.pixelColor(x, 0), blue);
                    QCOMPARE(seen.pixelColor(x, seen.height() - 1), blue);
                    // Counts the letter pixels in the middle row over the whole round; the
                    // comparison adds 1 or 0.
                    inked += seen.pixelColor(x, seen.height() / 2) != blue;
                }
                host.scroller->Timer1_Timer();
            } while (host.scroller->scrollPosition() != 1);
            QVERIFY(inked > 0); // the letters were there to be cut
        }
    }

    void fontNeverShrinksBelowOneAndAQuarterPoints()
    {
        Host host(QSize(160, 30));
        QVERIFY(host.show());
        // One pixel is 15 twips, less than letters of 1.25 points need, so the lower size limit
        // ends the shrinking.
        host.scroller->resize(160, 1);
        QCOMPARE(host.scroller->Font().pointSizeF(), 1.25);
    }

    void sameHeightResizesGrowAndShrinkInTurn()
    {
        Host host(QSize(160, 30));
        QVERIFY(host.show());
        const double grown = host.scroller->Font().pointSizeF();
        QVERIFY(lineHeight(host.scroller, grown) > 30);
        // Only the width changes: a resize to the same size would send no event, and the font
        // would not be fitted again.
        host.scroller->resize(170, 30);
        const double shrunk = host.scroller->Font().pointSizeF();
        QVERIFY(lineHeight(host.scroller, shrunk) < 30);
        host.scroller->resize(180, 30);
        // Growing and shrinking use the same quarter-point steps, so the swing returns to exactly
        // the first size and does not creep.
        QCOMPARE(host.scroller->Font().pointSizeF(), grown);
    }

    void newInstanceSettings()
    {
        QWidget window;
        // Gives the window a font that can be told from the application's default, so the checks
        // below show that a new scroller takes its font from the host.
        window.setFont(makeFont(QStringLiteral("DejaVu Serif"), 11));
        Scroller *s = new Scroller(&window);
        QSignalSpy changed(s, &Scroller::propertyChanged);
        s->InitProperties();
        // 0x00FFFF00 has blue and green set, which is cyan, and 0 is black. These differ from the
        // system colours used when saved settings lack a value.
        QCOMPARE(s->BackColor(), 0x00FFFF00u);
        QCOMPARE(s->ForeColor(), 0u);
        QCOMPARE(s->Caption(), QStringLiteral("Scroller"));
        QCOMPARE(s->Font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(s->Font().pointSizeF(), 11.0);
        // The caption is "Scroller" but is not announced, so it is not written through the
        // notifying setter. The order of the three is checked as well.
        QCOMPARE(changedNames(changed), (QStringList{"BackColor", "ForeColor", "Font"}));
    }

    void loadingNothingGivesTheDefaults()
    {
        QWidget window;
        window.setFont(makeFont(QStringLiteral("DejaVu Serif"), 11));
        Scroller *s = new Scroller(&window);
        // Values away from the defaults, so that loading an empty bag has to reset them, not
        // merely leave them alone.
        s->setInterval(7);
        s->setCaption(QStringLiteral("x"));
        s->setBorderStyle(1);
        QSignalSpy changed(s, &Scroller::propertyChanged);
        s->ReadProperties(PropertyBag());
        QCOMPARE(s->BackColor(), 0x8000000Fu);
        QCOMPARE(s->ForeColor(), 0x80000012u);
        QCOMPARE(s->Enabled(), true);
        QCOMPARE(s->Font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(s->BorderStyle(), qint16(0));
        QCOMPARE(s->Interval(), 100);
        // The timer has to follow the loaded interval; a property set without it would leave the
        // marquee at its old pace of 7 ms.
        QVERIFY(s->timer()->isActive());
        QCOMPARE(s->Caption(), QStringLiteral("Scroller"));
        // Loading announces the font alone, although colours, interval, border and caption are set
        // too.
        QCOMPARE(changedNames(changed), QStringList{QStringLiteral("Font")});

        PropertyBag saved;
        s->WriteProperties(saved);
        // This includes the font, so it is compared with the host window's font as its default.
        QVERIFY(saved.isEmpty()); // every value at its default is left out
    }

    void loadingDoesNotRedraw()
    {
        Host host;
        QVERIFY(host.show());
        const QImage drawn = host.seen();
        PropertyBag bag;
        bag.writeProperty(QStringLiteral("BackColor"), 255u);
        bag.writeProperty(QStringLiteral("Caption"), QStringLiteral("Loaded"));
        host.scroller->ReadProperties(bag);
        // Shows the stored surface again: the loaded colour and caption must not be visible yet.
        host.scroller->Refresh();
        QCOMPARE(host.seen(), drawn);
        host.scroller->resize(170, 30); // the caption first shows at the next resize
        // 255 is pure red, read near the upper right corner after the resize has drawn with the
        // loaded settings.
        QCOMPARE(host.seen().pixelColor(host.seen().width() - 2, 2), QColor(255, 0, 0));
    }

    void savedSettingsComeBackInOrder()
    {
        QWidget window;
        Scroller *original = new Scroller(&window);
        // The seven settings are moved off their defaults here, as a value left at its default
        // would be missing from the names checked below.
        original->setBackColor(16711680);
        original->setForeColor(65535);
        original->setEnabled(false);
        original->setFont(makeFont(QStringLiteral("MS Sans Serif"), 13.5, true));
        original->setBorderStyle(1);
        original->setInterval(250);
        original->setCaption(QStringLiteral("Click Me !"));
        PropertyBag saved;
        original->WriteProperties(saved);
        QCOMPARE(saved.names(),
                 (QStringList{"BackColor", "ForeColor", "Enabled", "Font", "BorderStyle", "Interval", "Caption"}));

        Scroller *loaded = new Scroller(&window);
        // Goes through the text form, so types such as the 16-bit border style are restored from
        // text and not handed over as they were.
        loaded->ReadProperties(PropertyBag::fromText(saved.toText()));
        QCOMPARE(loaded->BackColor(), 16711680u);
        QCOMPARE(loaded->ForeColor(), 65535u);
        QCOMPARE(loaded->Enabled(), false);
        QCOMPARE(loaded->Font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(loaded->Font().pointSizeF(), 13.5);
        QVERIFY(loaded->Font().bold());
        QCOMPARE(loaded->BorderStyle(), qint16(1));
        QCOMPARE(loaded->Interval(), 250);
        // The loaded interval must reach the running timer too, not just the property that reads
        // it back.
        QCOMPARE(loaded->timer()->interval(), 250);
        QCOMPARE(loaded->Caption(), QStringLiteral("Click Me !"));
    }
};

SQ_TEST_MAIN(TestScroller)
#include "tst_scroller.moc"
