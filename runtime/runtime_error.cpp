// SPDX-License-Identifier: MIT
#include "runtime/runtime_error.h"

// toStdString gives UTF-8, so what() carries the message as UTF-8.
RuntimeError::RuntimeError(const QString &what)
    : std::runtime_error(what.toStdString())
{
}
