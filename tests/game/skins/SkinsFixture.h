// Shared ground of the skin tests: a skeleton with two slots and four piece skins, its world and UI
// components made ready (built) or unready (no data yet), and a frame runner.
#pragma once

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/SortingLayers.h"
#include "platform/skeleton/AnimationReferenceAsset.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIObject.h"
#include "tests/platform/skeleton/SkeletonTestSupport.h"
#include "tests/support/EngineTest.h"

namespace skins_test {

// Slots body (setup attachment "body") and hat; "base" and "red" dress the body, "hat" the hat. pop lasts
// 0.5 s with a keyed event at 0.25 s, idle 0.25 s; lift raises the body by one unit over a second.
inline constexpr const char* kPieces = R"({
  "slots": [{"name": "body"}, {"name": "hat", "y": 0.5}],
  "skins": [
    {"name": "default", "slot": "body", "sprite": "Mix/Body"},
    {"name": "base", "slot": "body", "sprite": "Mix/BaseBody"},
    {"name": "hat", "slot": "hat", "sprite": "Mix/Hat"},
    {"name": "red", "slot": "body", "sprite": "Mix/RedBody"}],
  "animations": [
    {"name": "pop", "duration": 0.5, "events": [{"name": "boom", "time": 0.25, "int": 7}]},
    {"name": "idle", "duration": 0.25},
    {"name": "lift", "duration": 1,
     "timelines": [{"slot": "body", "offset": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 1}]}]}]})";

// Another skeleton for the data swap: one slot, skins "gold" and "silver", animations "spin" and "idle".
inline constexpr const char* kOther = R"({
  "slots": [{"name": "coin"}],
  "skins": [
    {"name": "gold", "slot": "coin", "sprite": "Mix/Gold"},
    {"name": "silver", "slot": "coin", "sprite": "Mix/Silver"}],
  "animations": [{"name": "spin", "duration": 0.4}, {"name": "idle", "duration": 0.5}]})";

class SkinsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* sprite :
             {"Mix/Body", "Mix/BaseBody", "Mix/Hat", "Mix/RedBody", "Mix/Gold", "Mix/Silver"})
            RegisterSolidSprite(sprite, Color(1, 0, 0), 20, 20);
        pieces = Spine::SkeletonDataAsset::RegisterJson("pieces", Json::parse(kPieces));
        other = Spine::SkeletonDataAsset::RegisterJson("other", Json::parse(kOther));
        GameObject* canvasObject = UIObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Spine::SkeletonDataAsset::Clear();
        SpriteRegistry::Clear();
    }
    static void RunSeconds(float seconds) {
        const int frames = int(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i)
            Engine::Frame();
    }
    /// The sprite a slot of a built skeleton shows ("" for none).
    static std::string SpriteIn(const Spine::Skeleton& skeleton, const char* slot) {
        const Spine::Slot* found = skeleton.FindSlot(slot);
        return found ? found->spriteName : std::string("<no slot>");
    }

    Spine::SkeletonDataAssetPtr pieces, other;
    Canvas* canvas = nullptr;
};

/// The world skeleton: a SkeletonAnimation on a plain object (its creation adds the MeshRenderer).
struct WorldKind {
    using S = Spine::SkeletonAnimation;
    static constexpr const char* Name = "World";
    /// A skeleton of `asset` (nullptr: unready, nothing to build from yet) under `parent` (none: at the
    /// top), playing idle on a loop once built.
    static S* Make(const Spine::SkeletonDataAssetPtr& asset, Canvas*, const std::string& name = "Skeleton",
                   Transform* parent = nullptr) {
        auto* s = GameObject::Create(name, parent)->AddComponent<S>(asset);
        s->SetStartingAnimation("idle", true);
        return s;
    }
};

/// The UI skeleton: a SkeletonGraphic on a rectangle of the test canvas (no MeshRenderer).
struct UiKind {
    using S = Spine::SkeletonGraphic;
    static constexpr const char* Name = "Ui";
    static S* Make(const Spine::SkeletonDataAssetPtr& asset, Canvas* canvas,
                   const std::string& name = "Skeleton", Transform* parent = nullptr) {
        RectTransform* rect = UIObject::CreateRect(name, parent ? parent : canvas->transform());
        auto* s = rect->gameObject()->AddComponent<S>(asset);
        s->SetStartingAnimation("idle", true);
        return s;
    }
};

/// Builds an unready skeleton from `asset` now (as a late asset would).
/// The sprite a slot of a component's built skeleton shows ("" for none).
template <class S>
std::string SpriteOf(const S& skeleton, const char* slot) {
    const Spine::Slot* found = skeleton.skeleton() ? skeleton.skeleton()->FindSlot(slot) : nullptr;
    return found ? found->spriteName : std::string("<no slot>");
}

template <class S>
void BuildLate(S* skeleton, const Spine::SkeletonDataAssetPtr& asset) {
    skeleton->SetSkeletonDataAsset(asset);
    skeleton->Initialize(false);
}

struct KindNames {
    template <class T>
    static std::string GetName(int) {
        return T::Name;
    }
};

}  // namespace skins_test
