// The singleton bases: find-or-create, duplicates, takeover by enabling, and access in a dying world.
#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/singletons/Singleton.h"
#include "core/singletons/SingletonBehaviour.h"
#include "core/singletons/SingletonMono.h"
#include "platform/engine/Build.h"
#include "tests/support/EngineTest.h"

namespace {

// The hooks write here in the order they run. A full comparison therefore also catches hooks that
// ran twice, too early or on the wrong copy. It is global and has to be emptied before each
// scenario.
std::vector<std::string> g_journal;

/// Records its hooks as "<object>.<hook>"; the set-up also records whether it saw itself as the instance.
class ManagerProbe : public SingletonBehaviour<ManagerProbe> {
    // The name given here reappears in the tests as the name of the object built on demand and at
    // the start of the error text, so changing it changes those expectations.
    ORCHARD_TYPE(ManagerProbe, "Tests.Core.ManagerProbe")
public:
    void OnEnable() override { g_journal.push_back(name() + ".OnEnable"); }
    void Start() override { g_journal.push_back(name() + ".Start"); }
    void Update() override { g_journal.push_back(name() + ".Update"); }

protected:
    // Asks for the instance from inside its own set-up, the moment when a half-made singleton
    // could miss itself and start building another. "SetUp(self)" means that the access found this
    // very component.
    void OnAwakeInstance() override {
        g_journal.push_back(name() + (Instance() == this ? ".SetUp(self)" : ".SetUp(other)"));
    }
};

// A second component without behaviour. It lets a test see whether removing a duplicate manager
// took the whole object or the manager alone.
class Sidekick : public MonoBehaviour {};

/// Asks for the manager from its destroy hook, as a dying scene's objects do.
class LateCaller : public MonoBehaviour {
public:
    // Static because the caller is destroyed by the time the test reads the results. The count
    // tells a hook that got null from a hook that did not run.
    static inline int calls = 0;
    static inline ManagerProbe* got = nullptr;
    // Makes the access at the worst moment, while the objects around it are being torn down.
    void OnDestroy() override {
        ++calls;
        got = ManagerProbe::Instance();
    }
};

// Resets the journal and the LateCaller results, which are static and would otherwise carry over
// from test to test.
class SingletonBehaviourTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_journal.clear();
        LateCaller::calls = 0;
        LateCaller::got = nullptr;
    }
    // Adds the Sidekick first, so it is already on the object when the manager's creation hooks
    // run and may decide to remove the manager.
    static ManagerProbe* Place(const std::string& objectName) {
        GameObject* go = GameObject::Create(objectName);
        go->AddComponent<Sidekick>();
        return go->AddComponent<ManagerProbe>();
    }
};

}  // namespace

// The path without a copy in the world: the search fails, an error is logged, and an object named
// after the type is built. The instance must be known before OnAwakeInstance runs, or the hook
// would not see itself.
TEST_F(SingletonBehaviourTest, FirstAccessWithoutCopyLogsAndBuildsNamedObjectWhoseHookSeesItself) {
    // Has to come before the first Instance() call, which would create the manager and make both
    // checks meaningless.
    EXPECT_FALSE(ManagerProbe::IsInstanceValid());
    EXPECT_EQ(GameObject::Find("Tests.Core.ManagerProbe"), nullptr) << "IsInstanceValid never creates";

    ManagerProbe* m = ManagerProbe::Instance();
    ASSERT_NE(m, nullptr);
    // The expected text is the type name with "is nothing" attached directly, without a space.
    EXPECT_EQ(log.Lines(LogLevel::Error), (std::vector<std::string>{"Tests.Core.ManagerProbeis nothing"}));
    EXPECT_EQ(m->gameObject()->name(), "Tests.Core.ManagerProbe");
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Tests.Core.ManagerProbe.SetUp(self)",
                                                   "Tests.Core.ManagerProbe.OnEnable"}));
    EXPECT_TRUE(ManagerProbe::IsInstanceValid());
    EXPECT_EQ(ManagerProbe::Instance(), m);
    // The error is logged when a search comes up empty, so a count still at 1 after two more
    // accesses shows that they were served by the existing instance.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a live instance is returned without searching again";
}

// Nobody has asked for the manager before it is placed, so the first access is the one inside its
// own set-up hook. The search must find the component already, with no error and no second object.
TEST_F(SingletonBehaviourTest, SearchFindsTheComponentInsideItsOwnCreationHook) {
    ManagerProbe* placed = Place("Placed");
    EXPECT_EQ(g_journal, (std::vector<std::string>{"Placed.SetUp(self)", "Placed.OnEnable"}));
    EXPECT_EQ(ManagerProbe::Instance(), placed);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Access while a scene is under construction cannot wait for the end of the build, because the
// caller uses the manager straight away. Set-up and OnEnable must have run by the time Instance()
// returns.
TEST_F(SingletonBehaviourTest, CreationInsideABuildScopeStillRunsTheHookAtOnce) {
    {
        // Lives in an inner block so that its destructor runs before the last check, which looks
        // for hooks repeated at the end of the build.
        BuildScope scene;
        ManagerProbe* m = ManagerProbe::Instance();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(g_journal, (std::vector<std::string>{"Tests.Core.ManagerProbe.SetUp(self)",
                                                       "Tests.Core.ManagerProbe.OnEnable"}));
    }
    EXPECT_EQ(g_journal.size(), 2u) << "the end of the build does not run the hooks a second time";
}

// Two active copies, whether added one by one or built together in a scene: the first one in creation
// order is the instance; the other loses its component only, and none of its set-up or hooks run.
TEST_F(SingletonBehaviourTest, DuplicateLosesItsComponentOnlyAndRunsNoSetUp) {
    for (bool inScene : {false, true}) {
        SCOPED_TRACE(inScene ? "built in a scene" : "added one by one");
        // Starts each pass with a fresh world, so that the objects named "First" and "Second" and
        // the instance of the previous pass are gone.
        Engine::Init({});
        g_journal.clear();
        if (inScene) {
            // The scene's body runs during LoadSceneNow, so both copies are placed within one
            // build. In the other branch the first copy is complete before the second exists.
            SceneManager::RegisterScene("Two copies", [] {
                Place("First");
                Place("Second");
            });
            SceneManager::LoadSceneNow("Two copies");
        } else {
            Place("First");
            Place("Second");
        }
        GameObject* first = GameObject::Find("First");
        GameObject* second = GameObject::Find("Second");
        ASSERT_TRUE(first && second);
        EXPECT_EQ(ManagerProbe::Instance(), first->GetComponent<ManagerProbe>());
        // Two frames give the duplicate every chance to act. The survivor shows Start once and
        // Update twice, and no line at all begins with "Second".
        Engine::Frame();
        Engine::Frame();
        // The object is checked before its components are read. The pointer alone proves nothing,
        // since it was taken before the frames ran.
        ASSERT_EQ(GameObject::Find("Second"), second) << "the duplicate's object stays";
        EXPECT_EQ(second->GetComponent<ManagerProbe>(), nullptr);
        EXPECT_NE(second->GetComponent<Sidekick>(), nullptr) << "and so do its other components";
        EXPECT_EQ(g_journal, (std::vector<std::string>{"First.SetUp(self)", "First.OnEnable", "First.Start",
                                                       "First.Update", "First.Update"}));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// A search passes over a manager on an inactive object, so a new one is built beside it. When the
// hidden copy wakes, it finds the place taken and loses its component.
TEST_F(SingletonBehaviourTest, InactiveCopyIsInvisibleAndIsRemovedWhenItWakesLater) {
    GameObject* hidden = GameObject::Create("Hidden");
    // Switched off before the component is added, so the hidden copy's set-up has not run when the
    // manager is first asked for.
    hidden->SetActive(false);
    hidden->AddComponent<ManagerProbe>();

    ManagerProbe* m = ManagerProbe::Instance();
    EXPECT_EQ(log.Lines(LogLevel::Error), (std::vector<std::string>{"Tests.Core.ManagerProbeis nothing"}));
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->gameObject(), hidden);

    hidden->SetActive(true);
    // The frame carries out the removal and also gives the built manager its Start and Update. The
    // hidden copy leaves no line in the journal.
    Engine::Frame();
    EXPECT_EQ(hidden->GetComponent<ManagerProbe>(), nullptr);
    EXPECT_EQ(ManagerProbe::Instance(), m);
    EXPECT_EQ(g_journal, (std::vector<std::string>{
                             "Tests.Core.ManagerProbe.SetUp(self)", "Tests.Core.ManagerProbe.OnEnable",
                             "Tests.Core.ManagerProbe.Start", "Tests.Core.ManagerProbe.Update"}));
}

// Between Destroy and the flush the instance still counts as valid; afterwards it reads as none
// without anyone resetting it. The next access follows the same path as a first one, with the
// error and an object named after the type.
TEST_F(SingletonBehaviourTest, DestroyedInstanceReadsAsNoneAndTheNextAccessRebuildsIt) {
    ManagerProbe* placed = Place("Placed");
    Object::Destroy(placed->gameObject());
    EXPECT_TRUE(ManagerProbe::IsInstanceValid()) << "destroy is deferred to the end of the frame";
    Engine::FlushDestroys();
    EXPECT_FALSE(ManagerProbe::IsInstanceValid());

    ManagerProbe* rebuilt = ManagerProbe::Instance();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->gameObject()->name(), "Tests.Core.ManagerProbe");
    // The placed copy was found without an error, so the single entry belongs to the rebuild.
    EXPECT_EQ(log.Count(LogLevel::Error, "Tests.Core.ManagerProbeis nothing"), 1);
}

// A scene's objects asking for a manager that went before them, while the scene unloads or the
// application quits: they get none, with the log, and no fresh manager is built.
TEST_F(SingletonBehaviourTest, AccessWhileUnloadingOrQuittingReturnsNoneAndBuildsNothing) {
    for (bool quitting : {false, true}) {
        SCOPED_TRACE(quitting ? "quitting" : "unloading a scene");
        Engine::Init({});
        g_journal.clear();
        log.Clear();
        LateCaller::calls = 0;
        LateCaller::got = nullptr;
        SceneManager::RegisterScene("Level", [] {
            // The manager is created before the caller, and by the time the caller's destroy hook
            // runs the manager is already gone.
            Place("Manager");
            GameObject::Create("Caller")->AddComponent<LateCaller>();
        });
        SceneManager::RegisterScene("Empty", [] {});
        SceneManager::LoadSceneNow("Level");
        // Loading the level recorded the manager's set-up and OnEnable. They are dropped here so
        // that any line found later would mean a manager built during the teardown.
        g_journal.clear();

        if (quitting)
            Engine::Shutdown();
        else
            SceneManager::LoadSceneNow("Empty");

        // Must be checked along with the null result: got starts as null, so null alone would also
        // fit a hook that did not run.
        EXPECT_EQ(LateCaller::calls, 1);
        EXPECT_EQ(LateCaller::got, nullptr);
        EXPECT_EQ(log.Lines(LogLevel::Error),
                  (std::vector<std::string>{"Tests.Core.ManagerProbeis nothing"}));
        EXPECT_TRUE(g_journal.empty()) << "no manager was built";
        if (!quitting) {
            // Looks by name first, because the access on the next line builds the object again.
            // This part is for the unloading case, where the engine keeps running.
            EXPECT_EQ(GameObject::Find("Tests.Core.ManagerProbe"), nullptr);
            EXPECT_NE(ManagerProbe::Instance(), nullptr) << "once the load is over, access builds again";
        }
    }
}

namespace {

// Opens the two static references of the base to the tests. Through get() they read as null once
// the component behind them is destroyed.
class MonoProbe : public SingletonMono<MonoProbe> {
    ORCHARD_TYPE(MonoProbe, "Tests.Core.MonoProbe")
public:
    static MonoProbe* Previous() { return instancePrevious.get(); }
    static MonoProbe* Current() { return instance.get(); }
};

// One scenario and its result: the steps are run in order, and the two letters name the copies
// expected as current and previous at the end.
struct TakeoverCase {
    const char* steps;  // copies A, B, C: "A+" adds copy A, "A-" disables it, "A^" enables it, "Ax" destroys
                        // it for good
    char instance;      // expected current copy ('-' for none)
    char previous;
};

/// "AAdd_BAdd_BOff" for "A+ B+ B-".
std::string TakeoverName(const TakeoverCase& c) {
    std::string name;
    for (const char* s = c.steps; *s; ++s) {
        switch (*s) {
            case ' ': name += '_'; break;
            case '+': name += "Add"; break;
            case '-': name += "Off"; break;
            case '^': name += "On"; break;
            case 'x': name += "Gone"; break;
            default: name += *s;
        }
    }
    return name;
}

// GoogleTest finds this function by its argument type and uses it in failure messages, which would
// otherwise show the raw bytes of the struct.
void PrintTo(const TakeoverCase& c, std::ostream* os) {
    *os << '"' << c.steps << "\" instance " << c.instance << " previous " << c.previous;
}

class SingletonMonoTest : public EngineTest, public ::testing::WithParamInterface<TakeoverCase> {};

}  // namespace

// Plays the steps of one case and then reads the two references. Enabling a copy makes it current
// and the former current one previous; disabling or destroying the current copy hands back to the
// previous one, if it still exists.
TEST_P(SingletonMonoTest, InstanceFollowsEnablingAndOnlyTheInstanceHandsBack) {
    const TakeoverCase& c = GetParam();
    MonoProbe* copies[3] = {nullptr, nullptr, nullptr};
    std::istringstream steps(c.steps);
    std::string step;
    while (steps >> step) {
        // A step is a copy letter and a sign. The letter becomes an index, "B+" giving 1, and the
        // range check keeps a mistyped case from reaching outside the array.
        ASSERT_EQ(step.size(), 2u);
        int i = step[0] - 'A';
        ASSERT_TRUE(i >= 0 && i < 3);
        switch (step[1]) {
            case '+':
                copies[i] = GameObject::Create(std::string(1, step[0]))->AddComponent<MonoProbe>();
                break;
            case '-':
                copies[i]->SetEnabled(false);
                break;
            case '^':
                copies[i]->SetEnabled(true);
                break;
            case 'x':
                // Removes the component, not its object, and flushes so that the next step meets
                // it really gone. The array entry is cleared because it would dangle.
                Object::Destroy(copies[i]);
                Engine::FlushDestroys();
                copies[i] = nullptr;
                break;
            default:
                FAIL() << "unknown step " << step;
        }
    }
    // The copies sit on objects named by one letter, so the first character identifies them, and
    // '-' matches the sign for none in the table.
    auto nameOf = [](MonoProbe* p) { return p ? p->gameObject()->name()[0] : '-'; };
    EXPECT_EQ(nameOf(MonoProbe::Current()), c.instance);
    EXPECT_EQ(nameOf(MonoProbe::Previous()), c.previous);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// In "A+ B+ A- A^", B is current with A previous; switching A off changes nothing, and switching
// it on swaps them, giving A and B. Handing back leaves the previous reference as it was, so "A+
// B+ B-" ends with A in both places.
INSTANTIATE_TEST_SUITE_P(Takeover, SingletonMonoTest,
                         ::testing::Values(TakeoverCase{"A+", 'A', '-'},     // the first copy adopts itself
                                           TakeoverCase{"A+ B+", 'B', 'A'},  // a newer copy takes over
                                           TakeoverCase{"A+ B+ B-", 'A', 'A'},  // and hands back
                                           TakeoverCase{"A+ B+ Bx", 'A', 'A'},  // destroying it hands back
                                           TakeoverCase{"A+ B+ A-", 'B', 'A'},  // not the instance: no change
                                           TakeoverCase{"A+ B+ C+ A-", 'C', 'B'},    // nor from an older copy
                                           TakeoverCase{"A+ B+ A- A^", 'A', 'B'},    // re-enabled: takes over
                                           TakeoverCase{"A+ A-", 'A', '-'},          // nobody to hand back to
                                           TakeoverCase{"A+ B+ B- B^", 'B', 'A'},    // takes over again
                                           TakeoverCase{"A+ B+ Ax B-", 'B', '-'}),  // the previous is gone
                         [](const ::testing::TestParamInfo<TakeoverCase>& info) {
                             return TakeoverName(info.param);
                         });

namespace {

// A class without any engine base. The counter is atomic because its constructor may be reached
// from several threads at once, and a plain int would then be a data race of its own.
struct PlainService {
    static inline std::atomic<int> constructed{0};
    PlainService() { ++constructed; }
    int value = 7;
};

}  // namespace

// Eight threads ask for the instance at about the same time. All must get the same address, and
// the constructor must have run once for the whole process.
TEST(Singleton, PlainClassIsMadeOnceOnFirstUseEvenWhenThreadsRace) {
    using Loomkit::Assistants::DesignPattern::Singleton;
    // Made on first use and never again (the count stays 1 when the suite is repeated in one process).
    EXPECT_LE(PlainService::constructed.load(), 1);
    // Sized before the threads start and not resized afterwards, so each thread can write its own
    // element without a lock.
    std::vector<PlainService*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &Singleton<PlainService>::Instance(); });
    // Joining makes the threads' writes visible here, so the vector may be read without further
    // synchronization.
    for (auto& t : threads)
        t.join();
    for (PlainService* p : seen)
        EXPECT_EQ(p, &Singleton<PlainService>::Instance());
    EXPECT_EQ(PlainService::constructed.load(), 1);
    EXPECT_EQ(Singleton<PlainService>::Instance().value, 7);
}
