// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

// The numeric conversions that the handlers use between numbers and texts.
namespace Numbers {

// The leading number of a text: blanks, an optional sign, digits with an
// optional decimal point, an optional exponent. Text that does not start with a
// number, or whose number is beyond a double, counts as 0; so does "inf" or "nan".
// A typed score must never end the game, so this cannot fail.
double numericValue(const QString &text);

// A whole number as its plain decimal digits; any other number as the shortest
// text that reads back as the same number.
QString textForm(double value);
QString textForm(std::int16_t value);

// Clears the invalid-operation, division-by-zero and overflow flags. Toolkit
// code can leave one set, and the game must not end for what it did not do.
void clearFloatingPointFaults();
// Raises a run-time error when any of those three flags is set.
void testFloatingPointFaults();

// A stored whole number 0..19 as a 16-bit card index; raises a run-time error
// for anything that is not a whole number in the 16-bit range.
std::int16_t toIndex(float value);

} // namespace Numbers
