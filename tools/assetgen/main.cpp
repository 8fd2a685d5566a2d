// SPDX-License-Identifier: MIT
#include "AssetGen.h"
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#ifndef STARQUILL_ASSETS_DIR
#define STARQUILL_ASSETS_DIR ""
#endif

namespace assetgen {

QFont uiFont(qreal pixelSize, bool bold)
{
    // The families are tried in order, and the style hint guides the choice when none is
    // installed. Pixel sizes are whole numbers in QFont, so 12.4 becomes 12.
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QString doubleSizeFile(const QString &file)
{
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
}

} // namespace assetgen

int main(int argc, char **argv)
{
    // Fonts need a GUI application, a display does not.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    // A folder given as first argument wins over the one set at build time.
    const QString target = args.size() > 1 ? args.at(1) : QStringLiteral(STARQUILL_ASSETS_DIR);
    // Checked before any folder is made, since "--help" would otherwise be taken as the target.
    if (target.isEmpty() || args.contains(QStringLiteral("--help"))) {
        std::fprintf(stderr, "usage: starquill-assetgen <assets folder>\n");
        return 2;
    }

    QDir root(target);
    // mkpath() also succeeds for folders that exist, so the tool can be run again.
    for (const char *sub : {"sounds", "icons", "toolbar", "pictures"}) {
        if (!root.mkpath(QLatin1String(sub))) {
            std::fprintf(stderr, "cannot create %s/%s\n", qPrintable(root.absolutePath()), sub);
            return 1;
        }
    }

    using namespace assetgen;
    // The first writer that fails keeps the later ones from running.
    const bool ok = writeSounds(QDir(root.filePath(QStringLiteral("sounds"))))
        && writeWindowIcons(QDir(root.filePath(QStringLiteral("icons"))))
        && writeToolbarPictures(QDir(root.filePath(QStringLiteral("toolbar"))))
        && writeMoonPicture(root.filePath(QStringLiteral("pictures/moon.png")))
        && writeTelescopeTypesPicture(root.filePath(QStringLiteral("pictures/teletypes.png")));
    if (ok)
        std::printf("assets written to %s\n", qPrintable(root.absolutePath()));
    return ok ? 0 : 1;
}
