// The app-services bootstrap: the dependency check's outcomes (each status), a second Init while the check
// runs, a reset under a running check, and the push events it hands to the holder: on the main thread,
// once per event even after a reset and a new initialisation, never a record made up for a missing token.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/MainThread.h"
#include "sdk/platform/CRVFirebaseManager.h"
#include "tests/sdk/platform/PlatformFixture.h"

namespace {

using Corvane::CRVFirebaseManager;
using Corvane::CRVManager;
using Corvane::CRVMessageReceivedEventArgs;
using Corvane::CRVTokenReceivedEventArgs;

constexpr const char* kTag = "Corvane | [FirebaseManager] - ";

class FirebaseManagerTest : public PlatformTest {
protected:
    /// Starts the manager, recording the completion and then the initialisation event into `calls`.
    void Start(const std::shared_ptr<CRVFirebaseManager>& manager, const std::string& name = "init") {
        manager->OnFirebaseInitializationEvent([this](bool inited) { calls.push_back("event(" + Flag(inited) + ")"); });
        manager->Init([this, name](bool ok, const std::optional<std::string>& error) {
            calls.push_back(name + "(" + Flag(ok) + "," + Text(error) + ")");
        });
    }
    /// The manager's own lines of one level.
    std::vector<std::string> ManagerLines(LogLevel level) const {
        std::vector<std::string> lines;
        for (const std::string& line : log.Lines(level))
            if (line.rfind(kTag, 0) == 0) lines.push_back(line.substr(std::string(kTag).size()));
        return lines;
    }
    std::vector<std::string> calls;
};

TEST_F(FirebaseManagerTest, ASecondInitWhileTheCheckRunsAnswersBusyAtOnceAndTheFirstEndsNormally) {
    std::shared_ptr<CRVFirebaseManager> manager = CRVFirebaseManager::SharedInstance();
    Start(manager, "first");
    manager->Init([this](bool ok, const std::optional<std::string>& error) {
        calls.push_back("second(" + Flag(ok) + "," + Text(error) + ")");
    });
    EXPECT_EQ(calls, std::vector<std::string>{"second(false,\"Đang khởi tạo, vui lòng đợi\")"});
    EXPECT_EQ(ManagerLines(LogLevel::Warning),
              std::vector<std::string>{"Đang khởi tạo: Vui lòng đợi quá trình hiện tại hoàn tất!"});
    EXPECT_TRUE(manager->IsIniting());
    ASSERT_TRUE(RunUntil([&] { return manager->IsInited(); }, 120));
    EXPECT_EQ(calls, (std::vector<std::string>{"second(false,\"Đang khởi tạo, vui lòng đợi\")", "first(true,none)",
                                               "event(true)"}));
    EXPECT_EQ(PlatformServices::Checks(), 1);

    // Initialised: a third Init only warns and succeeds at once, without a new check.
    calls.clear();
    manager->Init([this](bool ok, const std::optional<std::string>& error) {
        calls.push_back("third(" + Flag(ok) + "," + Text(error) + ")");
    });
    EXPECT_EQ(calls, std::vector<std::string>{"third(true,none)"});
    EXPECT_EQ(log.Count(LogLevel::Warning, "[FirebaseManager] - Đã khởi tạo trước đó: Không thực hiện lại!"), 1);
    EXPECT_EQ(PlatformServices::Checks(), 1);
}

struct StatusCase {
    DependencyStatus status;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << PlatformServices::StatusName(c.status);
}

class FirebaseDependencyTest : public FirebaseManagerTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(FirebaseDependencyTest, TheCheckDecidesTheStartAndTheEventComesLastWithTheFlag) {
    const DependencyStatus status = GetParam().status;
    PlatformServices::SetScript({status, 0.1});
    std::shared_ptr<CRVFirebaseManager> manager = CRVFirebaseManager::SharedInstance();
    Start(manager);
    ASSERT_TRUE(RunUntil([&] { return !manager->IsIniting(); }, 120));
    const std::string name = PlatformServices::StatusName(status);
    if (status == DependencyStatus::Available) {
        EXPECT_EQ(calls, (std::vector<std::string>{"init(true,none)", "event(true)"}));
        EXPECT_EQ(ManagerLines(LogLevel::Info),
                  (std::vector<std::string>{"Kích hoạt Analytics: Đã bật thu thập dữ liệu Analytics",
                                            "Kích hoạt Crashlytics: Đã bật báo cáo lỗi nghiêm trọng",
                                            "Đăng ký Messaging: Đã đăng ký nhận thông báo Notification",
                                            "Khởi tạo thành công: Firebase đã sẵn sàng"}));
        EXPECT_TRUE(manager->IsInited());
        EXPECT_NE(manager->firebaseApp, nullptr);
        EXPECT_TRUE(Analytics::CollectionEnabled());
        EXPECT_TRUE(CrashReporting::ReportUncaughtExceptionsAsFatal());
        EXPECT_EQ(Push::TokenHandlers(), 1);
        EXPECT_EQ(Push::MessageHandlers(), 1);
    } else {
        const std::string reason = "Không thể khởi tạo Firebase, trạng thái: " + name;
        EXPECT_EQ(calls, (std::vector<std::string>{"init(false,\"" + reason + "\")", "event(false)"}));
        EXPECT_EQ(ManagerLines(LogLevel::Error), std::vector<std::string>{"Khởi tạo thất bại: " + reason});
        EXPECT_TRUE(ManagerLines(LogLevel::Info).empty());
        EXPECT_FALSE(manager->IsInited());
        EXPECT_EQ(manager->firebaseApp, nullptr);
        EXPECT_FALSE(Analytics::CollectionEnabled());
        EXPECT_FALSE(CrashReporting::ReportUncaughtExceptionsAsFatal());
        EXPECT_EQ(Push::TokenHandlers(), 0);

        // A failed manager starts again with a later Init.
        PlatformServices::SetScript({DependencyStatus::Available, 0.1});
        calls.clear();
        Start(manager, "again");
        ASSERT_TRUE(RunUntil([&] { return manager->IsInited(); }, 120));
        EXPECT_EQ(calls, (std::vector<std::string>{"again(true,none)", "event(true)"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryStatus, FirebaseDependencyTest,
    ::testing::Values(StatusCase{DependencyStatus::Available}, StatusCase{DependencyStatus::UnavailableDisabled},
                      StatusCase{DependencyStatus::UnavailableInvalid}, StatusCase{DependencyStatus::UnavailableMissing},
                      StatusCase{DependencyStatus::UnavailablePermission},
                      StatusCase{DependencyStatus::UnavailableUpdating},
                      StatusCase{DependencyStatus::UnavailableUpdaterequired},
                      StatusCase{DependencyStatus::UnavailableOther}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return PlatformServices::StatusName(info.param.status); });

TEST_F(FirebaseManagerTest, AResetWhileTheCheckRunsDropsItsAnswer) {
    std::shared_ptr<CRVFirebaseManager> manager = CRVFirebaseManager::SharedInstance();
    Start(manager);
    CRVFirebaseManager::ResetInstance();
    Engine::Frames(60);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Analytics::CollectionEnabled());
    EXPECT_EQ(Push::TokenHandlers(), 0);
    EXPECT_FALSE(CRVFirebaseManager::SharedInstance()->IsIniting());
}

/// A started app-services manager and a holder recording each push record and whether it came on the
/// main thread.
class PushDeliveryTest : public FirebaseManagerTest {
protected:
    void StartAndListen() {
        std::shared_ptr<CRVFirebaseManager> manager = CRVFirebaseManager::SharedInstance();
        manager->Init(nullptr);
        ASSERT_TRUE(RunUntil([&] { return manager->IsInited(); }, 120));
        Listen();
        log.Clear();
    }
    void Listen() {
        CRVDelegateOf().OnFCMTokenReceivedEvent([this](const CRVTokenReceivedEventArgs& args) {
            tokens.push_back(args.Token());
            onMain.push_back(MainThread::IsMainThread());
        });
        CRVDelegateOf().OnFCMMessageReceivedEvent([this](const CRVMessageReceivedEventArgs& args) {
            messageIds.push_back(args.Message().MessageId());
            onMain.push_back(MainThread::IsMainThread());
        });
    }
    static Corvane::CRVDelegate& CRVDelegateOf() { return CRVManager::SharedInstance()->sdkDelegate; }

    std::vector<std::string> tokens;
    std::vector<std::string> messageIds;
    std::vector<bool> onMain;
};

TEST_F(PushDeliveryTest, EventsReachTheHolderOnTheMainThreadThroughTheCallbackHeldWhenTheyArrive) {
    StartAndListen();
    Push::RaiseTokenReceived({std::string("push-token-1")});
    PushMessage message;
    message.messageId = "m-1";
    Push::RaiseMessageReceived({message});
    // Replaced before the frame delivers: the new callback hears it, the old one nothing.
    std::vector<std::string> replaced;
    CRVDelegateOf().OnFCMTokenReceivedEvent(
        [&replaced](const CRVTokenReceivedEventArgs& args) { replaced.push_back(args.Token()); });
    Engine::Frame();
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(replaced, std::vector<std::string>{"push-token-1"});
    EXPECT_EQ(messageIds, std::vector<std::string>{"m-1"});
    EXPECT_EQ(onMain, std::vector<bool>{true});
    // Delivered to the subscription on the push SDK's worker, handed on on the main thread.
    int workerDeliveries = 0;
    for (const PushCall& call : Push::Calls())
        if (call.text.rfind("Deliver", 0) == 0) workerDeliveries += call.thread == VendorThread::Worker ? 1 : 0;
    EXPECT_EQ(workerDeliveries, 2);
}

TEST_F(PushDeliveryTest, ATokenEventWithoutATokenIsNotPassedOnAndWarnsWithoutAnyTokenText) {
    StartAndListen();
    Push::RaiseTokenReceived({std::nullopt});
    Push::RaiseTokenReceived({std::string()});
    Engine::Frame();
    EXPECT_TRUE(tokens.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "[FirebaseManager] - "), 2);
    EXPECT_FALSE(log.Contains("UnknownToken"));
}

TEST_F(PushDeliveryTest, WithoutACallbackNothingHappensAndNothingIsLogged) {
    std::shared_ptr<CRVFirebaseManager> manager = CRVFirebaseManager::SharedInstance();
    manager->Init(nullptr);
    ASSERT_TRUE(RunUntil([&] { return manager->IsInited(); }, 120));
    log.Clear();
    Push::RaiseTokenReceived({std::nullopt});
    Push::RaiseTokenReceived({std::string("push-token-2")});
    Push::RaiseMessageReceived({std::nullopt});
    Engine::Frame();
    EXPECT_EQ(log.Entries().size(), 0u) << log.Entries().front().text;
}

TEST_F(PushDeliveryTest, AThrowingCallbackIsLoggedAndTheNextEventStillArrives) {
    StartAndListen();
    int calls = 0;
    CRVDelegateOf().OnFCMMessageReceivedEvent([&calls](const CRVMessageReceivedEventArgs&) {
        ++calls;
        throw std::runtime_error("holder failed");
    });
    Push::RaiseMessageReceived({PushMessage{}});
    Engine::Frame();
    Push::RaiseMessageReceived({PushMessage{}});
    Engine::Frame();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "holder failed"), 2);
}

TEST_F(PushDeliveryTest, AfterAResetAndANewInitialisationEachEventArrivesOnce) {
    StartAndListen();
    CRVManager::ResetInstance();
    EXPECT_EQ(Push::TokenHandlers(), 0);
    EXPECT_EQ(Push::MessageHandlers(), 0);
    // An event while no manager listens reaches nobody.
    Push::RaiseTokenReceived({std::string("push-token-lost")});
    Engine::Frame();

    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    Listen();
    sdk->InitSDK();
    ASSERT_TRUE(RunUntil([] { return CRVFirebaseManager::SharedInstance()->IsInited(); }, 120));
    EXPECT_EQ(Push::TokenHandlers(), 1);
    Push::RaiseTokenReceived({std::string("push-token-3")});
    Push::RaiseMessageReceived({PushMessage{}});
    Engine::Frame();
    EXPECT_EQ(tokens, std::vector<std::string>{"push-token-3"});
    EXPECT_EQ(messageIds, std::vector<std::string>{""});
}

}  // namespace
