// The simulated push-messaging SDK: token and message events raised by a test, delivered at the next
// frame start on the simulator's worker thread to every handler in subscription order, with exactly the
// fields given; work a handler posts to the main thread runs in that same frame; no token in any record
// or log line; a reset drops handlers and undelivered events.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/vendor/Push.h"
#include "tests/support/EngineTest.h"

namespace {

class PushTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Also restarts the numbering of handlers, so the first subscription in each test gets id
        // 1.
        Push::Reset();
    }
    void TearDown() override {
        // Handlers capture locals of the test by reference, and those are gone by now. They are
        // dropped before the engine shuts down.
        Push::Reset();
        EngineTest::TearDown();
    }
    // Keeps only the text of each recorded call; tests that care about the calling thread read
    // Push::Calls() directly.
    std::vector<std::string> CallTexts() const {
        std::vector<std::string> texts;
        for (const PushCall& call : Push::Calls())
            texts.push_back(call.text);
        return texts;
    }
};

TEST_F(PushTest, DeliversAtTheNextFrameStartOnTheWorkerInSubscriptionOrder) {
    std::mutex mutex;
    std::vector<std::string> order;
    // Starts true and can only be cleared, so one delivery on a wrong thread is enough to fail the
    // check at the end.
    std::atomic<bool> onWorker{true};
    auto note = [&](std::string what) {
        if (!Push::IsWorkerThread() || MainThread::IsMainThread()) onWorker = false;
        std::lock_guard lock(mutex);
        order.push_back(std::move(what));
    };
    // Token and message handlers are subscribed alternately, so the result shows that order holds
    // within each kind and that a message does not reach token handlers.
    Push::SubscribeTokenReceived(
        [&](const PushTokenReceivedEvent& e) { note("t1 " + e.token.value_or("-")); });
    Push::SubscribeMessageReceived([&](const PushMessageReceivedEvent&) { note("m1"); });
    Push::SubscribeTokenReceived(
        [&](const PushTokenReceivedEvent& e) { note("t2 " + e.token.value_or("-")); });
    Push::SubscribeMessageReceived([&](const PushMessageReceivedEvent&) { note("m2"); });

    Push::RaiseTokenReceived({"tok-A"});
    Push::RaiseMessageReceived({PushMessage{}});
    // An event without a token is still delivered; the handlers write "-" for it.
    Push::RaiseTokenReceived({std::nullopt});
    EXPECT_TRUE(order.empty()) << "nothing is delivered before the next frame";
    Engine::Frame();
    // Three events with two handlers each give six entries. Events follow the order in which they
    // were raised, and all handlers of one event run before the next event.
    EXPECT_EQ(order, (std::vector<std::string>{"t1 tok-A", "t2 tok-A", "m1", "m2", "t1 -", "t2 -"}));
    EXPECT_TRUE(onWorker.load());
    Engine::Frame();
    EXPECT_EQ(order.size(), 6u) << "each event is delivered once";
}

TEST_F(PushTest, WorkAHandlerPostsToTheMainThreadRunsInTheSameFrame) {
    // -1 is no possible frame number, so work that never ran cannot pass for a match.
    int frameRun = -1;
    Push::SubscribeMessageReceived(
        [&](const PushMessageReceivedEvent&) { MainThread::Post([&] { frameRun = Time::frameCount(); }); });
    Push::RaiseMessageReceived({std::nullopt});
    const int before = Time::frameCount();
    Engine::Frame();
    // The number must equal the count after the frame and differ from the one before it. Together
    // these place the work inside that one frame, neither at the raise nor a frame later.
    EXPECT_EQ(frameRun, Time::frameCount());
    EXPECT_NE(frameRun, before);
}

struct MessageCase {
    const char* name;
    std::optional<PushMessage> message;
    // The names of the fields that are set, joined by commas and without their values; a missing
    // message and one with no fields have words of their own.
    const char* recorded;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

// Sets two fields inside the notification, yet the record names only "notification", since it
// lists the message's own fields.
PushMessage WithNotificationOnly() {
    PushMessage m;
    PushNotification n;
    n.title = "Hello";
    n.bodyLocalizationArgs = std::vector<std::string>{"a", "b"};
    m.notification = n;
    return m;
}

PushMessage Full() {
    PushMessage m = WithNotificationOnly();
    m.messageId = "id-1";
    m.data = std::map<std::string, std::string>{{"k", "v"}};
    m.from = "sender";
    // A recognisable text that the test later searches for in the log, where it must not turn up.
    m.to = "device-token-secret";
    m.collapseKey = "c";
    m.priority = "high";
    m.timeToLive = TimeSpan(0, 0, 30);
    // Set but empty, which is different from not set: "error" must still appear in the record. The
    // same goes for the false notificationOpened below.
    m.error = "";
    m.errorDescription = "d";
    m.rawData = std::vector<uint8_t>{0, 1, 255};
    m.link = "https://example.com/x";
    m.notificationOpened = false;
    m.messageType = "data";
    return m;
}

PushMessage IdAndOpenedOnly() {
    PushMessage m;
    // An empty id counts as present, so this message is recorded as
    // "messageId,notificationOpened".
    m.messageId = "";
    m.notificationOpened = true;
    return m;
}

class PushMessageFields : public PushTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(PushMessageFields, ArriveExactlyAsRaisedWithTheFieldsRecorded) {
    // The outer optional tells whether the handler ran at all. The event's own message may be
    // empty too, as in the Missing case, so that alone could not show it.
    std::optional<PushMessageReceivedEvent> received;
    Push::SubscribeMessageReceived([&](const PushMessageReceivedEvent& e) { received = e; });
    Push::RaiseMessageReceived({GetParam().message});
    Engine::Frame();
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->message, GetParam().message);
    const std::vector<std::string> calls = CallTexts();
    // Subscribe, raise and deliver, in that order, so the raise stands at index 1 and the delivery
    // at index 2.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], std::string("RaiseMessageReceived ") + GetParam().recorded);
    EXPECT_EQ(calls[2], "DeliverMessageReceived 1");
    EXPECT_FALSE(log.Contains("device-token-secret"));
}

INSTANTIATE_TEST_SUITE_P(
    Subsets, PushMessageFields,
    ::testing::Values(MessageCase{"Missing", std::nullopt, "none"},
                      MessageCase{"Empty", PushMessage{}, "empty"},
                      MessageCase{"NotificationOnly", WithNotificationOnly(), "notification"},
                      MessageCase{"IdAndOpened", IdAndOpenedOnly(), "messageId,notificationOpened"},
                      MessageCase{"Full", Full(),
                                  "messageId,data,notification,from,to,collapseKey,priority,timeToLive,"
                                  "error,errorDescription,rawData,link,notificationOpened,messageType"}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST_F(PushTest, RecordsCallsAndThreadsWithoutTheTokenAndKeepsNoTokenInTheLog) {
    const int id = Push::SubscribeTokenReceived([](const PushTokenReceivedEvent&) {});
    Push::RaiseTokenReceived({"fcm-token-123"});
    Engine::Frame();
    Push::UnsubscribeTokenReceived(id);
    // An id that was never given out is recorded like any other and does no harm to the handlers.
    Push::UnsubscribeTokenReceived(99);
    EXPECT_EQ(CallTexts(), (std::vector<std::string>{"SubscribeTokenReceived 1", "RaiseTokenReceived ***",
                                                     "DeliverTokenReceived 1", "UnsubscribeTokenReceived 1",
                                                     "UnsubscribeTokenReceived 99"}));
    const std::vector<PushCall> calls = Push::Calls();
    // Index 0 is the subscription made by the test and index 2 the delivery, so the record keeps
    // the thread on which each step really ran.
    EXPECT_EQ(calls[0].thread, VendorThread::Main);
    EXPECT_EQ(calls[2].thread, VendorThread::Worker);
    EXPECT_EQ(Push::TokenHandlers(), 0);
    // Looks through every entry whatever its level, because the token could slip into a plain
    // message as easily as into a warning.
    for (const LogEntry& entry : log.Entries())
        EXPECT_EQ(entry.text.find("fcm-token-123"), std::string::npos) << entry.text;
}

TEST_F(PushTest, AnUnsubscribedHandlerHearsNothingAndAThrowingOneDoesNotStopTheOthers) {
    std::vector<std::string> heard;
    const int first =
        Push::SubscribeMessageReceived([&](const PushMessageReceivedEvent&) { heard.push_back("1"); });
    // Stands between the removed handler and the last one, so "3" can only be heard if delivery
    // goes on after the exception.
    Push::SubscribeMessageReceived(
        [&](const PushMessageReceivedEvent&) { throw std::runtime_error("bad handler"); });
    Push::SubscribeMessageReceived([&](const PushMessageReceivedEvent&) { heard.push_back("3"); });
    Push::UnsubscribeMessageReceived(first);
    Push::RaiseMessageReceived({PushMessage{}});
    Engine::Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"3"}));
    EXPECT_EQ(log.Count(LogLevel::Exception, "bad handler"), 1);
}

TEST_F(PushTest, EmptyHandlersAreRefusedAndAResetDropsHandlersAndUndeliveredEvents) {
    // An empty function gets 0 instead of an id, and real ids start at 1, so a caller can tell
    // refusal from success.
    EXPECT_EQ(Push::SubscribeTokenReceived({}), 0);
    EXPECT_EQ(Push::SubscribeMessageReceived({}), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Push: an empty"), 2);

    int heard = 0;
    Push::SubscribeTokenReceived([&](const PushTokenReceivedEvent&) { ++heard; });
    // Still undelivered when the engine stops; it must not survive into the next start.
    Push::RaiseTokenReceived({"t"});
    Engine::Shutdown();
    Engine::Init({});  // a new start forgets the old handlers, as a reset does
    EXPECT_EQ(Push::TokenHandlers(), 0);
    EXPECT_TRUE(Push::Calls().empty());
    // Raised after the restart to give a surviving handler something to hear. Zero at the end
    // rules out both the old event and the old handler.
    Push::RaiseTokenReceived({"t"});
    Engine::Frame();
    EXPECT_EQ(heard, 0);
}

TEST_F(PushTest, EventsRaisedOnAnotherThreadAreDeliveredAtTheNextFrame) {
    // Atomic because the handler counts on the worker while the test reads on the main thread.
    std::atomic<int> heard{0};
    Push::SubscribeTokenReceived([&](const PushTokenReceivedEvent&) { ++heard; });
    std::thread other([] { Push::RaiseTokenReceived({"t"}); });
    // Joined before the frame, so the event is certain to be waiting when the frame starts.
    other.join();
    Engine::Frame();
    EXPECT_EQ(heard.load(), 1);
    EXPECT_EQ(Push::Calls()[1].thread, VendorThread::Other);
}

}  // namespace
