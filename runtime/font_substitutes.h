// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

// A design may ask for faces by name that Debian does not have; a rounded
// Japanese face from Debian's packages stands in for each of them.
void installFontSubstitutes(const QStringList &families);
