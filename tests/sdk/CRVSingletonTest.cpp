// The SDK's instance holder: one instance per type until reset, made once even under concurrent first use.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "sdk/facade/CRVSingleton.h"

namespace {

using Corvane::CRVSingleton;

// Checks CRVSingleton with a type that numbers its own constructions and can be told to throw. The
// count and the switch are static, so the fixture resets them, and the held instance, before each
// test.
struct Counted {
    static inline std::atomic<int> made{0};
    static inline bool fail = false;
    int id;
    Counted() : id(++made) {
        if (fail) throw std::runtime_error("no");
    }
};

class CRVSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        CRVSingleton<Counted>::ResetInstance();
        Counted::made = 0;
        Counted::fail = false;
    }
    void TearDown() override { CRVSingleton<Counted>::ResetInstance(); }
};

// The reset drops only the holder's handle; `first` keeps its object alive, so the two ids show
// two separate constructions.
TEST_F(CRVSingletonTest, SharedUntilResetAndAHeldHandleOutlivesTheReset) {
    EXPECT_FALSE(CRVSingleton<Counted>::IsInitialized());
    std::shared_ptr<Counted> first = CRVSingleton<Counted>::sharedInstance();
    EXPECT_EQ(CRVSingleton<Counted>::sharedInstance(), first);
    EXPECT_TRUE(CRVSingleton<Counted>::IsInitialized());

    CRVSingleton<Counted>::ResetInstance();
    EXPECT_FALSE(CRVSingleton<Counted>::IsInitialized());
    std::shared_ptr<Counted> second = CRVSingleton<Counted>::sharedInstance();
    EXPECT_NE(second, first);
    EXPECT_EQ(first->id, 1);  // still alive and readable
    EXPECT_EQ(second->id, 2);
}

TEST_F(CRVSingletonTest, ConcurrentFirstUseMakesOneInstance) {
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own element and nothing is moved; no lock
    // is needed.
    std::vector<std::shared_ptr<Counted>> seen(8);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = CRVSingleton<Counted>::sharedInstance(); });
    // All threads must have ended before `seen` is read.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(Counted::made, 1);
    for (const auto& s : seen)
        EXPECT_EQ(s, seen[0]);
}

// A failed construction must leave nothing behind: IsInitialized stays false and the next use
// constructs again.
TEST_F(CRVSingletonTest, AThrowingConstructorReachesTheCallerAndTheNextUseTriesAgain) {
    Counted::fail = true;
    EXPECT_THROW(CRVSingleton<Counted>::sharedInstance(), std::runtime_error);
    EXPECT_FALSE(CRVSingleton<Counted>::IsInitialized());
    Counted::fail = false;
    EXPECT_NE(CRVSingleton<Counted>::sharedInstance(), nullptr);
}

}  // namespace
