// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>

#include <optional>

// The one argument of the asset drawing programs: the folder they write to,
// made if need be. Empty, having said why on stderr, when there is none.
std::optional<QDir> outputFolderFromArguments(int argc, char *argv[]);
