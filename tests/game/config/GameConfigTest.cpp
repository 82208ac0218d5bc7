// The game's constants object: its spawners put the pooled marker, effects, toast and combo banner where
// the board and the HUD expect them (parent, place, scale, variant, text, rise, return to the pool), a
// scale list too short for the fruit is caught, and the game data's level cap follows TotalLevel.
#include <cmath>
#include <string>
#include <vector>

#include "framework/data/GameData.h"
#include "framework/data/GameDataHooks.h"
#include "framework/pool/BasePooling.h"
#include "framework/pool/PoolingManager.h"
#include "game/art/GameArt.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/GameplayManager.h"
#include "game/ui/GameplayMenu.h"
#include "platform/engine/Build.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "tests/framework/data/GameDataFixture.h"

namespace {

using Loomkit::ObjectPool::Scripts::BasePooling;
using Loomkit::ObjectPool::Scripts::ePoolKey;
using Loomkit::ObjectPool::Scripts::PoolAsset;
using Loomkit::ObjectPool::Scripts::PoolAssetItem;
using Loomkit::ObjectPool::Scripts::PoolingManager;
using LoomkitSample::GameConfig::GameConfig;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::GamePlay::GameplayManager;
using LoomkitSample::GamePlay::UI::GameplayMenu;
namespace Art = LoomkitSample::Art;

/// A pooled object that tells its template apart.
class ConfigTestPooled : public BasePooling {
    ORCHARD_TYPE(ConfigTestPooled, "Tests.GameConfig.ConfigTestPooled")

public:
    // Filled in by the template builders below. The tests compare it to learn which template an
    // item was built from, since the marker and effect templates otherwise look alike.
    std::string label;
};

/// Templates of the five keys the spawners take: plain objects for the marker and the effects, UI
/// rectangles for the toast (with its text one level down) and three combo banner variants; a fourth
/// banner variant is a plain object.
void RegisterTemplates() {
    // The label is captured by value because the returned builder is kept in the registry and runs
    // after this function's strings are gone.
    auto plain = [](std::string label) {
        return [label](GameObject& root) { root.AddComponent<ConfigTestPooled>()->label = label; };
    };
    // The same body as `plain`. What makes these roots UI rectangles is the
    // `RegisterWith<RectTransform>` call that takes the builder, not the builder itself.
    auto ui = [](std::string label) {
        return [label](GameObject& root) { root.AddComponent<ConfigTestPooled>()->label = label; };
    };
    Prefabs::Register("Test/Target", plain("target"));
    Prefabs::Register("Test/VfxMerge", plain("merge"));
    Prefabs::Register("Test/VfxRemove", plain("remove"));
    // The Text hangs on Caption, under Frame, under the root. Whoever sets the toast's text
    // therefore has to search the descendants; looking at the root alone finds nothing.
    Prefabs::RegisterWith<RectTransform>("Test/Label", [](GameObject& root) {
        root.AddComponent<ConfigTestPooled>()->label = "label";
        GameObject* frame = UIObject::Create("Frame", root.transform());
        UIObject::Create("Caption", frame->transform())->AddComponent<Text>();
    });
    // The number appears in both the path and the label: the paths have to match those listed in
    // `Asset()`, and the labels "combo0" to "combo2" are compared with the requested variant.
    for (int v = 0; v < 3; ++v)
        Prefabs::RegisterWith<RectTransform>("Test/Combo" + std::to_string(v),
                                             ui("combo" + std::to_string(v)));
    Prefabs::Register("Test/ComboPlain", plain("plain combo"));
}

// The order of the paths under one key is what a variant number selects. For Combo, 0 to 2 are the
// rectangles and 3 is the plain object, so reordering that list breaks the banner tests.
PoolAsset Asset() {
    PoolAsset asset;
    asset.poolAsset = {
        PoolAssetItem{ePoolKey::Target, {"Test/Target"}, 1},
        PoolAssetItem{ePoolKey::VfxFruit, {"Test/VfxMerge"}, 1},
        PoolAssetItem{ePoolKey::VfxRemove, {"Test/VfxRemove"}, 1},
        PoolAssetItem{ePoolKey::NotificationLabel, {"Test/Label"}, 1},
        PoolAssetItem{ePoolKey::Combo, {"Test/Combo0", "Test/Combo1", "Test/Combo2", "Test/ComboPlain"}, 1},
    };
    return asset;
}

const std::string& Label(const BasePooling* item) {
    static const std::string none = "<none>";
    const auto* pooled = dynamic_cast<const ConfigTestPooled*>(item);
    return pooled ? pooled->label : none;
}

class GameConfigTest : public gdtest::GameDataTest {
protected:
    // Templates are registered before the pool that names them is built, and the config object
    // comes after the pool it draws from. The board and the HUD are left out here, so a test
    // without them exercises the fallback paths.
    void SetUp() override {
        GameDataTest::SetUp();
        Launch();
        RegisterTemplates();
        {
            // The pool's set-up runs when this scope closes, so its asset list has to be assigned
            // inside the braces. Assigned later, the list would miss the set-up.
            BuildScope scene;
            pool = GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
            pool->Serializers = Asset();
        }
        config = GameObject::Create("GameConfig")->AddComponent<GameConfig>();
        fruit = GameObject::Create("Fruit");
        // Away from the origin on purpose of the position checks: an item left at the world origin
        // could not pass for one placed on the fruit.
        fruit->transform()->SetPosition({1.5f, 2.5f, 0});
    }

    /// A HUD with its safe-area rectangle on a canvas (the toast's parent).
    GameplayMenu* MakeHud() {
        BuildScope scene;
        GameObject* canvas = UIObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* hud = UIObject::Create("HUD", canvas->transform());
        auto* menu = hud->AddComponent<GameplayMenu>();
        // Assigned while the scope is still open, so the menu already has its safe area when its
        // set-up runs.
        menu->safeRect = UIObject::CreateRect("SafeArea", hud->transform());
        return menu;
    }

    /// A board whose fruits lie under "Fruits", itself moved and scaled inside the box.
    GameplayManager* MakeBoard() {
        BuildScope scene;
        GameObject* box = GameObject::Create("Box");
        // With the box at (0, -3) and the fruit parent at (0.25, 0.5) inside it, the parent's
        // world position is (0.25, -2.5). Local and world coordinates therefore differ, and
        // confusing them fails the remove effect test.
        box->transform()->SetPosition({0, -3, 0});
        GameObject* fruits = GameObject::Create("Fruits", box->transform());
        fruits->transform()->SetLocalPosition({0.25f, 0.5f, 0});
        auto* board = GameObject::Create("Board")->AddComponent<GameplayManager>();
        board->_posStayFruit = fruits->transform();
        return board;
    }

    // Compares each axis with an absolute tolerance, since positions worked out through parent
    // transforms carry float rounding.
    static bool Near(Vector3 a, Vector3 b) {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
    }
    // Works only for items whose root has a RectTransform. The plain banner has none, so its test
    // reads the local position instead.
    static float Y(BasePooling* item) { return RectTransform::Of(item)->anchoredPosition().y; }

    PoolingManager* pool = nullptr;
    GameConfig* config = nullptr;
    GameObject* fruit = nullptr;
};

// ---- Marker and merge effect ----------------------------------------------------------------------------

TEST_F(GameConfigTest, MarkerAndMergeEffectSitOnTheFruitScaledForItsId) {
    config->ListScaleTarget = GameConfig::DefaultTargetScales();
    config->ListScaleVfxMerge = GameConfig::DefaultVfxMergeScales();
    struct Case {
        const char* spawner;
        int id;
        const char* label;
    };
    // Ids 1 and 12 are the two ends of the range, where an index that is off by one would read the
    // wrong entry or leave the list.
    for (const Case& c : std::vector<Case>{{"target", 1, "target"},
                                           {"target", 12, "target"},
                                           {"merge", 2, "merge"},
                                           {"merge", 12, "merge"}}) {
        SCOPED_TRACE(std::string(c.spawner) + " " + std::to_string(c.id));
        const bool target = std::string(c.spawner) == "target";
        BasePooling* item = target ? config->GetTarget(c.id, fruit->transform())
                                   : config->GetVfxMerge(c.id, fruit->transform());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Label(item), c.label);
        EXPECT_EQ(item->transform()->parent(), fruit->transform());
        EXPECT_TRUE(Near(item->transform()->localPosition(), Vector3::zero()));
        EXPECT_TRUE(Near(item->transform()->position(), fruit->transform()->position()));
        // Ids start at 1 and list entries at 0, so fruit 12 takes entry 11, the last of twelve.
        const float s = (target ? config->ListScaleTarget : config->ListScaleVfxMerge)[size_t(c.id - 1)];
        EXPECT_TRUE(Near(item->transform()->localScale(), {s, s, s}));
        // Hands the item back before the next case, so a reused item has to get its scale and
        // place set anew instead of keeping those of the previous fruit.
        item->Disable();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameConfigTest, AScaleListWithoutTheFruitsEntryLogsAndUsesScaleOne) {
    // The code default of both lists is empty; a scene that sets a short list is caught the same way.
    struct Case {
        std::vector<float> list;
        int id;
    };
    // The list is read at id - 1. With two entries, id 3 asks for entry 2, one past the end; ids 0
    // and -4 ask for entries -1 and -5, before the start. Both directions have to be caught.
    for (const Case& c : std::vector<Case>{{{}, 1}, {{}, 12}, {{2.0f, 3.0f}, 3}, {{2.0f}, 0}, {{2.0f}, -4}}) {
        SCOPED_TRACE("entries " + std::to_string(c.list.size()) + ", id " + std::to_string(c.id));
        config->ListScaleTarget = c.list;
        config->ListScaleVfxMerge = c.list;
        // The counts below are exact, and the same id can come up again with another list, so
        // messages of earlier cases must not add up.
        log.Clear();
        BasePooling* marker = config->GetTarget(c.id, fruit->transform());
        BasePooling* vfx = config->GetVfxMerge(c.id, fruit->transform());
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(vfx, nullptr);
        EXPECT_TRUE(Near(marker->transform()->localScale(), Vector3::one()));
        EXPECT_TRUE(Near(vfx->transform()->localScale(), Vector3::one()));
        EXPECT_EQ(marker->transform()->parent(), fruit->transform());
        // Each spawner reports its own list by name, once. The item is still delivered at scale 1,
        // so a bad list costs the right size but not the marker or the effect.
        EXPECT_EQ(
            log.Count(LogLevel::Error, "ListScaleTarget has no entry for fruit " + std::to_string(c.id)), 1);
        EXPECT_EQ(
            log.Count(LogLevel::Error, "ListScaleVfxMerge has no entry for fruit " + std::to_string(c.id)),
            1);
        marker->Disable();
        vfx->Disable();
    }
}

TEST_F(GameConfigTest, TheSceneScalesCoverEveryFruitAndGrowWithIt) {
    const std::vector<float> target = GameConfig::DefaultTargetScales();
    const std::vector<float> vfx = GameConfig::DefaultVfxMergeScales();
    ASSERT_EQ(target.size(), 12u);
    ASSERT_EQ(vfx.size(), 12u);
    for (int id = 1; id <= 12; ++id) {
        SCOPED_TRACE(id);
        const float diameter = Art::FruitDiameter(id);
        // The marker art is 1 unit across and the merge art 1.28: what shows on screen, in world units.
        const float markerAcross = target[size_t(id - 1)] * 1.0f;
        const float vfxAcross = vfx[size_t(id - 1)] * 1.28f;
        // The marker has to enclose the fruit without standing off by more than a quarter: for a
        // fruit 2 units across, anything from 2 to 2.5 passes. The burst must then reach beyond
        // the marker.
        EXPECT_GE(markerAcross, diameter);
        EXPECT_LE(markerAcross, diameter * 1.25f);
        EXPECT_GT(vfxAcross, markerAcross);
        // Fruit 1 has no smaller neighbour; id - 2 would be -1, which turns into a huge index once
        // cast to `size_t`.
        if (id > 1) {
            EXPECT_GT(target[size_t(id - 1)], target[size_t(id - 2)]);
            EXPECT_GT(vfx[size_t(id - 1)], vfx[size_t(id - 2)]);
        }
    }
}

// ---- Remove effect --------------------------------------------------------------------------------------

TEST_F(GameConfigTest, RemoveEffectGoesOnTheBoardBesideTheFruit) {
    // The board has to exist before the spawner runs, because its presence decides which parent
    // the effect gets.
    GameplayManager* board = MakeBoard();
    Transform* fruits = board->PosStayFruit();
    fruit->transform()->SetParent(fruits, false);
    fruit->transform()->SetLocalPosition({-1.0f, 2.0f, 0.7f});
    fruit->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});

    BasePooling* vfx = config->GetVfxRemove(4, fruit->transform());
    ASSERT_NE(vfx, nullptr);
    EXPECT_EQ(Label(vfx), "remove");
    EXPECT_EQ(vfx->transform()->parent(), fruits);
    // The effect sits (0.3, -0.5) from the fruit in the parent's space: -1 + 0.3 = -0.7 and 2 -
    // 0.5 = 1.5. The fruit's depth of 0.7 is dropped to 0, and its half scale affects neither the
    // offset nor the effect's size.
    EXPECT_TRUE(Near(vfx->transform()->localPosition(), {-0.7f, 1.5f, 0}));
    EXPECT_TRUE(Near(vfx->transform()->localScale(), Vector3::one()));
}

TEST_F(GameConfigTest, RemoveEffectWithoutABoardGoesBesideTheFruitInItsParent) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({3, 3, 0});
    fruit->transform()->SetParent(holder->transform(), false);
    fruit->transform()->SetLocalPosition({1.0f, 1.0f, 0});

    BasePooling* vfx = config->GetVfxRemove(1, fruit->transform());
    ASSERT_NE(vfx, nullptr);
    // With no board to ask, the fruit's own parent takes the effect. The fruit itself is never the
    // parent, as it is about to be removed.
    EXPECT_EQ(vfx->transform()->parent(), holder->transform());
    // The same offset as on a board: 1 + 0.3 = 1.3 and 1 - 0.5 = 0.5.
    EXPECT_TRUE(Near(vfx->transform()->localPosition(), {1.3f, 0.5f, 0}));

    log.Clear();
    EXPECT_EQ(config->GetVfxRemove(1, nullptr), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "GetVfxRemove needs the removed fruit's transform"), 1);
}

// ---- Toast and combo banner -----------------------------------------------------------------------------

TEST_F(GameConfigTest, ToastRisesOnTheHudSafeAreaShowsItsTextAndGoesBack) {
    GameplayMenu* hud = MakeHud();
    int called = 0;
    BasePooling* toast =
        config->GetNotification("Don't have fruits in box", fruit->transform(), [&] { ++called; });
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(Label(toast), "label");
    // The fruit's transform was passed in, yet the toast hangs on the HUD's safe area: that
    // argument does not choose the parent.
    EXPECT_EQ(toast->transform()->parent(), hud->SafeRect());
    EXPECT_EQ(toast->gameObject()->GetComponentInChildren<Text>(true)->text(), "Don't have fruits in box");
    EXPECT_FLOAT_EQ(RectTransform::Of(toast)->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(Y(toast), 430.0f);
    EXPECT_TRUE(Near(toast->transform()->localScale(), Vector3::one()));

    // The toast climbs 170 units, from 430 to 600. The bounds here are loose so that the test does
    // not depend on the easing curve.
    Engine::Frames(30);  // half-way up
    EXPECT_GT(Y(toast), 430.0f);
    EXPECT_LT(Y(toast), 600.0f);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(toast->IsInPool());

    // Together with the first 30 this makes 62 frames, slightly over a second at 60 frames per
    // second, so rounding in the summed frame times cannot leave the rise one step short.
    Engine::Frames(32);
    EXPECT_FLOAT_EQ(Y(toast), 600.0f);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(toast->IsInPool());
    // Another second passes to show that the callback belongs to one rise and is not raised again
    // while the toast lies in the pool.
    Engine::Frames(60);
    EXPECT_EQ(called, 1);

    // Taken again, it starts from the bottom with the new text.
    BasePooling* again = config->GetNotification("Don't have small fruits in box", nullptr, nullptr);
    // Getting the same object back is what gives the next checks their value: it was left at 600
    // with the old text, so both must have been reset. Null for the transform and the callback is
    // accepted as well.
    ASSERT_EQ(again, toast);
    EXPECT_FLOAT_EQ(Y(again), 430.0f);
    EXPECT_EQ(again->gameObject()->GetComponentInChildren<Text>(true)->text(),
              "Don't have small fruits in box");
}

// No HUD is made here. The caller gets null and its callback never runs, so nothing that must
// happen may wait on that callback alone.
TEST_F(GameConfigTest, ToastWithoutAHudShowsNothing) {
    int called = 0;
    EXPECT_EQ(config->GetNotification("hello", fruit->transform(), [&] { ++called; }), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "no HUD safe area for the toast \"hello\""), 1);
    Engine::Frames(90);
    EXPECT_EQ(called, 0);
}

TEST_F(GameConfigTest, ComboBannerOfTheVariantRisesUnderItsParentAndGoesBack) {
    GameplayMenu* hud = MakeHud();
    // Variant 2 goes first, so a spawner that ignored the number and handed out the first template
    // would fail at once.
    for (int variant : {2, 0}) {
        SCOPED_TRACE(variant);
        int called = 0;
        BasePooling* combo = config->GetCombo(variant, hud->transform(), [&] { ++called; });
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(Label(combo), "combo" + std::to_string(variant));
        EXPECT_EQ(combo->index, variant);
        EXPECT_EQ(combo->transform()->parent(), hud->transform());
        EXPECT_FLOAT_EQ(RectTransform::Of(combo)->anchoredPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(Y(combo), 0.0f);
        EXPECT_TRUE(Near(combo->transform()->localScale(), Vector3::one()));
        Engine::Frames(30);
        EXPECT_GT(Y(combo), 0.0f);
        EXPECT_EQ(called, 0);
        Engine::Frames(32);
        // The banner climbs 200 units from its parent's anchor, and by frame 62 it has arrived,
        // raised its callback once and returned to the pool.
        EXPECT_FLOAT_EQ(Y(combo), 200.0f);
        EXPECT_EQ(called, 1);
        EXPECT_TRUE(combo->IsInPool());
    }
}

TEST_F(GameConfigTest, ABannerWithoutARectangleRisesInItsLocalSpace) {
    GameObject* parent = GameObject::Create("Parent");
    int called = 0;
    // Variant 3 is the fourth path of the Combo key, the one template without a rectangle.
    BasePooling* combo = config->GetCombo(3, parent->transform(), [&] { ++called; });
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(Label(combo), "plain combo");
    EXPECT_TRUE(Near(combo->transform()->localPosition(), Vector3::zero()));
    Engine::Frames(62);
    // The rise is the same 200 as for a rectangle, but applied to the local position, because
    // there is no anchored position to move.
    EXPECT_TRUE(Near(combo->transform()->localPosition(), {0, 200, 0}));
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(combo->IsInPool());
}

TEST_F(GameConfigTest, ComboBannerOfAMissingVariantShowsNothing) {
    GameplayMenu* hud = MakeHud();
    int called = 0;
    // The key lists four variants, 0 to 3, so 8 matches none. The spawner returns null instead of
    // falling back to another banner, and the callback stays silent.
    EXPECT_EQ(config->GetCombo(8, hud->transform(), [&] { ++called; }), nullptr);
    Engine::Frames(90);
    EXPECT_EQ(called, 0);
    // A failed request must not leave an item taken out, since no caller would hold a pointer to
    // send it back.
    for (BasePooling* item : pool->Objects(ePoolKey::Combo))
        EXPECT_TRUE(item->IsInPool()) << Label(item);
}

// ---- Level cap ------------------------------------------------------------------------------------------

TEST_F(GameConfigTest, TheGameDatasLevelCapIsTotalLevel) {
    auto* data = GameData::Instance();
    // Raising the level to 9 under a cap of 5 stores 5. The cap is read at the time of the call,
    // so changing `TotalLevel` to 80 lets 70 through without any further set-up.
    config->TotalLevel = 5;
    data->SetCurrentLevel(9);
    EXPECT_EQ(data->CurrentLevel(), 5);
    config->TotalLevel = 80;
    data->SetCurrentLevel(70);
    EXPECT_EQ(data->CurrentLevel(), 70);

    log.Clear();
    config->TotalLevel = 0;  // a broken scene value: the game data's own cap stays
    data->SetCurrentLevel(70);
    // A `TotalLevel` below 1 is refused and the game data falls back to its own cap of 50, which
    // turns 70 into 50.
    EXPECT_EQ(data->CurrentLevel(), 50);
    EXPECT_EQ(log.Count(LogLevel::Error, "TotalLevel 0 is below 1"), 1);

    // The frame lets the destruction finish. After that the game data must manage without the
    // config object and use its own cap again, not the last value it was given.
    Object::Destroy(config->gameObject());
    Engine::Frame();
    data->SetCurrentLevel(70);
    EXPECT_EQ(data->CurrentLevel(), 50);
}

}  // namespace
