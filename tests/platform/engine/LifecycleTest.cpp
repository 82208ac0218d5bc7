// The object model's lifecycle rules: hook order, liveness, deferred destroy, searches and scenes.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Build.h"
#include "platform/engine/Find.h"
#include "tests/support/EngineTest.h"

namespace {

std::vector<std::string> g_events;

class Probe : public MonoBehaviour {
    ORCHARD_TYPE(Probe, "Tests.Probe")
public:
    std::string label = "probe";
    Probe* foundInAwake = nullptr;
    void Awake() override {
        g_events.push_back(label + ".Awake");
        foundInAwake = FindObjectOfType<Probe>();
    }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void Update() override { g_events.push_back(label + ".Update"); }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
    void OnApplicationFocus(bool f) override { g_events.push_back(label + (f ? ".Focus" : ".Unfocus")); }
    void OnApplicationPause(bool p) override { g_events.push_back(label + (p ? ".Pause" : ".Resume")); }
};

class Thrower : public MonoBehaviour {
public:
    void Update() override { throw std::logic_error("update failed"); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
};

}  // namespace

TEST_F(LifecycleTest, AddComponentRunsAwakeThenEnableAtOnceAndStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    Probe* p = go->AddComponent<Probe>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
    EXPECT_EQ(p->foundInAwake, p) << "a search inside the creation hook finds the new component";
    Engine::Frame();
    Engine::Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "probe.Start",
                                                  "probe.Update", "probe.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilFirstActivation) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    Probe* p = go->AddComponent<Probe>();
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(true), p);
    go->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
}

TEST_F(LifecycleTest, SetActiveRunsHooksOnTheWholeSubtreeSynchronously) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Probe>()->label = "child";
    g_events.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(g_events, (std::vector<std::string>{"child.OnDisable"}));
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(g_events.size(), 1u) << "a child switched off itself stays off";
    child->SetActive(true);
    EXPECT_EQ(g_events.back(), "child.OnEnable");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheFrameEndAndThenReadsAsNone) {
    GameObject* go = GameObject::Create("a");
    Probe* p = go->AddComponent<Probe>();
    Ref<Probe> ref(p);
    Ref<GameObject> goRef(go);
    g_events.clear();
    Object::Destroy(go);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr) << "a component waiting for its destroy is not found";
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    Engine::Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.get(), nullptr);
    // Update ran in the frame before the destroy took effect.
    EXPECT_EQ(g_events, (std::vector<std::string>{"probe.Start", "probe.Update", "probe.OnDisable",
                                                  "probe.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("a");
    Probe* p = go->AddComponent<Probe>();
    Object::Destroy(p);
    Object::Destroy(go->transform());  // refused: the transform goes only with its object
    Engine::FlushDestroys();
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(GameObject::Find("a"), go);
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Destroying the transform component is not permitted"), 1);
}

TEST_F(LifecycleTest, SearchesFollowCreationOrderAndSkipInactive) {
    GameObject* a = GameObject::Create("a");
    Probe* pa = a->AddComponent<Probe>();
    GameObject* b = GameObject::Create("b");
    Probe* pb = b->AddComponent<Probe>();
    EXPECT_EQ(FindObjectOfType<Probe>(), pa);
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Probe>(), pb);
    EXPECT_EQ(FindObjectOfType<Probe>(true), pa);
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
}

TEST_F(LifecycleTest, TemplateFieldsAreSetBeforeHooksAndHooksRunInOrder) {
    Prefabs::Register("Pair", [](GameObject& root) {
        root.AddComponent<Probe>()->label = "first";
        GameObject* child = GameObject::Create("child", root.transform());
        child->AddComponent<Probe>()->label = "second";
    });
    GameObject* go = Prefabs::Instantiate("Pair");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Pair(Clone)");
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
    EXPECT_EQ(Prefabs::Instantiate("Missing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Missing"), 1);
}

TEST_F(LifecycleTest, ImmediateScopeInsideABuildRunsHooksAtOnce) {
    {
        BuildScope build;
        GameObject::Create("built")->AddComponent<Probe>()->label = "built";
        {
            ImmediateScope now;
            GameObject::Create("now")->AddComponent<Probe>();  // hooks run before the label could be set
        }
        EXPECT_EQ(g_events, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
    }
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "built.Awake", "built.OnEnable"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsOnly) {
    bool unloadingSeen = false;
    class Watch : public MonoBehaviour {
    public:
        bool* seen = nullptr;
        void OnDestroy() override { *seen = SceneManager::isUnloading(); }
    };
    SceneManager::RegisterScene("One", [] { GameObject::Create("from one"); });
    SceneManager::RegisterScene("Two", [] { GameObject::Create("from two"); });
    SceneManager::LoadSceneNow("One");
    GameObject* keep = GameObject::Create("keep");
    GameObject::Create("kept child", keep->transform());
    Object::DontDestroyOnLoad(keep);
    GameObject::Create("lose")->AddComponent<Watch>()->seen = &unloadingSeen;

    SceneManager::LoadScene("Two");
    EXPECT_NE(GameObject::Find("from one"), nullptr) << "a load takes effect at the end of the frame";
    Engine::Frame();
    EXPECT_EQ(SceneManager::activeSceneName(), "Two");
    EXPECT_EQ(GameObject::Find("from one"), nullptr);
    EXPECT_EQ(GameObject::Find("lose"), nullptr);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
    EXPECT_NE(GameObject::Find("kept child"), nullptr);
    EXPECT_NE(GameObject::Find("from two"), nullptr);
    EXPECT_TRUE(unloadingSeen);
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(log.Count(LogLevel::Error, "Nowhere"), 1);
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndOthersStillRun) {
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("p")->AddComponent<Probe>();
    Engine::Frame();
    EXPECT_EQ(log.Count(LogLevel::Exception, "std::logic_error: update failed"), 1);
    EXPECT_EQ(g_events.back(), "probe.Update");
}

TEST_F(LifecycleTest, LeavingAndComingBackDeliverFocusAndPauseInOrder) {
    GameObject::Create("p")->AddComponent<Probe>();
    g_events.clear();
    Application::SendToBackground();
    Application::BringToForeground();
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"probe.Unfocus", "probe.Pause", "probe.Resume", "probe.Focus"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
    Probe* p = GameObject::Create("a")->AddComponent<Probe>();
    p->SetEnabled(false);
    Engine::Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "probe.OnDisable"}));
    p->SetEnabled(true);
    Engine::Frame();
    EXPECT_EQ(g_events.back(), "probe.Update");
    EXPECT_EQ(g_events[g_events.size() - 2], "probe.Start");
}

TEST_F(LifecycleTest, ObjectsCanCarryADerivedTransform) {
    class WideTransform : public Transform {
    public:
        float width = 100;
    };
    GameObject* go = GameObject::CreateWith<WideTransform>("wide");
    auto* t = dynamic_cast<WideTransform*>(go->transform());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(go->GetComponent<Transform>(), t);
    GameObject* child = GameObject::Create("child", t);
    EXPECT_EQ(child->transform()->parent(), t);
}

TEST_F(LifecycleTest, HandlesCompareWithPlainPointers) {
    Probe* p = GameObject::Create("a")->AddComponent<Probe>();
    Ref<Probe> ref(p);
    const Probe* cp = p;
    EXPECT_TRUE(ref == p);
    EXPECT_TRUE(ref == cp);
    Object::Destroy(p->gameObject());
    Engine::FlushDestroys();
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(LifecycleTest, ChildSearchesGoDepthFirstAndSkipInactiveSubtrees) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* a1 = GameObject::Create("a1", a->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    Probe* pa1 = a1->AddComponent<Probe>();
    Probe* pb = b->AddComponent<Probe>();
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), pa1);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(), (std::vector<Probe*>{pa1, pb}));
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), pb);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
}

TEST_F(LifecycleTest, TemplatesCanHaveADerivedTransformAtTheirRoot) {
    class PanelTransform : public Transform {};
    Prefabs::RegisterWith<PanelTransform>("Panel", [](GameObject& root) { root.AddComponent<Probe>(); });
    GameObject* go = Prefabs::Instantiate("Panel");
    ASSERT_NE(go, nullptr);
    EXPECT_NE(dynamic_cast<PanelTransform*>(go->transform()), nullptr);
    EXPECT_NE(go->GetComponent<Probe>(), nullptr);
}
