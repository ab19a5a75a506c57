// SPDX-License-Identifier: MIT
#include "runtime/numbers.h"

#include "runtime/runtime_error.h"

#include <charconv>
#include <cfenv>
#include <cmath>
#include <limits>
#include <string>

namespace Numbers {

namespace {

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the number at the start of text, or 0 when there is none.
std::size_t leadingNumberLength(const std::string &text, std::size_t start)
{
    std::size_t at = start;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    std::size_t digits = 0;
    for (; at < text.size() && isAsciiDigit(text[at]); ++at)
        ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        for (; at < text.size() && isAsciiDigit(text[at]); ++at)
            ++digits;
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it: "12e" is 12.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && isAsciiDigit(text[exponent])) {
            while (exponent < text.size() && isAsciiDigit(text[exponent]))
                ++exponent;
            at = exponent;
        }
    }
    return at - start;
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
    const std::size_t length = leadingNumberLength(bytes, start);
    if (length == 0)
        return 0.0;
    // from_chars takes no leading '+'.
    const std::size_t from = bytes[start] == '+' ? start + 1 : start;
    double value = 0.0;
    const auto [end, error] = std::from_chars(bytes.data() + from, bytes.data() + start + length, value);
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
