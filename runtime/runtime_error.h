// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <stdexcept>

// An error that ends the handler that raised it; the form runtime reports it
// and ends the program.
class RuntimeError : public std::runtime_error
{
public:
    explicit RuntimeError(const QString &what);
};
