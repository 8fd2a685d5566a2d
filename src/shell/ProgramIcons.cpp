#include "ProgramIcons.h"

namespace sq {

QIcon pngIcon(const QString &name)
{
    QIcon icon;
    // Given with their sizes, the files are not opened to learn them.
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
    return icon;
}

} // namespace sq
