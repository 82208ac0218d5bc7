// The small scene components content attaches: the canvas-camera filler, the reference holder, the plain
// object pool, the effect player and the resource path with its markers.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <typeindex>
#include <vector>

#include <stdlib.h>

#include "core/components/AutoGetCamera.h"
#include "core/components/ObjectGetter.h"
#include "core/components/PathResources.h"
#include "core/components/PoolObject.h"
#include "core/components/VfxPlayer.h"
#include "platform/engine/Build.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using QuorrinUlts::AutoGetCamera;
using QuorrinUlts::ObjectGetter;
using QuorrinUlts::PoolObject;
using QuorrinUlts::PoolObjectManager;
using QuorrinUlts::VfxPlayer;
using QuorrinUlts::GetPathResources::PathResDef;
using QuorrinUlts::GetPathResources::PathResources;

using SmallComponentsTest = EngineTest;

// ---- the canvas-camera filler ----

Camera* MakeCamera(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    // The tag is what marks this as the main camera. The "Own" camera of the test below goes
    // without it, so the two can't be confused.
    go->SetTag("MainCamera");
    return go->AddComponent<Camera>();
}

// One row of the table below, filled by position, so the field order matters. The first three
// flags set the scene up and the last two are what is expected. For example, true, true, true,
// false, true means that both cameras exist and autoDisable is on, yet the canvas keeps its own
// camera and the component stays enabled, because it filled nothing.
struct CameraCase {
    const char* name;
    bool cameraFirst;   // the main camera exists before the canvas
    bool canvasHasOne;  // the canvas already names a camera of its own
    bool autoDisable;
    bool takesMain;     // the canvas ends with the main camera
    bool enabledAfter;  // the component after a few frames
};

TEST_F(SmallComponentsTest, AutoGetCameraFillsAnEmptyCanvasWithTheMainCameraOnceAndStopsItself) {
    const CameraCase cases[] = {
        {"empty canvas, camera there", true, false, true, true, false},
        {"empty canvas, stays on when asked", true, false, false, true, true},
        {"canvas with its own camera", true, true, true, false, true},
        {"camera made later", false, false, true, true, false},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh engine: the last one expects no main camera at first, and one
        // left over from an earlier row would fill the canvas too soon.
        Engine::Init({});
        Camera* main = c.cameraFirst ? MakeCamera("Main") : nullptr;
        Camera* own = c.canvasHasOne ? GameObject::Create("Own")->AddComponent<Camera>() : nullptr;
        GameObject* hud = GameObject::CreateWith<RectTransform>("Hud");
        auto* canvas = hud->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        if (own) canvas->SetWorldCamera(own);
        AutoGetCamera* filler = nullptr;
        {
            BuildScope scene;  // as a scene builds it: the field is set before the creation hook
            filler = hud->AddComponent<AutoGetCamera>();
            filler->autoDisable = c.autoDisable;
        }
        // Only the "camera made later" row comes here. Its autoDisable is on, yet the filler must
        // stay enabled through two frames with nothing found, then pick up the new camera within
        // the three frames that follow.
        if (!main) {
            EXPECT_EQ(canvas->worldCamera(), nullptr);
            Engine::Frames(2);
            EXPECT_TRUE(filler->enabled()) << "keeps looking while there is no camera";
            main = MakeCamera("Main");
        }
        Engine::Frames(3);
        EXPECT_EQ(canvas->worldCamera(), c.takesMain ? main : own);
        EXPECT_EQ(filler->enabled(), c.enabledAfter);
        // The test never assigns _canvas, so a match means the filler looked it up on its own
        // object.
        EXPECT_EQ(filler->_canvas.get(), canvas) << "the object's own canvas was taken";
    }
}

TEST_F(SmallComponentsTest, AutoGetCameraTakesTheMainCameraAtCreationAndServesAnAssignedCanvas) {
    Camera* main = MakeCamera("Main");
    auto* canvas = GameObject::CreateWith<RectTransform>("Hud")->AddComponent<Canvas>();
    // This object has no canvas of its own, so the filler can only work through the one assigned
    // inside the scope.
    GameObject* holder = GameObject::Create("Holder");
    AutoGetCamera* filler = nullptr;
    {
        BuildScope scene;
        filler = holder->AddComponent<AutoGetCamera>();
        filler->_canvas = canvas;
    }
    EXPECT_EQ(canvas->worldCamera(), main) << "at creation, before any frame";
    // The test leaves autoDisable alone here, so this also pins its default: the filler stops
    // itself after filling the canvas.
    EXPECT_FALSE(filler->enabled());

    // Without a canvas anywhere it does nothing, and stays on.
    auto* idle = GameObject::Create("NoCanvas")->AddComponent<AutoGetCamera>();
    Engine::Frames(2);
    EXPECT_TRUE(idle->enabled());
    // The "Hud" canvas and a main camera still exist at this point, so this shows that a canvas on
    // some other object is not picked up.
    EXPECT_EQ(idle->_canvas.get(), nullptr);
}

// ---- the reference holder ----

TEST_F(SmallComponentsTest, ObjectGetterHoldsReferencesThatReadAsNoneOnceTheirObjectsAreGone) {
    auto* refs = GameObject::Create("Refs")->AddComponent<ObjectGetter>();
    GameObject* title = GameObject::Create("Title");
    GameObject* close = GameObject::Create("Close");
    refs->_listObject = {title, close};
    refs->_dictObject.Add("title", title);
    refs->_dictObject.Add("close", close);

    Object::Destroy(close);
    Engine::Frame();
    // The destroyed entry is not removed: the list keeps its length and positions, so index 1 is
    // still there and reads as null. Code that walks the list has to check each entry.
    ASSERT_EQ(refs->ListObject().size(), 2u);
    EXPECT_EQ(refs->ListObject()[0].get(), title);
    EXPECT_EQ(refs->ListObject()[1].get(), nullptr);
    EXPECT_EQ(refs->DictObject()["title"].get(), title);
    EXPECT_EQ(refs->DictObject()["close"].get(), nullptr);
    EXPECT_TRUE(refs->DictObject().ContainsKey("close")) << "the name stays, its object is none";
}

// ---- the plain object pool ----

struct Path : PoolObject {
    // Data that shows whether a reused item is reset. It is not, so whoever takes an item from the
    // pool must clear what the last user left in it.
    std::vector<int> points;
    /// Sets what this item's own release does (before it goes back).
    void WhenReleased(std::function<void()> action) { OnRelease() = std::move(action); }
};

TEST_F(SmallComponentsTest, PoolObjectManagerMakesReusesAndTakesEachItemBackOncePerHandOut) {
    PoolObjectManager<Path> paths;
    std::shared_ptr<Path> first = paths.GetObject();
    ASSERT_NE(first, nullptr) << "an empty manager makes one";
    EXPECT_EQ(paths.IdleCount(), 0u);

    first->points = {1, 2};
    first->Release();
    EXPECT_EQ(paths.IdleCount(), 1u);
    // If the second release counted, the same item would sit in the pool twice and could be handed
    // to two users at once.
    first->Release();
    EXPECT_EQ(paths.IdleCount(), 1u) << "a second release of a returned item does nothing";

    std::shared_ptr<Path> again = paths.GetObject();
    EXPECT_EQ(again, first) << "the released item comes back";
    EXPECT_EQ(again->points, (std::vector<int>{1, 2})) << "as it was left";

    // Two out at once come back last in, first out.
    std::shared_ptr<Path> second = paths.GetObject();
    EXPECT_NE(second, first);
    // The idle items are now first, then second, and the manager hands out from the end: second
    // comes back before first.
    first->Release();
    second->Release();
    EXPECT_EQ(paths.GetObject(), second);
    EXPECT_EQ(paths.GetObject(), first);
}

TEST_F(SmallComponentsTest, PoolObjectReleaseRunsTheItemsOwnActionFirstAndSurvivesItsManager) {
    std::vector<std::string> order;
    std::shared_ptr<Path> kept;
    {
        PoolObjectManager<Path> paths;
        std::shared_ptr<Path> item = paths.GetObject();
        item->Release();
        // The action is set while the item is idle and stays with it through the next hand-out, so
        // the release after that runs it.
        item->WhenReleased(
            [&order, &paths] { order.push_back("own, idle " + std::to_string(paths.IdleCount())); });
        EXPECT_EQ(paths.GetObject(), item);
        item->Release();
        // The action saw 0 idle items and the count is 1 just afterwards, which proves the order:
        // own action first, then the return to the pool.
        EXPECT_EQ(order, std::vector<std::string>{"own, idle 0"}) << "its own action ran before it went back";
        EXPECT_EQ(paths.IdleCount(), 1u);
        // The item has to be out when the scope ends, so that the manager is destroyed while kept
        // still holds it.
        kept = paths.GetObject();
    }
    kept->Release();  // its manager is gone: nothing to go back to, nothing breaks
    kept->Release();
    // Still one entry, so neither release after the manager's end ran the item's own action. That
    // matters here, as the action refers to paths, which no longer exists.
    EXPECT_EQ(order.size(), 1u);
}

// ---- the effect player ----

TEST_F(SmallComponentsTest, VfxPlayerPlaysItsEffectEachTimeItIsSwitchedOn) {
    GameObject* go = GameObject::Create("Sparkle");
    auto* system = go->AddComponent<ParticleSystem>();
    // Play-on-awake is turned off and the system stopped, so that any playing seen later was
    // started by the player.
    system->SetPlayOnAwake(false);
    system->Stop();
    VfxPlayer* player = nullptr;
    {
        BuildScope scene;
        player = go->AddComponent<VfxPlayer>();
        player->SetParticleSystem(system);
    }
    EXPECT_TRUE(system->isPlaying()) << "played when enabled";
    // Puts isPlaying back to false, so the check after switching on again can't pass on the
    // earlier play.
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    go->SetActive(false);
    EXPECT_FALSE(system->isPlaying()) << "switching off plays nothing";
    go->SetActive(true);
    EXPECT_TRUE(system->isPlaying()) << "played again";

    // Without an effect it does nothing.
    auto* empty = GameObject::Create("Empty")->AddComponent<VfxPlayer>();
    empty->gameObject()->SetActive(false);
    // Switching off and on runs the enable step again with no effect set; the log check below
    // covers both errors and exceptions.
    empty->gameObject()->SetActive(true);
    EXPECT_EQ(empty->ParticleSystem(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
}

// ---- the resource path ----

struct FruitNames {
    std::vector<std::string> names;
};
// Lists the fields that are read from JSON by name, so names must match the key in the files
// written below.
ORCHARD_JSON_RECORD(FruitNames, names)

class PathResourcesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Saved before the assertion below, which can leave SetUp early: TearDown still runs then
        // and needs the real root to restore.
        _previousRoot = Resources::Root();
        std::string pattern = (fs::temp_directory_path() / "orchard-paths-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // pattern holds the real directory name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _assets = pattern;
        fs::create_directories(_assets / "SO");
        std::ofstream(_assets / "SO" / "Fruits.json") << R"({"names": ["Cherry", "Grape"]})";
        // Cut off in the middle of the array: the file exists but does not parse, a different
        // failure from a missing file.
        std::ofstream(_assets / "SO" / "Broken.json") << R"({"names": [)";
        Resources::SetRoot(_assets);
    }
    void TearDown() override {
        Resources::SetRoot(_previousRoot);
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed clean-up can't break the
        // test.
        fs::remove_all(_assets, ignored);
        EngineTest::TearDown();
    }
    fs::path _assets, _previousRoot;
};

TEST_F(PathResourcesTest, LoadAssetReadsTheNamedTableAndGivesNothingForAMissingOrBadOne) {
    struct Case {
        const char* path;
        bool loads;
    };
    // Paths are relative to the resource root and leave out the extension: "SO/Fruits" reads
    // SO/Fruits.json. An empty path and one that climbs above the root give nothing, just like a
    // missing file.
    const Case cases[] = {{"SO/Fruits", true},
                          {"SO/Missing", false},
                          {"SO/Broken", false},
                          {"", false},
                          {"../SO/Fruits", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Errors are counted per row. Without this the "SO/Broken" row would also count the error
        // of "SO/Missing" and see 2 instead of 1.
        log.Clear();
        PathResources path;
        path.SetResourcesPath(c.path);
        EXPECT_EQ(path.ResourcesPath(), c.path);
        const std::optional<FruitNames> fruits = path.LoadAsset<FruitNames>();
        EXPECT_EQ(fruits.has_value(), c.loads);
        if (c.loads) {
            EXPECT_EQ(fruits->names, (std::vector<std::string>{"Cherry", "Grape"}));
        }
        EXPECT_EQ(log.Count(LogLevel::Error), c.loads ? 0 : 1) << "a failed load says why, once";
    }
}

TEST_F(PathResourcesTest, ThePathIsStoredByItsFieldNameAndTheEditorHooksDoNothing) {
    PathResources path;
    path.resourcesPath = "SO/Fruits";
    // The exact text is compared, so renaming the field or adding another stored one changes the
    // saved form and fails here.
    EXPECT_EQ(ToJsonText(path), R"({"resourcesPath":"SO/Fruits"})");
    PathResources read;
    std::string error;
    ASSERT_TRUE(TryFromJson(Json::parse(R"({"resourcesPath":"SO/Other"})"), read, error)) << error;
    EXPECT_EQ(read.ResourcesPath(), "SO/Other");

    read.OnBeforeSerialize();
    read.OnAfterDeserialize();
    EXPECT_EQ(read.ResourcesPath(), "SO/Other");
    EXPECT_FALSE(read.RefreshResourcePath(read));

    // The marker is built from a type_info and gives back a type_index, which can be compared and
    // used as a key.
    const PathResDef marker(typeid(FruitNames));
    EXPECT_EQ(marker.Type(), std::type_index(typeid(FruitNames)));
}

}  // namespace
