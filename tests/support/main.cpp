// Test entry point: the engine's console echo stays quiet unless ORCHARD_TEST_LOG is set, and the
// player's data folder is a fresh temporary one, so no test touches a real player's data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("ORCHARD_TEST_LOG")) Debug::SetConsoleEcho(false);
    // No test leaves the machine: only the servers a test starts on loopback answer.
    HttpSettings::SetLoopbackOnly(true);

    std::string pattern = (std::filesystem::temp_directory_path() / "orchard-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made) {
        std::fprintf(stderr, "cannot make a temporary data folder\n");
        return 1;
    }
    std::filesystem::path dataDir(made);
    DataFolder::SetRoot(dataDir);
#ifdef ORCHARD_TEST_ASSETS
    if (!std::getenv("ORCHARD_ASSETS")) Resources::SetRoot(ORCHARD_TEST_ASSETS);
#endif
    int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return result;
}
