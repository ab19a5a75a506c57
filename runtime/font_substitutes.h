// SPDX-License-Identifier: MIT
#pragma once

// The window's design asks for the HG pop faces by name; they are not on
// Debian, so a rounded Japanese face from Debian's packages stands in for them.
void installFontSubstitutes();
