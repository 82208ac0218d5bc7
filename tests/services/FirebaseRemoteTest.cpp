// The remote values the game and the hub read, at their defaults while no remote value has been read.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/utils/Utility.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

using Loomkit::Assistants::Helper::Utility;
using FirebaseRemoteTest = ServicesTest;

TEST_F(FirebaseRemoteTest, ValuesReadAsTheirDefaultsAndNothingAnnouncesARead) {
    FirebaseRemote* remote = GameObject::Create("Remote")->AddComponent<FirebaseRemote>();
    struct Case {
        // A pointer to the accessor lets one loop call each value on the same component.
        std::string (FirebaseRemote::*value)() const;
        // Used only to name the failing value in the test output.
        const char* key;
        int parsed;
    };
    const Case cases[] = {
        {&FirebaseRemote::time_show_adsbreak, "time_show_adsbreak", 90},
        {&FirebaseRemote::start_show_inter, "start_show_inter", 1},
        {&FirebaseRemote::banner_level_start, "banner_level_start", 1},
        {&FirebaseRemote::inter_capping_time, "inter_capping_time", 30},
    };
    // The accessors return text, so each default goes through Utility::GetInt and is compared as a
    // number.
    for (const Case& c : cases)
        EXPECT_EQ(Utility::GetInt(std::optional<std::string>((remote->*c.value)())), c.parsed) << c.key;
    // The condition never holds, so RunUntil uses up its whole limit; a completion announced late
    // would still show in the flag checked next.
    RunUntil([] { return false; }, 120);
    EXPECT_FALSE(FirebaseRemote::IsFirebaseGetDataCompleted);
}

}  // namespace
}  // namespace servicestest
