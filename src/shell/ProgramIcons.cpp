// SPDX-License-Identifier: MIT
#include "ProgramIcons.h"
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace sq {

// Turns PNG files into icons and pictures, reading them with Qt's PNG reader alone;
// programVectorIcon is the exception and leaves its file to QIcon. An icon is a list of files with
// their sizes, held by an engine that picks one file per request, reads it only then, scales it if
// needed and keeps the small results. pngIcon and toolbarIcon build such lists. The three
// functions named program... keep what they made in static hashes without a lock, so they belong
// on the GUI thread.
QImage readPng(const QString &path)
{
    QImageReader reader(path, "png");
    // Without this the reader asks every image-format plugin first, which
    // loads them all.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QString doubleSizePath(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A dot before the last slash belongs to a folder, not to an extension: "a.b/Print" becomes
    // "a.b/Print@2x". With neither dot nor slash both are -1, and the suffix also goes at the end.
    if (dot <= slash)
        return path + QStringLiteral("@2x");
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

QImage readPicture(const QString &path, qreal devicePixelRatio)
{
    if (devicePixelRatio > 1) {
        QImage sharp = readPng(doubleSizePath(path));
        // Without a readable doubled drawing the plain one is returned at ratio 1, so the picture
        // is still shown, only less sharp.
        if (!sharp.isNull()) {
            sharp.setDevicePixelRatio(2);
            return sharp;
        }
    }
    return readPng(path);
}

namespace {

class PngIconEngine : public QIconEngine {
    static constexpr int kLargestKept = 64;

public:
    explicit PngIconEngine(QList<PngFile> files) : m_files(std::move(files))
    {
        // best() relies on this order: its first match is the smallest that fits, and the last
        // entry is the widest.
        std::sort(m_files.begin(), m_files.end(),
                  [](const PngFile &a, const PngFile &b) { return a.size.width() < b.size.width(); });
    }

    QIconEngine *clone() const override { return new PngIconEngine(*this); }
    QString key() const override { return QStringLiteral("sq-png"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const PngFile &file : m_files)
            sizes << file.size;
        return sizes;
    }

    // A drawing that fits the request is reported at its own size, a bigger one as shrunk to fit.
    // With the window icon sizes, 300 x 300 gives 256 x 256, and 40 x 40 picks the 48 drawing and
    // gives 40 x 40.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const PngFile *file = best(size);
        if (!file)
            return QSize();
        return file->size.width() <= size.width() && file->size.height() <= size.height()
            ? file->size
            : file->size.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const PngFile *file = best(size);
        if (!file || size.isEmpty())
            return QPixmap();
        // The state is left out of the key because it does not change the drawing; the mode does.
        const QString cacheKey = file->path + QLatin1Char('/') + QString::number(size.width()) + QLatin1Char('x')
            + QString::number(size.height()) + QLatin1Char('/') + QString::number(int(mode));
        const auto cached = m_cache.constFind(cacheKey);
        if (cached != m_cache.constEnd())
            return *cached;
        QImage image = readPng(file->path);
        // A failed read is not cached, so the next request tries the file again.
        if (image.isNull())
            return QPixmap();
        // Keeping the proportions can leave one side shorter than asked: an 8 x 5 drawing asked
        // for at 16 x 16 comes out 16 x 10.
        if (image.size() != size)
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmap pixmap = QPixmap::fromImage(image);
        // There are no separate files for disabled or selected icons; the style derives them from
        // the normal drawing, using the application's palette.
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        // The large drawings are asked for once, when a window hands its
        // icon to the desktop; kept, they would outweigh everything else.
        if (size.width() <= kLargestKept && size.height() <= kLargestKept)
            m_cache.insert(cacheKey, pixmap);
        return pixmap;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : qreal(1);
        // Asked for in device pixels, then marked with the ratio: a 16 x 16 rectangle at ratio 1.5
        // fetches 24 x 24 pixels and still covers 16 x 16. The ratio is set on a copy, so the
        // cached pixmap keeps its own.
        QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), drawn);
    }

    bool isNull() override { return m_files.isEmpty(); }

private:
    // The smallest drawing that covers `size`, else the largest.
    const PngFile *best(const QSize &size) const
    {
        if (m_files.isEmpty())
            return nullptr;
        for (const PngFile &file : m_files)
            if (file.size.width() >= size.width() && file.size.height() >= size.height())
                return &file;
        return &m_files.last();
    }

    QList<PngFile> m_files;
    QHash<QString, QPixmap> m_cache;
};

} // namespace

QIcon pngIcon(const QList<PngFile> &files)
{
    // QIcon takes ownership of the engine.
    return QIcon(new PngIconEngine(files));
}

QIcon pngIcon(const QString &name, int largest)
{
    QList<PngFile> files;
    for (int size : kIconSizes)
        if (size <= largest)
            files.append({QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size)});
    return pngIcon(files);
}

QIcon programIcon(const QString &name)
{
    static QHash<QString, QIcon> icons;
    auto made = icons.find(name);
    if (made == icons.end())
        made = icons.insert(name, pngIcon(name));
    return *made;
}

QIcon programVectorIcon(const QString &path)
{
    static QHash<QString, QIcon> icons;
    auto made = icons.find(path);
    // A null icon is stored too, so a missing file is looked up once.
    if (made == icons.end())
        made = icons.insert(path, QFile::exists(path) ? QIcon(path) : QIcon());
    return *made;
}

QPixmap programPicture(const QString &path, qreal devicePixelRatio)
{
    static QHash<QString, QPixmap> pictures;
    // The ratio is part of the key, so screens of different ratios get their own pixmaps.
    const QString key = path + QLatin1Char('@') + QString::number(devicePixelRatio);
    auto made = pictures.find(key);
    if (made == pictures.end())
        made = pictures.insert(key, QPixmap::fromImage(readPicture(path, devicePixelRatio)));
    return *made;
}

QIcon toolbarIcon(const QString &file, QSize logicalSize)
{
    const QString path = QStringLiteral(":/toolbar/") + file;
    QList<PngFile> files{{path, logicalSize}};
    const QString sharp = doubleSizePath(path);
    // Listed only if it exists: best() goes by the sizes alone, and a missing file chosen there
    // would give an empty pixmap.
    if (QFile::exists(sharp))
        files.append({sharp, logicalSize * 2});
    return pngIcon(files);
}

} // namespace sq
