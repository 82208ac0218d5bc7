// Test helpers of the reward flight: the game data (display counters), the pool with banner, icon and
// sprite templates of its own, an overlay canvas with a coin counter and a diamond counter, and the
// effect manager wired to them as a scene does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "framework/effects/AddItemEffectManager.h"
#include "framework/effects/ItemShowSpriteController.h"
#include "framework/effects/ItemShowUIController.h"
#include "framework/pool/PoolingManager.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIObject.h"
#include "tests/framework/data/GameDataFixture.h"

namespace rewardtest {

using namespace Loomkit::UI::Scripts::ItemUI;
using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;
using Loomkit::ObjectPool::Scripts::BasePooling;
using Loomkit::ObjectPool::Scripts::ePoolKey;
using Loomkit::ObjectPool::Scripts::PoolingManager;
using LoomkitSample::GameDataScripts::Scripts::GameData;
using LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceInfo;

/// How many UpdateData posts were heard since the fixture started.
inline int& UpdatePosts() {
    // The static local in an inline function gives the whole test program one shared counter.
    // Returning a reference lets SetUp zero it by plain assignment.
    static int posts = 0;
    return posts;
}
// A free function with the listener's signature; both arguments are ignored, since a post matters
// here just by having happened.
inline void CountUpdate(Component*, const EventArgs&) {
    ++UpdatePosts();
}

/// The coin counter sits top left, the diamond counter top right (overlay canvas units).
inline constexpr Vector2 kCoinCounterAt{-400, 860};
// Both points are offsets from the centre of the 1080 x 1920 reference area, whose half size is
// 540 x 960. The counters therefore sit 100 units below the top edge and 140 in from the sides.
inline constexpr Vector2 kDiamondCounterAt{400, 860};

// SetUp builds the scene in dependency order: game data, sorting layer, templates, pool, canvas
// with its rects, and last the manager that points at them. Derived tests start with both display
// counters at 0 and no posts counted.
class RewardFlightTest : public gdtest::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Layers live in static state, so they are emptied before "UI" is added; otherwise layers
        // from an earlier test could still be there.
        SortingLayers::Reset();
        SortingLayers::Add("UI");
        data = Launch();
        // The display counters start at 0 whatever the launch loaded, so a test can read their
        // values as plain gains.
        data->CoinFake = 0;
        data->DiamondFake = 0;
        // The count outlives a single test, so it must go back to 0 before the listener is
        // registered.
        UpdatePosts() = 0;
        EventDispatcher::RegisterListener(EventID::UpdateData, &CountUpdate);
        // Templates come before the pool, so their paths already resolve whenever the pool first
        // makes an object.
        RegisterTemplates();
        GameObject::Create("Pool")->AddComponent<PoolingManager>();

        GameObject* root = UIObject::Create("Effects");
        canvas = root->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
        auto* scaler = root->AddComponent<CanvasScaler>();
        // Scaling against a fixed reference keeps positions in the same canvas units whatever the
        // output size is.
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        flyLayer = FullRect("CanvasUI", root->transform());
        bannerPlace = FullRect("PosRewardUI", root->transform());
        coinCounter = Counter("Coins", kCoinCounterAt, root->transform());
        diamondCounter = Counter("Diamonds", kDiamondCounterAt, root->transform());

        manager = root->AddComponent<AddItemEffectManager>();
        // These sprite names must match the ones painted in RegisterTemplates; rename both
        // together.
        manager->itemResourceData.listItemResource = {{ItemResourceType::Coin, "test/coin"},
                                                      {ItemResourceType::Diamond, "test/diamond"}};
        manager->canvas = canvas;
        manager->canvasUI = flyLayer;
        manager->posRewardUI = bannerPlace;
        // Pairs each kind with the rect its icons fly to. The kinds here are the same two as in
        // the sprite list above, and a new kind needs an entry in both.
        manager->listPosShowItemEffect = {{ItemResourceType::Coin, coinCounter},
                                          {ItemResourceType::Diamond, diamondCounter}};
    }
    void TearDown() override {
        // The dispatcher is reached through static calls, so CountUpdate would stay registered
        // into the next test and count its posts twice.
        EventDispatcher::ClearAllListener();
        SortingLayers::Reset();
        GameDataTest::TearDown();
    }

    static RectTransform* FullRect(const std::string& name, Transform* parent) {
        RectTransform* rect = UIObject::CreateRect(name, parent);
        UIObject::Stretch(rect);
        return rect;
    }
    static RectTransform* Counter(const std::string& name, Vector2 at, Transform* parent) {
        RectTransform* rect = UIObject::CreateRect(name, parent);
        rect->SetSizeDelta({80, 80});
        rect->SetAnchoredPosition(at);
        return rect;
    }
    static void RegisterTemplates() {
        for (const char* name : {"test/coin", "test/diamond"}) {
            SpritePainter p(16, 16);
            // Index 5 is the first character after "test/": 'c' gives the coin yellow, anything
            // else the diamond blue. A third sprite needs its own case here.
            p.Fill(name[5] == 'c' ? Color(1, 0.8f, 0, 1) : Color(0, 0.6f, 1, 1));
            p.Register(name);
        }
        // One builder serves both UI templates. It fills displayImage and rectTrans by hand
        // because these prefabs are made in code, with no saved references to load.
        auto uiIcon = [](GameObject& root) {
            auto* icon = root.AddComponent<ItemShowUIController>();
            auto* image = root.AddComponent<Image>();
            image->SetRaycastTarget(false);
            RectTransform::Of(&root)->SetSizeDelta({96, 96});
            icon->displayImage = image;
            icon->rectTrans = RectTransform::Of(&root);
        };
        Prefabs::RegisterWith<RectTransform>("Pool/ItemRewardUIShow", uiIcon);
        Prefabs::RegisterWith<RectTransform>("Pool/ItemShowUIIcon", uiIcon);
        // The world-space variant draws with a SpriteRenderer, so it has no Image and is
        // registered without a RectTransform.
        Prefabs::Register("Pool/ItemShowSpriteIcon", [](GameObject& root) {
            auto* sprite = root.AddComponent<ItemShowSpriteController>();
            sprite->displayImage = root.AddComponent<SpriteRenderer>();
        });
    }

    /// The objects of a key that are out of the pool.
    static int InUse(ePoolKey key) {
        // Walks the objects the pool holds for the key and counts those not marked as returned:
        // with five made and three back, the result is 2. It needs the PoolingManager that SetUp
        // creates.
        int count = 0;
        for (BasePooling* item : PoolingManager::Instance()->Objects(key))
            if (!item->IsInPool()) ++count;
        return count;
    }
    /// Runs frames for `seconds` of real time.
    static void RunSeconds(float seconds) { Engine::Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Plain pointers to objects of the running engine, filled in by SetUp; the fixture does not
    // delete them.
    GameData* data = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* flyLayer = nullptr;
    RectTransform* bannerPlace = nullptr;
    RectTransform* coinCounter = nullptr;
    RectTransform* diamondCounter = nullptr;
    AddItemEffectManager* manager = nullptr;
};

}  // namespace rewardtest
