// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The message of the game's error that an operation raised, for tests of the rules alone.
#include "core/base/errors.h"

#include <string>

namespace test_support {

// The French message the operation's GameError carried, or "(no error)" when it raised none.
template <class Operation> std::string ErrorMessageOf(Operation&& operation)
{
    try {
        operation();
    } catch (const zibrac::GameError& error) {
        return error.what();
    }
    return "(no error)";
}

} // namespace test_support
