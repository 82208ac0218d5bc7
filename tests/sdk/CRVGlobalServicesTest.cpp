// The SDK's host object: one persistent host found or made on first use, duplicates removing themselves,
// and the routines it runs for the SDK.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Find.h"
#include "sdk/ads/CRVAdsManager.h"
#include "sdk/facade/CRVGlobalServices.h"
#include "sdk/facade/CRVSingleton.h"
#include "tests/support/EngineTest.h"

namespace {

using Corvane::CRVAdsManager;
using Corvane::CRVGlobalServices;
using Corvane::CRVSingleton;

// Adds a second scene to load and drops the advertisement coordinator after each test, since a
// pause can create one. The log capture it uses comes from EngineTest.
class CRVGlobalServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scene has an object of its own, so loading it is a real change of scene that a host
        // without persistence would have to survive.
        SceneManager::RegisterScene("Other", [] { GameObject::Create("Other scene's object"); });
    }
    void TearDown() override {
        CRVAdsManager::ResetInstance();
        EngineTest::TearDown();
    }
    // Counts the hosts themselves. Instance() would give one pointer even with a duplicate beside
    // it, so tests on duplicates need this number too.
    static int Hosts() { return static_cast<int>(FindObjectsOfType<CRVGlobalServices>(true).size()); }
};

/// Waits `seconds` of real time, then appends `mark`.
Routine MarkAfter(std::vector<std::string>& marks, float seconds, std::string mark) {
    // This is a coroutine, so its parameters live in its frame: mark is taken by value and
    // survives the caller's temporary, while marks stays a reference and must outlive the routine.
    co_await WaitRealSeconds(seconds);
    marks.push_back(mark);
}

TEST_F(CRVGlobalServicesTest, InstanceMakesOnePersistentHostThatOutlivesSceneLoads) {
    CRVGlobalServices* host = CRVGlobalServices::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject()->name(), "CRVGlobalServices");
    EXPECT_TRUE(host->gameObject()->IsPersistent());
    EXPECT_EQ(CRVGlobalServices::Instance(), host);

    // The frame after the load gives anything the change of scene left pending a chance to happen
    // before the host is checked.
    SceneManager::LoadSceneNow("Other");
    Engine::Frame();
    EXPECT_EQ(CRVGlobalServices::Instance(), host);
    EXPECT_EQ(Hosts(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CRVGlobalServicesTest, AHostAlreadyInTheSceneIsFoundAndKeptInsteadOfANewOne) {
    // The object carries another name than the one Instance() gives its own, so the host has to be
    // found by its component and not by name.
    GameObject* placed = GameObject::Create("Placed host");
    CRVGlobalServices* host = placed->AddComponent<CRVGlobalServices>();
    EXPECT_EQ(CRVGlobalServices::Instance(), host);
    // A host that was found is made persistent just like one that was created; otherwise it would
    // go with its scene.
    EXPECT_TRUE(placed->IsPersistent());
    EXPECT_EQ(Hosts(), 1);
}

TEST_F(CRVGlobalServicesTest, ASecondHostDestroysItsOwnObjectAndTheFirstStays) {
    CRVGlobalServices* host = CRVGlobalServices::Instance();
    GameObject* second = GameObject::Create("Second host");
    // A Ref turns false once its object is destroyed, whereas the raw pointer would be left
    // dangling and could not be tested.
    Ref<GameObject> secondRef = second;
    second->AddComponent<CRVGlobalServices>();
    Engine::Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(CRVGlobalServices::Instance(), host);
    EXPECT_EQ(Hosts(), 1);
}

TEST_F(CRVGlobalServicesTest, DestroyInstanceRemovesOnlyTheLiveHostAndTheNextInstanceMakesAFreshOne) {
    // The raw host pointer must not be used after the frame below; the Ref to its object is what
    // can still be asked. The new host is not compared with the old pointer, because an allocator
    // may give out the same address again.
    CRVGlobalServices* host = CRVGlobalServices::Instance();
    Ref<GameObject> hostObject = host->gameObject();
    host->DestroyInstance();
    Engine::Frame();
    EXPECT_FALSE(hostObject);

    CRVGlobalServices* fresh = CRVGlobalServices::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject()->IsPersistent());
    EXPECT_EQ(Hosts(), 1);

    // A component that is not the live host (here one on an inactive object) leaves everything alone.
    GameObject* idle = GameObject::Create("Idle");
    // Deactivated before the component is added: on an active object a second host would destroy
    // its own object, as the test above shows, and there would be nothing left to call
    // DestroyInstance on.
    idle->SetActive(false);
    CRVGlobalServices* notHost = idle->AddComponent<CRVGlobalServices>();
    notHost->DestroyInstance();
    Engine::Frame();
    EXPECT_EQ(CRVGlobalServices::Instance(), fresh);
    EXPECT_NE(GameObject::Find("CRVGlobalServices"), nullptr);
}

TEST_F(CRVGlobalServicesTest, RoutinesRunOnTheHostAndStopOneAtATimeOrAllTogether) {
    CRVGlobalServices* host = CRVGlobalServices::Instance();
    std::vector<std::string> marks;
    // An empty routine is refused with an empty handle instead of being started.
    EXPECT_FALSE(host->RunRoutine(Routine()));
    RoutineHandle first = host->RunRoutine(MarkAfter(marks, 0.5f, "first"));
    // It has the same delay as "first", so if stopping it failed its mark would be due at the same
    // time and spoil the comparison below.
    RoutineHandle second = host->RunRoutine(MarkAfter(marks, 0.5f, "second"));
    RoutineHandle third = host->RunRoutine(MarkAfter(marks, 1.0f, "third"));
    EXPECT_TRUE(first);
    host->StopRoutine(second);
    host->StopRoutine(RoutineHandle());  // an empty handle is ignored
    EXPECT_FALSE(second);
    ASSERT_TRUE(RunUntil([&] { return !marks.empty(); }, 60));
    EXPECT_EQ(marks, std::vector<std::string>{"first"});
    // A handle also turns false when its routine ends by itself, not just when it is stopped.
    EXPECT_FALSE(first);

    host->RunRoutine(MarkAfter(marks, 0.2f, "fourth"));
    host->StopAllRoutinesRunning();
    EXPECT_FALSE(third);
    EXPECT_EQ(host->RunningRoutineCount(), 0);
    // "fourth" needed 0.2 seconds, less than the 0.5 that "first" completed within 60 frames, so
    // 90 frames would show its mark if it were still running.
    Engine::Frames(90);
    EXPECT_EQ(marks, std::vector<std::string>{"first"});
}

TEST_F(CRVGlobalServicesTest, TheCallbackRunsOnceTheRoutineHasEndedAndNotWhenItIsStoppedOrMissing) {
    CRVGlobalServices* host = CRVGlobalServices::Instance();
    std::vector<std::string> marks;
    host->RunRoutineWithCallback(MarkAfter(marks, 0.5f, "routine"), [&] { marks.push_back("callback"); });
    // Twenty frames are too few for the 0.5 second wait, so neither mark may be there yet; a
    // callback run at the start would be caught here.
    Engine::Frames(20);
    EXPECT_TRUE(marks.empty());
    ASSERT_TRUE(RunUntil([&] { return marks.size() == 2; }, 30));
    EXPECT_EQ(marks, (std::vector<std::string>{"routine", "callback"}));

    // Without a callback the routine still runs; stopped through its handle, neither part goes on.
    marks.clear();
    host->RunRoutineWithCallback(MarkAfter(marks, 0.1f, "alone"), nullptr);
    RoutineHandle stopped =
        host->RunRoutineWithCallback(MarkAfter(marks, 0.1f, "stopped"), [&] { marks.push_back("late"); });
    host->StopRoutine(stopped);
    // With no routine to wait for, the handle is empty and the callback is dropped, not run at
    // once.
    EXPECT_FALSE(host->RunRoutineWithCallback(Routine(), [&] { marks.push_back("missing"); }));
    Engine::Frames(30);
    EXPECT_EQ(marks, std::vector<std::string>{"alone"});
}

TEST_F(CRVGlobalServicesTest, AThrowingCallbackIsLoggedAndTheHostKeepsRunning) {
    CRVGlobalServices* host = CRVGlobalServices::Instance();
    std::vector<std::string> marks;
    host->RunRoutineWithCallback(MarkAfter(marks, 0.1f, "routine"),
                                 [] { throw std::runtime_error("callback failed"); });
    // Its delay is longer than that of the throwing one (0.3 against 0.1 seconds), so its mark can
    // only come if the host goes on running routines after the exception.
    host->RunRoutine(MarkAfter(marks, 0.3f, "after"));
    ASSERT_TRUE(RunUntil([&] { return marks.size() == 2; }, 60));
    EXPECT_EQ(log.Count(LogLevel::Exception, "callback failed"), 1);
    EXPECT_EQ(CRVGlobalServices::Instance(), host);
}

TEST_F(CRVGlobalServicesTest, APauseReachesTheCoordinatorFetchedOnFirstUse) {
    // The host has to exist first, as it is what passes the pause on. The reset that follows then
    // makes sure that the coordinator is created by the pause and by nothing earlier.
    CRVGlobalServices::Instance();
    CRVAdsManager::ResetInstance();
    ASSERT_FALSE(CRVSingleton<CRVAdsManager>::IsInitialized());
    Application::SendPause(true);
    EXPECT_TRUE(CRVSingleton<CRVAdsManager>::IsInitialized());
    // Holding this pointer keeps the first coordinator alive, so the comparison after the resume
    // cannot be fooled by a new one at the same address.
    const std::shared_ptr<CRVAdsManager> coordinator = CRVAdsManager::SharedInstance();
    Application::SendPause(false);
    EXPECT_EQ(CRVAdsManager::SharedInstance(), coordinator);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
}

/// Asks for the host when its scene goes away.
class LateHostCaller : public MonoBehaviour {
    ORCHARD_TYPE(LateHostCaller, "Tests.Sdk.LateHostCaller")

public:
    // Static, because the component is already destroyed when the test reads the results. Both
    // values must be set again before each round.
    static inline int calls = 0;
    // Starts as true so that the expected false has to come from OnDestroy having run.
    static inline bool gotHost = true;
    void OnDestroy() override {
        ++calls;
        gotHost = CRVGlobalServices::Instance() != nullptr;
    }
};

TEST_F(CRVGlobalServicesTest, NoHostIsMadeWhileTheAppQuitsOrASceneUnloads) {
    for (bool quitting : {false, true}) {
        SCOPED_TRACE(quitting ? "quitting" : "unloading a scene");
        // Each round gets a newly initialised engine. Quitting comes second, since it shuts the
        // engine down and the other round still needs one for its last checks.
        Engine::Init({});
        log.Clear();
        LateHostCaller::calls = 0;
        LateHostCaller::gotHost = true;
        SceneManager::RegisterScene("Level",
                                    [] { GameObject::Create("Caller")->AddComponent<LateHostCaller>(); });
        SceneManager::RegisterScene("Empty", [] {});
        SceneManager::LoadSceneNow("Level");

        if (quitting)
            Engine::Shutdown();
        else
            SceneManager::LoadSceneNow("Empty");

        // Without this count the test could pass with OnDestroy not called at all.
        EXPECT_EQ(LateHostCaller::calls, 1);
        EXPECT_FALSE(LateHostCaller::gotHost);
        EXPECT_EQ(
            log.Lines(LogLevel::Error),
            std::vector<std::string>{"Corvane | [GlobalServices] - Không thể tạo CRVGlobalServices: ứng dụng "
                                     "đang thoát hoặc scene đang đóng!"});
        if (!quitting) {
            // These checks need a running engine, so they belong to the unloading round. They show
            // that the refusal lasts only as long as the unloading and leaves no half-made host
            // behind.
            EXPECT_EQ(GameObject::Find("CRVGlobalServices"), nullptr);
            EXPECT_NE(CRVGlobalServices::Instance(), nullptr)
                << "once the load is over, a host is made again";
        }
    }
}

}  // namespace
