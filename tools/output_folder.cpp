// SPDX-License-Identifier: MIT
#include "output_folder.h"

#include <cstdio>

// Takes the single argument as the output folder and creates it with any missing parents; a wrong
// argument count or a failed creation is reported on stderr and gives nothing.
std::optional<QDir> outputFolderFromArguments(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return std::nullopt;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return std::nullopt;
    }
    return folder;
}
