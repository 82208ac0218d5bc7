// Test entry point: the engine's console echo stays quiet unless ORCHARD_TEST_LOG is set.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("ORCHARD_TEST_LOG")) Debug::SetConsoleEcho(false);
    return RUN_ALL_TESTS();
}
