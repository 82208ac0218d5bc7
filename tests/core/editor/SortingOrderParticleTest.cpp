/*
 * Renders a small scene and reads pixels back to check that SortingOrderParticle applies a sorting
 * layer, order and mask mode to the renderers in its list. SetUp places two listed sparks and an
 * unlisted one around a green sprite, and Seen draws a frame and samples the two listed positions.
 * The parameterized fixture reuses that scene for layers that don't exist, where the result is one
 * logged error and a fallback to "Default". The last test checks the same fallback on a renderer
 * directly, without the sorter.
 */
#include "core/editor/SortingOrderParticle.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderSceneTest.h"

namespace {

using Loomkit::Assistants::Helper::SortingOrderParticle;

// An effect of two particle systems (a red spark left of the centre, a blue one right of it) over a green
// sprite at "Default", order 0, covering both.
class SortingOrderParticleTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        // A layer's id is its position in this list: "Back" is 0, "Default" 1 and "Front" 2. The
        // tests below rely on those numbers.
        SortingLayers::Set({"Back", "Default", "Front"});
        MakeCamera();
        GameObject* green = GameObject::Create("Board");
        green->AddComponent<SpriteRenderer>()->SetSprite(
            Sprite::Create("green", Texture::Create(300, 300, Color(0, 1, 0))));
        GameObject* effect = GameObject::Create("Effect");
        sorter = effect->AddComponent<SortingOrderParticle>();
        red = Spark("Red", effect, -1, Color(1, 0, 0));
        blue = Spark("Blue", effect, 1, Color(0, 0, 1));
        sorter->listParticleRender = {red, blue};
        // A child of the effect like the other two but kept out of the list, so a change that
        // followed the hierarchy instead of the list would show up on it.
        outside = Spark("Outside", effect, 0, Color(1, 1, 1));
    }

    // Makes one motionless particle: no continuous emission, a single burst of one at time 0, no
    // speed and a lifetime of 100 seconds. It therefore stays put while the tests step frames, and
    // its colour can be read at a fixed point.
    static ParticleSystemRenderer* Spark(const std::string& name, GameObject* parent, float x, Color color) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->transform()->SetPosition({x, 0, 0});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetRateOverTime(0);
        ps->SetStartSpeed(0);
        ps->SetStartSize(1);
        ps->SetStartLifetime(100);
        ps->SetStartColor(color);
        ps->AddBurst(0, 1);
        auto* renderer = go->GetComponent<ParticleSystemRenderer>();
        // "Back" lies behind the sprite's layer, so a new spark starts out hidden.
        renderer->SetSortingLayerName("Back");
        return renderer;
    }

    // What shows where the red and the blue spark are.
    std::pair<Rgba, Rgba> Seen() {
        // Changes to layer or order show only in a newly drawn frame, so one is run before the
        // pixels are read.
        Engine::Frame();
        return {AtWorld(-1, 0), AtWorld(1, 0)};
    }

    // Plain pointers to components that belong to their game objects; SetUp fills them for each
    // test.
    SortingOrderParticle* sorter = nullptr;
    ParticleSystemRenderer* red = nullptr;
    ParticleSystemRenderer* blue = nullptr;
    ParticleSystemRenderer* outside = nullptr;
};

TEST_F(SortingOrderParticleTest, TheWholeEffectMovesAboveOrBelowTheSpriteAsOne) {
    using Both = std::pair<Rgba, Rgba>;
    const Both behind{kGreen, kGreen}, above{kRed, kBlue};
    EXPECT_EQ(Seen(), behind);

    sorter->SetSortingLayer("Front");
    EXPECT_EQ(Seen(), above);
    sorter->SetSortingLayer(0);  // "Back" by its id
    EXPECT_EQ(Seen(), behind);
    sorter->SetSortingLayer(SortingLayers::IndexOf("Default"));
    // Sparks and sprite now share "Default", so the order decides: 1 draws over the sprite's 0,
    // and -1 draws under it.
    sorter->SetSortingOrder(1);
    EXPECT_EQ(Seen(), above);
    sorter->SetSortingOrder(-1);
    EXPECT_EQ(Seen(), behind);

    for (ParticleSystemRenderer* r : {red, blue}) {
        EXPECT_EQ(r->sortingLayerName(), "Default");
        EXPECT_EQ(r->sortingLayerID(), 1);
        EXPECT_EQ(r->sortingOrder(), -1);
    }
    EXPECT_EQ(outside->sortingLayerName(), "Back") << "a renderer outside the list is left alone";
    EXPECT_EQ(outside->sortingOrder(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct BadLayerCase {
    const char* label;
    // Holds either an id or a name, so one table covers both overloads of SetSortingLayer.
    std::variant<int, const char*> layer;
    const char* error;
};

class SortingOrderParticleBadLayerTest : public SortingOrderParticleTest,
                                         public ::testing::WithParamInterface<BadLayerCase> {};

TEST_P(SortingOrderParticleBadLayerTest, AnUnknownLayerIsOneErrorAndEveryRendererGoesToDefault) {
    const BadLayerCase& c = GetParam();
    // Starting from "Front" makes the later "Default" a real change and not a value left over from
    // before.
    sorter->SetSortingLayer("Front");
    Object::Destroy(blue->gameObject());
    Engine::Frame();  // the list now holds a destroyed renderer, which is skipped
    if (std::holds_alternative<int>(c.layer))
        sorter->SetSortingLayer(std::get<int>(c.layer));
    else
        sorter->SetSortingLayer(std::get<const char*>(c.layer));
    // Counting all errors as well as the expected one shows that skipping the destroyed renderer
    // logs no error of its own.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, c.error), 1);
    EXPECT_EQ(red->sortingLayerName(), "Default");
    EXPECT_EQ(outside->sortingLayerName(), "Back");
}

// Three layers make 0 to 2 the valid ids, so 3 is the first one past the end. A mask bit such as 1
// << 8 is taken as the plain id 256 and refused too.
INSTANTIATE_TEST_SUITE_P(
    Layers, SortingOrderParticleBadLayerTest,
    ::testing::Values(BadLayerCase{"IdPastTheEnd", 3, "SortingOrderParticle: no sorting layer has the id 3"},
                      BadLayerCase{"NegativeId", -1, "SortingOrderParticle: no sorting layer has the id -1"},
                      BadLayerCase{"LayerMaskBits", 1 << 8, "no sorting layer has the id 256"},
                      BadLayerCase{"UnknownName", "Sky",
                                   "SortingOrderParticle: no sorting layer named 'Sky'"},
                      BadLayerCase{"EmptyName", "", "SortingOrderParticle: no sorting layer named ''"}),
    [](const ::testing::TestParamInfo<BadLayerCase>& info) { return std::string(info.param.label); });

TEST_F(SortingOrderParticleTest, TheMaskModeReachesEveryListedRenderer) {
    EXPECT_EQ(red->maskInteraction(), SpriteMaskInteraction::None);
    // None comes last, so the way back from a mask mode is covered as well as the way in.
    for (SpriteMaskInteraction mode :
         {SpriteMaskInteraction::VisibleInsideMask, SpriteMaskInteraction::VisibleOutsideMask,
          SpriteMaskInteraction::None}) {
        sorter->SetMask(mode);
        EXPECT_EQ(red->maskInteraction(), mode);
        EXPECT_EQ(blue->maskInteraction(), mode);
    }
    sorter->SetMask(SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_EQ(outside->maskInteraction(), SpriteMaskInteraction::None);
    // The parentheses around the pair keep the comma in its template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ(Seen(), (std::pair<Rgba, Rgba>{kGreen, kGreen})) << "the mode changes nothing drawn";
}

TEST_F(SortingOrderParticleTest, ARendererSetByAnIdThatNamesNoLayerTakesDefault) {
    outside->SetSortingLayerID(2);
    EXPECT_EQ(outside->sortingLayerName(), "Front");
    EXPECT_EQ(outside->sortingLayerID(), 2);
    // Id 2 was accepted just before, so 7 has to move the renderer from "Front" to "Default" and
    // not merely leave it where it was.
    outside->SetSortingLayerID(7);
    EXPECT_EQ(outside->sortingLayerName(), "Default");
    EXPECT_EQ(log.Count(LogLevel::Error, "ParticleSystemRenderer: no sorting layer has the id 7"), 1);
}

}  // namespace
