// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The folder of the program's own data files, fixed by where its executable
// lies: <prefix>/bin/<program> reads <prefix>/share/<application name>/. The
// build tree has the same shape, so a build plays with its data as an
// installed copy does; there is no setting that points it elsewhere.
// Needs the application object, and its name set.
QString programDataFolder();
