// SPDX-License-Identifier: MIT
#include "Platform.h"
#include "QtPlatform.h"
#include <QDir>
#include <QStandardPaths>

namespace sq {

namespace {
// Holds the one platform object the windows talk to, and two helpers for the common dialogs.
// Platform::instance() makes a QtPlatform on first use unless install() has put another object in
// place before.
Platform *installed = nullptr;
}

Platform &Platform::instance()
{
    if (!installed) {
        static QtPlatform qtPlatform;
        installed = &qtPlatform;
    }
    return *installed;
}

Platform *Platform::install(Platform *platform)
{
    Platform *previous = installed;
    // After a null pointer is installed, the next instance() call goes back to the QtPlatform.
    installed = platform;
    return previous;
}

bool CommonDialog::show(Kind kind)
{
    // Cancel gives false only with CancelError set; otherwise show() returns true and the dialog's
    // settings are what they were before.
    return Platform::instance().runDialog(kind, *this) || !CancelError;
}

QString resolveInitialFolder(const QString &designFolder)
{
    if (designFolder.compare(QLatin1String("C:\\My Documents"), Qt::CaseInsensitive) == 0 || designFolder.isEmpty()) {
        const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!docs.isEmpty() && QDir(docs).exists())
            return docs;
        return QDir::homePath();
    }
    return designFolder;
}

} // namespace sq
