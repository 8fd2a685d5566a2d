// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "shell/PictureWindows.h"
#include <QLabel>

using namespace sq;

// The two reference windows only show; what matters is that they show the
// right thing in the right frame.
class TestPictureWindows : public QObject {
    Q_OBJECT
private slots:
    void moonWindowShowsCaptionAndPicture()
    {
        // On the heap, because the window deletes itself once closed; a local object would be
        // destroyed a second time at the end of the test.
        auto *moon = new frmMoon;
        QCOMPARE(moon->windowTitle(), QStringLiteral("Moon Comparison"));
        QCOMPARE(moon->Label1->text(),
                 QStringLiteral("   The Moon fills 31 minutes,  5.2 seconds or  just over one half degree of sky. "
                                "This makes it  an easy to use tool for estimating True Field of View."));
        QCOMPARE(moon->Label1->palette().color(QPalette::Window), QColor(0, 192, 0));
        QVERIFY(moon->Label1->font().bold());
        QCOMPARE(moon->Label1->font().pointSizeF(), 11.25);
        QCOMPARE(moon->Image1->pixmap().size(), QSize(262, 324));
        QVERIFY(moon->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(moon->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(moon->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!moon->Image1->accessibleName().isEmpty());
        // The guard turns null by itself when the window is destroyed, so the test can watch for
        // that without touching a dangling pointer.
        QPointer<frmMoon> guard(moon);
        moon->show();
        moon->close();
        // close() only posts the deletion, which happens when events are processed, so the check
        // waits instead of testing at once.
        QTRY_VERIFY(guard.isNull()); // discarded on close
    }

    void teletypesWindowIsFixedAroundItsPicture()
    {
        // A local object works here: the window is never closed, so its delete-on-close attribute
        // does not come into play.
        frmTeletypes types;
        QCOMPARE(types.windowTitle(), QStringLiteral("Common Telescope Types"));
        QCOMPARE(types.Image1->pixmap().size(), QSize(635, 430));
        // Equal smallest and largest sizes, both the picture's, leave no room for resizing.
        QCOMPARE(types.minimumSize(), QSize(635, 430));
        QCOMPARE(types.maximumSize(), QSize(635, 430));
        QVERIFY(!(types.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(types.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(types.testAttribute(Qt::WA_DeleteOnClose));
    }
};

SQ_TEST_MAIN(TestPictureWindows)
#include "tst_picturewindows.moc"
