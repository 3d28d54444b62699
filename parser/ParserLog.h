// Debug entries of the parser come by the thousand (one per node pushed or
// popped, one per line). When the Debug level is not logged they cost one
// test of a flag instead of taking and releasing the logger's entry lock.
// For use inside Parser2's members, after support/Logger.h.
#pragma once

#include "support/Logger.h"

#define PARSER_DEBUG(function, ...)                                    \
    do {                                                               \
        if (_debugLog) TLOG(_____LOGGER::Debug, function, __VA_ARGS__); \
    } while (0)
