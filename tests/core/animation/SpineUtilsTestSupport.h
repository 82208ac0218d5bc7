// Helpers of the skeleton-helper tests: the two test skeletons ("utils_hero" and "utils_other"), their
// sprites, and holders that carry a world or a UI skeleton with one of the two helpers beside it.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/animation/SpineUtils.h"
#include "core/components/RoutineRunner.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIObject.h"
#include "tests/platform/skeleton/SkeletonTestSupport.h"
#include "tests/support/EngineTest.h"

namespace spinetest {

// A body with a hat slot above it. "red" and "blue" are hats, "gold" a body; "intro" lasts 30 frames,
// "loop" 15 and "idle" 60 (with a keyed event a quarter in, and the hat rising from 1 to 2 units).
inline constexpr const char* kHero = R"({
  "slots": [{"name": "body"}, {"name": "hat", "y": 1}],
  "skins": [{"name": "default", "slot": "body", "sprite": "body"},
            {"name": "red", "slot": "hat", "sprite": "hat_red"},
            {"name": "blue", "slot": "hat", "sprite": "hat_blue"},
            {"name": "gold", "slot": "body", "sprite": "body_gold"}],
  "animations": [
    {"name": "intro", "duration": 0.5},
    {"name": "loop", "duration": 0.25},
    {"name": "idle", "duration": 1, "events": [{"name": "step", "time": 0.25}],
     "timelines": [{"slot": "hat", "offset": [{"time": 0, "x": 0, "y": 1}, {"time": 1, "x": 0, "y": 2}]}]}
  ]
})";

// What a data swap brings in: skins "b" (a blue hat) and "c" (a gold body), and the animation "wave".
inline constexpr const char* kOther = R"({
  "slots": [{"name": "body"}, {"name": "hat", "y": 1}],
  "skins": [{"name": "default", "slot": "body", "sprite": "body"},
            {"name": "b", "slot": "hat", "sprite": "hat_blue"},
            {"name": "c", "slot": "body", "sprite": "body_gold"}],
  "animations": [{"name": "wave", "duration": 0.5}]
})";

enum class Copy { Global, Quorrin };
enum class Kind { World, Ui };

/// An object carrying a skeleton and a helper.
struct Holder {
    GameObject* go = nullptr;
    Spine::SkeletonPlayer* skeleton = nullptr;
    SpineUtilsBase* utils = nullptr;

    Spine::AnimationState* state() const { return skeleton->animationState(); }
    /// The entry playing on track 0 (nullptr when none).
    Spine::TrackEntryPtr current() const { return state() ? state()->GetCurrent(0) : nullptr; }
    /// The sprite names drawn now, back to front.
    std::vector<std::string> drawn() const {
        std::vector<std::string> out;
        for (const Spine::SkeletonDrawItem& item : skeleton->drawList())
            out.push_back(item.sprite->name());
        return out;
    }
    /// The kind's own update mode and (UI) freeze together: "paused" or "running <mode>".
    std::string updating() const {
        auto* canvas = dynamic_cast<Spine::SkeletonGraphic*>(skeleton);
        if (skeleton->updateMode() == Spine::UpdateMode::Nothing && (!canvas || canvas->freeze()))
            return "paused";
        if (canvas && canvas->freeze()) return "frozen but updating";
        return "running " + std::to_string(int(skeleton->updateMode()));
    }
};

class SpineFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SpriteRegistry::Clear();
        Spine::SkeletonDataAsset::Clear();
        for (const char* name : {"body", "body_gold", "hat_red", "hat_blue"})
            RegisterSolidSprite(name, Color::white());
        hero = Spine::SkeletonDataAsset::RegisterJson("utils_hero", Json::parse(kHero));
        other = Spine::SkeletonDataAsset::RegisterJson("utils_other", Json::parse(kOther));
        runner = GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
        canvas = UIObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Spine::SkeletonDataAsset::Clear();
        SpriteRegistry::Clear();
    }

    /// An active object with a skeleton of `kind` (built from "utils_hero" when `ready`, else without an
    /// asset, so not ready until MakeReady) and the helper `copy` beside it.
    Holder Make(Copy copy, Kind kind, bool ready = true, const std::string& name = "Hero") {
        Holder h;
        h.go = kind == Kind::Ui ? UIObject::Create(name, canvas->transform()) : GameObject::Create(name);
        if (kind == Kind::Ui)
            h.skeleton = ready ? h.go->AddComponent<Spine::SkeletonGraphic>(hero)
                               : h.go->AddComponent<Spine::SkeletonGraphic>();
        else
            h.skeleton = ready ? h.go->AddComponent<Spine::SkeletonAnimation>(hero)
                               : h.go->AddComponent<Spine::SkeletonAnimation>();
        h.utils = AddUtils(h.go, copy);
        return h;
    }
    static SpineUtilsBase* AddUtils(GameObject* go, Copy copy) {
        if (copy == Copy::Global) return go->AddComponent<::SpineUtils>();
        return go->AddComponent<QuorrinUlts::SpineUtils>();
    }
    /// Builds a holder's skeleton from "utils_hero".
    void MakeReady(const Holder& h) const {
        h.skeleton->SetSkeletonDataAsset(hero);
        h.skeleton->Initialize(false);
    }

    Spine::SkeletonDataAssetPtr hero, other;
    RoutineRunner* runner = nullptr;
    GameObject* canvas = nullptr;
};

inline const char* CopyName(Copy copy) {
    return copy == Copy::Global ? "Global" : "Quorrin";
}
inline const char* KindName(Kind kind) {
    return kind == Kind::World ? "World" : "Ui";
}
inline void PrintTo(Copy copy, std::ostream* out) {
    *out << CopyName(copy);
}
inline void PrintTo(Kind kind, std::ostream* out) {
    *out << KindName(kind);
}

}  // namespace spinetest
