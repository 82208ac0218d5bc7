// The hub's push relay: subscribed once the remote configuration has been read, every event handed from
// the push SDK's thread to the main thread, the token to the attribution SDK and never to the log, and
// nothing left subscribed once the hub is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/vendor/Attribution.h"
#include "platform/vendor/Push.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

// Distinctive enough that finding it in the log can only mean that the token itself was written
// there.
constexpr const char* kToken = "push-token-7f3a9c";

// Keeps a hub with a listener on each of its two push events. Both listeners append to onMain, so
// that list holds one entry per relayed event of either kind, in the order of arrival.
class PushRelayTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        hub = MakeHub();
        // One frame passes with the remote flag still unset, so a relay that subscribed too early
        // would already be visible to the test.
        Engine::Frame();
        hub->EventOnTokenReceived.push_back([this](const TokenReceivedEventArgs& token) {
            tokens.push_back(token.Token);
            // Asked inside the listener, because what matters is the thread that the hub calls its
            // listeners on.
            onMain.push_back(MainThread::IsMainThread());
        });
        hub->EventOnMessageReceived.push_back([this](const MessageReceivedEventArgs& message) {
            messages.push_back(message);
            onMain.push_back(MainThread::IsMainThread());
        });
    }
    /// The remote configuration has been read: the relay subscribes in the next frame.
    void ReadRemote() {
        FirebaseRemote::IsFirebaseGetDataCompleted = true;
        Engine::Frame();
        ASSERT_TRUE(hub->IsPushRelaySubscribed());
    }
    // Collects the tokens handed to the attribution SDK from its recorded calls, and on the way
    // checks that each of those calls was made on the main thread. The at(0) throws if such a call
    // was recorded without an argument.
    static std::vector<std::string> UninstallTokens() {
        std::vector<std::string> tokens;
        for (const VendorCall& call : Attribution::Calls())
            if (call.operation == "UpdateServerUninstallToken") {
                tokens.push_back(call.arguments.at(0));
                EXPECT_TRUE(call.onMainThread);
            }
        return tokens;
    }

    API* hub = nullptr;
    std::vector<std::string> tokens;
    std::vector<MessageReceivedEventArgs> messages;
    std::vector<bool> onMain;
};

TEST_F(PushRelayTest, ATokenReachesTheAttributionSdkTheHubAndItsListenersOnTheMainThreadAndNeverTheLog) {
    EXPECT_EQ(Push::TokenHandlers(), 0) << "not before the remote configuration has been read";
    ReadRemote();
    EXPECT_EQ(Push::TokenHandlers(), 1);
    EXPECT_EQ(Push::MessageHandlers(), 1);

    Push::RaiseTokenReceived({std::string(kToken)});
    // The event arrives on the push SDK's thread, so the main thread has to run a frame before the
    // results can be expected.
    Engine::Frame();

    EXPECT_EQ(UninstallTokens(), std::vector<std::string>{kToken});
    EXPECT_EQ(hub->FirebaseMessagingToken(), kToken);
    EXPECT_EQ(tokens, std::vector<std::string>{kToken});
    EXPECT_EQ(onMain, std::vector<bool>{true});
    EXPECT_FALSE(log.Contains(kToken));

    // A token event without a token changes nothing.
    log.Clear();
    // Both forms of a missing token are raised, none at all and an empty text; each costs one
    // warning, which makes the two counted below.
    Push::RaiseTokenReceived({std::nullopt});
    Push::RaiseTokenReceived({std::string()});
    Engine::Frame();
    // Still the one earlier call: an empty token must not overwrite the good one, at the
    // attribution SDK or in the hub.
    EXPECT_EQ(UninstallTokens(), std::vector<std::string>{kToken});
    EXPECT_EQ(hub->FirebaseMessagingToken(), kToken);
    EXPECT_EQ(tokens.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "without a token"), 2);
}

TEST_F(PushRelayTest, MessagesReachTheListenersOnTheMainThreadWithWhateverFieldsTheyHave) {
    ReadRemote();
    PushMessage full;
    full.from = "orchard-sender";
    full.messageId = "m-1";
    full.data = std::map<std::string, std::string>{{"reward", "coins"}, {"amount", "50"}};
    Push::RaiseMessageReceived({full});
    Push::RaiseMessageReceived({PushMessage{}});    // every field missing
    Push::RaiseMessageReceived({std::nullopt});     // no message at all: logged, not relayed
    Engine::Frame();

    // Three events were raised and two relayed: a message with no fields still counts as a
    // message, an event without one does not. An ASSERT, since both entries are indexed below.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].From, "orchard-sender");
    EXPECT_EQ(messages[0].MessageId, "m-1");
    // The pairs come in the order of the source map, which sorts by key, so "amount" precedes
    // "reward" although it was written second.
    EXPECT_EQ(messages[0].Data,
              (std::vector<std::pair<std::string, std::string>>{{"amount", "50"}, {"reward", "coins"}}));
    EXPECT_EQ(messages[1].From, "");
    EXPECT_EQ(messages[1].MessageId, "");
    EXPECT_TRUE(messages[1].Data.empty());
    EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "without a message"), 1);
}

TEST_F(PushRelayTest, OnceTheHubIsGoneNothingIsSubscribedAndLaterEventsReachNothing) {
    ReadRemote();
    // The frame that follows lets the destruction take effect. From then on hub points to a dead
    // object, so the checks below use static calls and the fixture's own lists.
    Object::Destroy(hub->gameObject());
    Engine::Frame();
    EXPECT_EQ(Push::TokenHandlers(), 0);
    EXPECT_EQ(Push::MessageHandlers(), 0);
    // Raised with no subscriber left: a handler that had stayed behind would run with a hub that
    // no longer exists.
    Push::RaiseTokenReceived({std::string(kToken)});
    Push::RaiseMessageReceived({PushMessage{}});
    Engine::Frame();
    EXPECT_TRUE(UninstallTokens().empty());
    EXPECT_TRUE(tokens.empty());
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace servicestest
