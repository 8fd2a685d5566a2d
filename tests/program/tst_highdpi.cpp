// SPDX-License-Identifier: MIT
#include "FakePlatform.h"
#include "TestEnvironment.h"
#include "program/ProgramWindows.h"
#include "shell/OpticsWindow.h"
#include "shell/ProgramIcons.h"
#include "shell/Shell.h"
#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QToolBar>

using namespace sq;
using sq::test::FakePlatform;

namespace {

// Forces a scale factor of 2 on the program's windows and compares what they draw, pixel for
// pixel, with the double-size drawings in the resources. The executable has two modes: given the
// argument below, main prints the windows' logical sizes at the factor its environment sets and
// runs no tests; otherwise it sets the factor to 2 and runs the test class. The size test starts
// the executable again in the first mode with a factor of 1, because Qt fixes the factor when the
// application object is made. Both modes use the same window table, so a printed name finds its
// test row.
const char *const kSizesArgument = "--print-window-sizes";

struct Window {
    // Serves as test row name and as key in the printed sizes, so it must hold no space: the
    // reader splits each line at spaces.
    const char *name;
    WindowId id;
    // True where the window must have equal minimum and maximum sizes and is compared with its
    // size at ratio 1.
    bool fixed;
};
const Window kWindows[] = {
    {"Form1", WindowId::Form1, true},
    {"Form2", WindowId::Form2, true},
    {"frmSplash", WindowId::Splash, true},
    {"Calculator", WindowId::Calculator, true},
    {"frmEdit", WindowId::Edit, false},
    {"frmMoon", WindowId::Moon, false},
    {"frmTeletypes", WindowId::Teletypes, true},
    {"frmAbout", WindowId::About, true},
};

// Pixels only, in the form a pixmap keeps them.
QImage argb(const QImage &image)
{
    // Images of different formats never compare equal. Premultiplying also makes fully transparent
    // pixels equal, whatever colour was stored under them.
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // QCOMPARE also looks at the ratio of two images, so the same pixels at ratios 2 and 1 would
    // count as different.
    pixels.setDevicePixelRatio(1);
    return pixels;
}

// The picture at `path` blown up to `to` pixels: what a blurred toolbar
// picture would look like.
QImage blownUp(const QString &path, QSize to)
{
    // The aspect ratio is ignored to get exactly `to` pixels; with any other size the comparison
    // would be unequal and a blurred picture would go unnoticed.
    return argb(readPng(path).scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

// At a device pixel ratio of 2 every window and picture is drawn with all
// of its device pixels, from drawings made for that density.
class TestHighDpi : public QObject {
    Q_OBJECT
    FakePlatform *fake = nullptr;

    // Gives null both when the shell has no such window and when it is not exposed in time, so
    // callers verify the result before using it.
    QWidget *shown(WindowId id)
    {
        QWidget *w = Shell::instance().window(id);
        if (!w)
            return nullptr;
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            return nullptr;
        return w;
    }

    // Each window's size in logical pixels at ratio 1, from a second run of
    // this program.
    QHash<QString, QSize> sizesAtRatioOne()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Replaces the 2 that main put into this process's environment, which the child would
        // otherwise inherit.
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kSizesArgument)});
        QHash<QString, QSize> sizes;
        // An empty table is enough to report a failed run: each lookup then gives an invalid size,
        // which the test rejects.
        if (!child.waitForFinished(60000))
            return sizes;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            // The output ends in a newline, so the split leaves an empty last piece with one
            // field, which is dropped here. "Form1 400 300" has three and is kept.
            if (fields.size() == 3)
                sizes.insert(QString::fromLatin1(fields[0]), QSize(fields[1].toInt(), fields[2].toInt()));
        }
        return sizes;
    }

private slots:
    void init()
    {
        fake = new FakePlatform;
        registerProgramWindows();
        Shell::instance().setProgramEnd([] {});
    }
    void cleanup()
    {
        // The shell is a singleton and outlasts a test. It is reset while the fake platform still
        // exists, and only then is the fake deleted.
        Shell::instance().reset();
        delete fake;
    }

    void runsAtRatioTwo() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void windowRendersEveryDevicePixelAndKeepsItsSize_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("fixed");
        for (const Window &w : kWindows)
            QTest::newRow(w.name) << int(w.id) << w.fixed;
    }
    void windowRendersEveryDevicePixelAndKeepsItsSize()
    {
        QFETCH(int, id);
        QFETCH(bool, fixed);
        // Static, so the child runs once, at the first row, and later rows reuse its answer. A
        // failed run is kept too and is not waited for again.
        static const QHash<QString, QSize> atOne = sizesAtRatioOne();
        QWidget *w = shown(WindowId(id));
        QVERIFY(w);
        const QPixmap grabbed = w->grab();
        QCOMPARE(grabbed.devicePixelRatio(), 2.0);
        // The pixmap counts device pixels and the widget logical ones: a window of 400x300 must
        // give a picture of 800x600.
        QCOMPARE(grabbed.size(), w->size() * 2);
        const QSize one = atOne.value(QString::fromLatin1(QTest::currentDataTag()));
        // A missing name gives QSize(), which is -1x-1 and invalid.
        QVERIFY2(one.isValid(), "the run at ratio 1 reported this window");
        // Fixed windows may differ by up to 2 logical pixels each way: 402 against 400 passes, 403
        // does not. The others need only have been reported.
        if (fixed) {
            QCOMPARE(w->minimumSize(), w->maximumSize());
            // Laid out in the same logical pixels: the same shape, twice the pixels.
            QVERIFY2(qAbs(w->width() - one.width()) <= 2 && qAbs(w->height() - one.height()) <= 2,
                     qPrintable(QStringLiteral("%1x%2 at ratio 2, %3x%4 at ratio 1")
                                    .arg(w->width())
                                    .arg(w->height())
                                    .arg(one.width())
                                    .arg(one.height())));
        }
    }

    void toolbarPicturesComeFromTheirDoubleSizeDrawings_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("Form1") << int(WindowId::Form1);
        QTest::newRow("Form2") << int(WindowId::Form2);
    }
    void toolbarPicturesComeFromTheirDoubleSizeDrawings()
    {
        QFETCH(int, id);
        auto *window = qobject_cast<OpticsWindow *>(shown(WindowId(id)));
        QVERIFY(window && window->Toolbar1);
        const QSize size = window->Toolbar1->iconSize();
        int pictures = 0;
        for (QAction *action : window->Toolbar1->actions()) {
            if (action->isSeparator())
                continue;
            ++pictures;
            // The size is logical and the ratio is passed beside it, so an icon size of 24x24 asks
            // for 48x48 pixels. An icon may return less than it was asked for, hence the size
            // check below.
            const QPixmap drawn = action->icon().pixmap(size, window->devicePixelRatioF());
            QCOMPARE(drawn.devicePixelRatio(), 2.0);
            QCOMPARE(drawn.size(), size * 2);
            // Which picture a button has is its own business; that it is
            // one of the double-size drawings, not a blown-up one, is ours.
            bool fromSharp = false, blurred = false;
            // The loop runs through all the drawings: one match is enough for the sharp flag, but
            // the blurred flag must stay false for every one of them.
            for (const QString &file : QDir(QStringLiteral(":/toolbar")).entryList({QStringLiteral("*@2x.png")})) {
                const QString sharp = QStringLiteral(":/toolbar/") + file;
                fromSharp = fromSharp || argb(drawn.toImage()) == argb(readPng(sharp));
                QString plain = sharp;
                // Dropping the suffix gives the name of the single-size drawing, which is then
                // enlarged to the size of the drawn picture for comparison.
                plain.remove(QStringLiteral("@2x"));
                blurred = blurred || argb(drawn.toImage()) == blownUp(plain, size * 2);
            }
            QVERIFY2(fromSharp, qPrintable(action->toolTip()));
            QVERIFY2(!blurred, qPrintable(action->toolTip()));
        }
        // With no buttons the loop would check nothing and pass, so a minimum number is required.
        QVERIFY(pictures >= 9);
    }

    void referencePictureUsesItsDoubleSizeDrawing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QSize>("logical");
        QTest::newRow("frmMoon") << int(WindowId::Moon) << ":/pictures/moon@2x.png" << QSize(262, 324);
        QTest::newRow("frmTeletypes") << int(WindowId::Teletypes) << ":/pictures/teletypes@2x.png" << QSize(635, 430);
    }
    void referencePictureUsesItsDoubleSizeDrawing()
    {
        QFETCH(int, id);
        QFETCH(QString, picture);
        QFETCH(QSize, logical);
        QWidget *w = shown(WindowId(id));
        QVERIFY(w);
        auto *image = w->findChild<QLabel *>(QStringLiteral("Image1"));
        QVERIFY(image);
        const QPixmap shownPixmap = image->pixmap();
        QCOMPARE(shownPixmap.devicePixelRatio(), 2.0);
        // Device pixels divided by the ratio: the moon picture needs 524x648 pixels to come out as
        // 262x324.
        QCOMPARE(shownPixmap.deviceIndependentSize().toSize(), logical);
        QCOMPARE(argb(shownPixmap.toImage()), argb(readPng(picture)));
    }

    void windowIconsAreDrawnForTheDevicePixels_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("icon");
        QTest::newRow("Form1") << int(WindowId::Form1) << "starquill";
        QTest::newRow("Form2") << int(WindowId::Form2) << "advanced";
        QTest::newRow("frmSplash") << int(WindowId::Splash) << "starquill";
        QTest::newRow("frmMoon") << int(WindowId::Moon) << "moon";
        QTest::newRow("frmTeletypes") << int(WindowId::Teletypes) << "teletypes";
    }
    void windowIconsAreDrawnForTheDevicePixels()
    {
        QFETCH(int, id);
        QFETCH(QString, icon);
        QWidget *w = shown(WindowId(id));
        QVERIFY(w);
        // 32 logical pixels at ratio 2 make 64, the size of the drawing it is compared with.
        const QPixmap drawn = w->windowIcon().pixmap(QSize(32, 32), 2.0);
        QCOMPARE(drawn.size(), QSize(64, 64));
        QCOMPARE(argb(drawn.toImage()), argb(readPng(QStringLiteral(":/icons/%1-64.png").arg(icon))));
    }

    void splashLogoHasEveryDevicePixel()
    {
        QWidget *splash = shown(WindowId::Splash);
        QVERIFY(splash);
        auto *logo = splash->findChild<QLabel *>(QStringLiteral("imgLogo"));
        QVERIFY(logo);
        QCOMPARE(logo->pixmap().devicePixelRatio(), 2.0);
        // The label must be exactly as large as the logo in logical pixels, so the picture is
        // neither cropped nor padded.
        QCOMPARE(logo->pixmap().size(), logo->size() * 2);
        QCOMPARE(argb(logo->pixmap().toImage()), argb(readPng(QStringLiteral(":/icons/starquill-logo@2x.png"))));
    }
};

int main(int argc, char **argv)
{
    const bool printSizes = argc > 1 && qstrcmp(argv[1], kSizesArgument) == 0;
    // Must come before the QApplication, which reads the variable as it is constructed. In
    // printing mode the variable is left alone so that the parent's value counts.
    if (!printSizes)
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    sq::test::prepareEnvironment();
    if (printSizes) {
        FakePlatform fake;
        registerProgramWindows();
        Shell::instance().setProgramEnd([] {});
        for (const Window &w : kWindows) {
            QWidget *window = Shell::instance().window(w.id);
            window->show();
            // The parent does not look at the exit code. Lines already printed still count, and
            // the windows left out fail in their own test rows.
            if (!QTest::qWaitForWindowExposed(window))
                return 1;
            // sizesAtRatioOne() reads exactly this form, three fields with single spaces between
            // them, so the two must change together.
            std::printf("%s %d %d\n", w.name, window->width(), window->height());
        }
        Shell::instance().reset();
        return 0;
    }
    TestHighDpi tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_highdpi.moc"
