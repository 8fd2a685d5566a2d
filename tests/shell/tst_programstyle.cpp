// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "shell/ProgramStyle.h"
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <memory>

using namespace sq;

namespace {

// Libraries this process has mapped whose path holds the word.
QStringList mapped(const QByteArray &word)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QStringList found;
    // Without the file the list still holds one entry, so a check for an empty list fails instead
    // of passing without having looked at anything.
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    // The path is the last field of a line, so the text after the last space is taken. A line
    // without a space is kept whole, as -1 + 1 is 0.
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains(word))
            found << QString::fromLatin1(line.mid(line.lastIndexOf(' ') + 1));
    // One library is mapped in several segments, each with its own line, and would otherwise be
    // listed several times.
    found.removeDuplicates();
    return found;
}

std::unique_ptr<QGroupBox> groupBox(const QString &title, bool checkable, bool flat)
{
    auto box = std::make_unique<QGroupBox>(title);
    box->setCheckable(checkable);
    box->setFlat(flat);
    auto *column = new QVBoxLayout(box.get());
    column->addWidget(new QLabel(QStringLiteral("Hour (0 - 23)")));
    // A fixed size makes two boxes with the same arguments comparable pixel by pixel.
    box->resize(220, 90);
    return box;
}

} // namespace

// The program's style looks like the desktop's and loads no more than it
// draws with.
class TestProgramStyle : public QObject {
    Q_OBJECT
private slots:
    // First, while nothing else has read a picture: a painted group box
    // (the time panel) needs no image plugin and no SVG renderer.
    void groupBoxPaintsWithoutImagePlugins()
    {
        // Checked before painting as well: a plugin already loaded would make the checks after the
        // grab say nothing about the painting.
        QVERIFY2(mapped("/imageformats/").isEmpty(), qPrintable(mapped("/imageformats/").join(' ')));
        const auto box = groupBox(QStringLiteral("Universal to Standard Time"), false, false);
        QVERIFY(!box->grab().isNull());
        QVERIFY2(mapped("/imageformats/").isEmpty(), qPrintable(mapped("/imageformats/").join(' ')));
        QVERIFY2(mapped("libQt6Svg").isEmpty(), qPrintable(mapped("libQt6Svg").join(' ')));
    }

    void groupBoxLooksAsFusionDrawsIt_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("flat");
        QTest::newRow("titled") << QStringLiteral("Universal to Standard Time") << false << false;
        QTest::newRow("untitled") << QString() << false << false;
        QTest::newRow("untitled, checkable") << QString() << true << false;
        QTest::newRow("titled, flat") << QStringLiteral("Zone") << false << true;
    }
    void groupBoxLooksAsFusionDrawsIt()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(bool, flat);
        auto *program = qobject_cast<ProgramStyle *>(QApplication::style());
        QVERIFY(program);
        // ProgramStyle wraps another style, and a comparison with Fusion means something only when
        // that base is Fusion.
        if (qstrcmp(program->baseStyle()->metaObject()->className(), "QFusionStyle") != 0)
            QSKIP("the desktop's style is not Fusion");
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(fusion);

        const auto ours = groupBox(title, checkable, flat);
        const auto theirs = groupBox(title, checkable, flat);
        // The box does not take ownership of the style, so fusion is declared first and thereby
        // outlives both boxes. The label inside keeps the application's style, since setStyle()
        // does not reach child widgets.
        theirs->setStyle(fusion.get());
        const QImage drawn = ours->grab().toImage();
        QCOMPARE(drawn.size(), QSize(220, 90));
        // Compares size and pixels, so a single differing pixel fails the row.
        QCOMPARE(drawn, theirs->grab().toImage());
    }
};

SQ_TEST_MAIN(TestProgramStyle)
#include "tst_programstyle.moc"
