/*
 * Gives a designed font name that is not installed a substitute that is. mapDesignedFaces reads
 * the installed families once, takes a candidate list for the name and lets firstInstalledFace
 * choose from it; the choice goes into Qt's application-wide substitution table. The order of the
 * candidate list decides which face wins.
 */
#include "DesignedFaces.h"
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace sq {

QString firstInstalledFace(const QStringList &candidates, const QStringList &installed)
{
    // The outer loop runs over the candidates, so their order counts and not that of `installed`:
    // with DejaVu Sans and Arimo there, "Arial" gets Arimo.
    for (const QString &face : candidates)
        if (installed.contains(face, Qt::CaseInsensitive))
            return face;
    return QString();
}

QStringList faceCandidates(const QString &designedName)
{
    // Metric-compatible faces first, so the designed layouts keep their sizes.
    if (designedName == QLatin1String("Arial"))
        return {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Helvetica"),
                QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
    if (designedName == QLatin1String("Times New Roman"))
        return {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("Times"),
                QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif")};
    if (designedName == QLatin1String("MS Sans Serif"))
        return {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans"),
                QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans")};
    return {};
}

void mapDesignedFaces()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString designed : {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                                   QStringLiteral("Times New Roman")}) {
        // A name that already has a substitute is left as it is, so a second call does not add
        // another.
        if (installed.contains(designed, Qt::CaseInsensitive) || !QFont::substitutes(designed).isEmpty())
            continue;
        QStringList candidates = faceCandidates(designed);
        // The old sans face stands for the desktop's own, which the
        // program's default font has already resolved to.
        if (designed == QLatin1String("MS Sans Serif"))
            candidates.prepend(QFontInfo(QApplication::font()).family());
        // Empty when no candidate is installed; the name then gets no entry.
        const QString face = firstInstalledFace(candidates, installed);
        if (!face.isEmpty())
            QFont::insertSubstitution(designed, face);
    }
}

} // namespace sq
