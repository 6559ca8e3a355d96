// engine/base/Assert.h -- checks for programmer misuse of the engine, on in every build.
#pragma once

namespace engine {

// Misuse by the code that calls the engine (not bad data: that is logged and handled) stops the
// program at once with a message that says what was wrong and how to fix it:
//     QUORVEL_ASSERT(!child->getParent(), "addChild: the child already has a parent; "
//                                         "call child->removeFromParent() first");
[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#define QUORVEL_ASSERT(condition, message)                                                    \
    do {                                                                                      \
        if (!(condition)) ::engine::assertionFailed(#condition, message, __FILE__, __LINE__); \
    } while (false)
