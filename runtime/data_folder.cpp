// SPDX-License-Identifier: MIT
#include "runtime/data_folder.h"

#include <QCoreApplication>
#include <QDir>

QString programDataFolder()
{
    // applicationDirPath() follows symbolic links to the executable itself,
    // so a link to it from elsewhere still finds the data beside the real file.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") + QCoreApplication::applicationName());
}
