// SPDX-License-Identifier: MIT
#include "runtime/numbers.h"

#include "runtime/runtime_error.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Numbers {

namespace {

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

double numericValue(const QString &text)
{
    // Only ASCII can form a number, so the Latin-1 view of other characters
    // (which turns them into '?') cannot change the outcome.
    const std::string bytes = text.toLatin1().toStdString();
    std::size_t start = 0;
    while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t'))
        ++start;
    const bool hasSign = start < bytes.size() && (bytes[start] == '+' || bytes[start] == '-');
    const std::size_t mantissa = hasSign ? start + 1 : start;
    // from_chars also reads "inf" and "nan", which are no typed numbers.
    if (mantissa >= bytes.size() || !(isAsciiDigit(bytes[mantissa]) || bytes[mantissa] == '.'))
        return 0.0;
    // from_chars takes no leading '+'.
    const std::size_t from = bytes[start] == '+' ? mantissa : start;
    double value = 0.0;
    const auto [end, error] = std::from_chars(bytes.data() + from, bytes.data() + bytes.size(), value, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

QString textForm(double value)
{
    // Up to 2^53 every whole number is exact and is shown with its digits.
    constexpr double LargestExactWhole = 9007199254740992.0;
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) <= LargestExactWhole)
        return QString::number(static_cast<long long>(value));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString textForm(std::int16_t value)
{
    return QString::number(value);
}

void clearFloatingPointFaults()
{
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

void testFloatingPointFaults()
{
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (raised & FE_INVALID)
        throw RuntimeError(QStringLiteral("invalid floating-point operation"));
    if (raised & FE_DIVBYZERO)
        throw RuntimeError(QStringLiteral("division by zero"));
    if (raised & FE_OVERFLOW)
        throw RuntimeError(QStringLiteral("floating-point overflow"));
}

std::int16_t toIndex(float value)
{
    if (!(value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max())
        || value != std::floor(value))
        throw RuntimeError(QStringLiteral("%1 is not a valid index").arg(value));
    return static_cast<std::int16_t>(value);
}

} // namespace Numbers
