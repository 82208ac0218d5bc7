// The platform static-call bridge: each call recorded with its class, method, arguments in order and
// thread; empty names logged with no crash; arguments never logged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/device/StaticCallBridge.h"
#include "tests/support/EngineTest.h"

namespace {

class StaticCallBridgeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StaticCallBridge::Reset();
    }
    static std::vector<std::string> Texts(const StaticCall& call) {
        std::vector<std::string> texts;
        for (const BridgeValue& value : call.arguments)
            texts.push_back(StaticCallBridge::ArgumentText(value));
        return texts;
    }
};

TEST_F(StaticCallBridgeTest, RecordsClassMethodAndArgumentsInOrder) {
    StaticCallBridge::CallStatic("com.corvane.kit.CRVGoogleSignInPlugin", "onActivityResult",
                                 {int32_t{9001}, int32_t{-1}, BridgeObject{3}});
    StaticCallBridge::CallStatic("com.example.Other", "mixed",
                                 {std::monostate{}, true, int64_t{1} << 40, 2.5, std::string("t\"x")});

    const std::vector<StaticCall> calls = StaticCallBridge::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].className, "com.corvane.kit.CRVGoogleSignInPlugin");
    EXPECT_EQ(calls[0].method, "onActivityResult");
    EXPECT_EQ(Texts(calls[0]), (std::vector<std::string>{"9001", "-1", "object#3"}));
    EXPECT_EQ(Texts(calls[1]),
              (std::vector<std::string>{"null", "true", "1099511627776", "2.5", "\"t\\\"x\""}));
    EXPECT_EQ(calls[1].thread, VendorThread::Main);
    EXPECT_TRUE(log.Entries().empty()) << "a bridged call logs nothing, its arguments least of all";
}

TEST_F(StaticCallBridgeTest, EmptyNamesAreLoggedAndRecordedAndTheEngineStartResets) {
    StaticCallBridge::CallStatic("", "onActivityResult", {});
    StaticCallBridge::CallStatic("com.example.Plugin", "", {std::string("secret-account-data")});
    EXPECT_EQ(log.Count(LogLevel::Error, "StaticCallBridge: a static call needs a class and a method name"),
              2);
    EXPECT_FALSE(log.Contains("secret-account-data"));
    EXPECT_EQ(StaticCallBridge::Calls().size(), 2u);
    Engine::Shutdown();
    Engine::Init({});
    EXPECT_TRUE(StaticCallBridge::Calls().empty());
}

}  // namespace
