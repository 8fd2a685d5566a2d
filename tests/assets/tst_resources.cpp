// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QtEndian>

namespace {

// Stems of icon files: for each name the tests expect a PNG in every size of kIconSizes and an
// SVG, so a new name needs seven PNGs and one drawing.
const char *const kWindowIcons[] = {"starquill", "advanced", "calculator", "editor", "about", "moon", "teletypes"};
const int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
const char *const kToolbarPictures[]
    = {"Level", "Teletypes", "Erase", "Print", "Calculator", "Exit", "SaveAs", "Moon", "TextEditor", "Editor"};
// File name stems used as they stand, so the mixed case matters on case-sensitive file systems.
const char *const kCues[] = {"startups", "working", "cfunable", "ShutDown", "cfiles", "ThankYou", "inquiry"};

// Share of pixels whose alpha is exactly 0, from 0.0 to 1.0; a pixel with alpha 1 already counts
// as drawn. The image must not be empty, as the pixel count is the divisor.
double transparentShare(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qsizetype clear = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            clear += qAlpha(argb.pixel(x, y)) == 0;
    return double(clear) / (argb.width() * argb.height());
}

// Mean difference per colour channel, premultiplied, in levels of 255.
double meanDifference(const QImage &a, const QImage &b)
{
    // Premultiplying drops the colour hidden in fully transparent pixels: red with alpha 0 and
    // black with alpha 0 both become 0 and do not differ.
    const QImage pa = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage pb = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    for (int y = 0; y < pa.height(); ++y)
        for (int x = 0; x < pa.width(); ++x) {
            // Coordinates come from a alone, so b must be at least as large.
            const QRgb p = pa.pixel(x, y), q = pb.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q))
                + qAbs(qAlpha(p) - qAlpha(q));
        }
    // Four channels per pixel: in a 16 by 16 image, one channel off by 8 in every pixel gives 2048
    // / 1024 = 2.0.
    return sum / (4.0 * pa.width() * pa.height());
}

// Result of readWave. The header fields and samples can be used when error is empty; otherwise
// they may be unset or half filled.
struct Wave {
    QString error;
    quint16 format = 0, channels = 0, bits = 0, blockAlign = 0;
    quint32 rate = 0, byteRate = 0;
    QByteArray samples;
};

// Checks the RIFF header, then walks the chunk list, keeping what fmt and data hold and stepping
// over other chunks. Failures come back as text in error, which the test prints.
Wave readWave(const QString &path)
{
    Wave wave;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        wave.error = QStringLiteral("cannot open");
        return wave;
    }
    const QByteArray bytes = file.readAll();
    // Neither reader checks its offset: each use relies on a size check made before it.
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        wave.error = QStringLiteral("not RIFF/WAVE");
        return wave;
    }
    // The stored size leaves out the first 8 bytes: a file of 1044 bytes must say 1036.
    if (u32(4) != quint32(bytes.size() - 8)) {
        wave.error = QStringLiteral("RIFF size does not match the file");
        return wave;
    }
    bool haveFormat = false;
    // A chunk header takes 8 bytes; a shorter rest ends the walk without an error.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = u32(at + 4);
        const qsizetype body = at + 8;
        // A body may end exactly at the end of the file. Passing this check also keeps the reads
        // of fmt, up to body + 15, inside the bytes.
        if (body + qsizetype(size) > bytes.size()) {
            wave.error = QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
            return wave;
        }
        if (id == "fmt " && size >= 16) {
            wave.format = u16(body);
            wave.channels = u16(body + 2);
            wave.rate = u32(body + 4);
            wave.byteRate = u32(body + 8);
            wave.blockAlign = u16(body + 12);
            wave.bits = u16(body + 14);
            haveFormat = true;
        } else if (id == "data") {
            wave.samples = bytes.mid(body, size);
        }
        // Chunks start at even offsets, so an odd body is followed by a pad byte that its size
        // leaves out: a body at 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    if (!haveFormat || wave.samples.isEmpty())
        wave.error = QStringLiteral("missing fmt or data chunk");
    return wave;
}

} // namespace

// Pictures are read from Qt resources, cues from files beside the executable. Qt Test calls the
// slot ending in _data first and then runs its namesake once per row, so one bad file fails its
// own row and the others are still tested.
class TestResources : public QObject {
    Q_OBJECT

private slots:
    void pictureLoadsAtItsSize_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("moon") << QStringLiteral(":/pictures/moon.png") << QSize(262, 324);
        QTest::newRow("teletypes") << QStringLiteral(":/pictures/teletypes.png") << QSize(635, 430);
        for (const char *icon : kWindowIcons)
            for (int size : kIconSizes) {
                const QString path = QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(icon)).arg(size);
                QTest::newRow(qPrintable(path)) << path << QSize(size, size);
            }
        for (const char *picture : kToolbarPictures) {
            const QString path = QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(picture));
            QTest::newRow(qPrintable(path)) << path << QSize(24, 24);
            // QImage::size() counts real pixels whatever the device pixel ratio, hence 48 and not
            // 24.
            const QString dense = QStringLiteral(":/toolbar/%1@2x.png").arg(QLatin1String(picture));
            QTest::newRow(qPrintable(dense)) << dense << QSize(48, 48);
        }
    }

    void pictureLoadsAtItsSize()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
    }

    // Toolbar pictures and window icons sit on whatever the toolbar or title
    // bar draws: an opaque background, or an empty picture, is a fault.
    void iconBackgroundIsTransparent_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *picture : kToolbarPictures) {
            const QString path = QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(picture));
            QTest::newRow(qPrintable(path)) << path;
        }
        for (const char *icon : kWindowIcons) {
            const QString path = QStringLiteral(":/icons/%1-32.png").arg(QLatin1String(icon));
            QTest::newRow(qPrintable(path)) << path;
        }
    }

    void iconBackgroundIsTransparent()
    {
        QFETCH(QString, path);
        const QImage image(path);
        // A missing file fails here too, since a null image has no alpha channel.
        QVERIFY2(image.hasAlphaChannel(), qPrintable(path));
        const double clear = transparentShare(image);
        // Of the 576 pixels of a 24 by 24 picture, at least 29 and, by the next check, at most 489
        // must be clear.
        QVERIFY2(clear > 0.05, qPrintable(QStringLiteral("%1: only %2 transparent").arg(path).arg(clear)));
        QVERIFY2(clear < 0.85, qPrintable(QStringLiteral("%1: almost empty (%2 transparent)").arg(path).arg(clear)));
    }

    // The PNGs are renderings of the SVGs; a drawing changed without
    // rerunning the generator shows up here.
    void windowIconSvgMatchesItsPngs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        for (const char *icon : kWindowIcons)
            for (int size : {16, 32, 64}) {
                QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(icon)).arg(size)))
                    << QString::fromLatin1(icon) << size;
            }
    }

    void windowIconSvgMatchesItsPngs()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        const QIcon icon(QStringLiteral(":/icons/%1.svg").arg(name));
        QVERIFY(!icon.isNull());
        const QImage rendered = icon.pixmap(QSize(size, size)).toImage();
        // QIcon may return a smaller pixmap than asked for, and meanDifference takes its bounds
        // from this image, so the size is settled first.
        QCOMPARE(rendered.size(), QSize(size, size));
        const QImage png(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size));
        QVERIFY(!png.isNull());
        const double difference = meanDifference(rendered, png);
        // The mean lets a few stray pixels pass. At 16 by 16 the summed difference must stay below
        // 2048; a pixel that is transparent in one image and opaque white in the other adds 1020,
        // so two pass and three fail.
        QVERIFY2(difference < 2.0, qPrintable(QStringLiteral("mean difference %1").arg(difference)));
    }

    void cueIsShortQuietEdgedMonoPcm_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *cue : kCues)
            QTest::newRow(cue) << QString::fromLatin1(cue);
    }

    void cueIsShortQuietEdgedMonoPcm()
    {
        QFETCH(QString, name);
        const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + QStringLiteral(".wav");
        QVERIFY2(QFile::exists(path), qPrintable(path + QStringLiteral(" was not copied next to the executable")));
        const Wave wave = readWave(path);
        QVERIFY2(wave.error.isEmpty(), qPrintable(wave.error));
        QCOMPARE(wave.format, quint16(1));
        QCOMPARE(wave.channels, quint16(1));
        QCOMPARE(wave.rate, quint32(22050));
        QCOMPARE(wave.bits, quint16(16));
        // One channel of 16 bits makes 2 bytes per frame, and 22050 frames a second make 44100
        // bytes.
        QCOMPARE(wave.blockAlign, quint16(2));
        QCOMPARE(wave.byteRate, quint32(44100));
        QCOMPARE(wave.samples.size() % 2, 0);
        const qsizetype count = wave.samples.size() / 2;
        QVERIFY2(count < 22050, qPrintable(QStringLiteral("%1 samples").arg(count)));
        // Integer division gives 1102, so a cue has at least 1103 samples, about 50 ms. This also
        // makes sample(0) and sample(count - 1) valid below.
        QVERIFY(count > 22050 / 20);
        // Starting or stopping away from silence clicks.
        const auto sample = [&](qsizetype i) { return qFromLittleEndian<qint16>(wave.samples.constData() + 2 * i); };
        QVERIFY2(qAbs(sample(0)) < 64, qPrintable(QString::number(sample(0))));
        QVERIFY2(qAbs(sample(count - 1)) < 64, qPrintable(QString::number(sample(count - 1))));
        int peak = 0;
        // Widened to int before qAbs, since 32768, the magnitude of the lowest 16-bit sample, does
        // not fit in qint16.
        for (qsizetype i = 0; i < count; ++i)
            peak = qMax(peak, qAbs(int(sample(i))));
        QVERIFY2(peak > 3000, "inaudibly quiet");
        QVERIFY2(peak < 32000, "clipped");
    }
};

SQ_TEST_MAIN(TestResources)
#include "tst_resources.moc"
