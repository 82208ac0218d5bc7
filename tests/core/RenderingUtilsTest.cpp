// Rendering and UI helpers of the toolbox: sorting setters, turning world sprites into UI images, ray-hit
// sorting, the event-trigger callback lists and the pointer-over-element test.
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "core/utils/EventTriggerExtensions.h"
#include "core/utils/PhysicsExtensions.h"
#include "core/utils/RendererUtils.h"
#include "core/utils/UIHelper.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventTrigger.h"
#include "tests/platform/ui/UITestSupport.h"

// The helper class can be reached both through the namespace and by its short name, and both must
// denote one type. A second class declared under either name stops the build here instead of
// letting the tests exercise the wrong one.
static_assert(std::is_same_v<QuorrinUlts::Ults::RendererUtils, RendererUtils>);
static_assert(std::is_same_v<QuorrinUlts::Ults::PhysicsExtensions, PhysicsExtensions>);

using QuorrinUlts::Ults::EventTriggerExtensions;
using QuorrinUlts::Ults::UIHelper;

namespace {

// The sprite registry and the sorting layers are reached through static calls, so every test
// shares them. The registry is emptied on both sides of a test, which keeps sprites made in one
// out of the next.
class RenderingUtilsTest : public UITest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the registry is cleared while
        // the UI test environment still stands.
        UITest::SetUp();
        SpriteRegistry::Clear();
        // The sorting test relies on these names: "Default" has to be listed because an unknown
        // layer falls back to it, and "Nope" has to stay out.
        SortingLayers::Set({"Back", "Default", "Fruit", "Top"});
    }
    void TearDown() override {
        SpriteRegistry::Clear();
        UITest::TearDown();
    }
    // The name comes from the width alone, so a 64-pixel sprite is "s64" and two sprites of equal
    // width would share a name. Tests should tell sprites apart by pointer, as the ones here do.
    static SpritePtr MakeSprite(int w, int h, float ppu) {
        return Sprite::Create("s" + std::to_string(w), Texture::Create(w, h, Color::white()), {0.5f, 0.5f},
                              ppu);
    }
    // The sprite pointer is taken by value and moved on, so the caller keeps its own copy and can
    // hand the same sprite to several objects.
    SpriteRenderer* MakeSpriteOn(GameObject* go, SpritePtr sprite) {
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(std::move(sprite));
        return r;
    }
};

}  // namespace

// ---- sorting ----

TEST_F(RenderingUtilsTest, SetSortingSetsTheLayerTheOrderOrBoth) {
    // Null and -1 are markers that select an overload, so this table cannot express a negative
    // order passed together with a layer.
    struct Case {
        const char* layer;  // nullptr: the order-only overload
        int order;          // -1: the layer-only overload
        std::string expectedLayer;
        int expectedOrder;
    };
    // Each case starts from layer "Back", order 5.
    const Case cases[] = {
        {"Fruit", 3, "Fruit", 3},
        {"Top", -1, "Top", 5},
        {nullptr, 7, "Back", 7},
        {"Nope", 2, "Default", 2},  // an unknown layer is logged and falls back to "Default"
    };
    auto* renderer = GameObject::Create("r")->AddComponent<SpriteRenderer>();
    auto* group = GameObject::Create("g")->AddComponent<SortingGroup>();
    // Both targets go back to "Back" and 5 before each case, because the single-value overloads
    // must leave the other property alone. {"Top", -1} shows it by still having order 5, {nullptr,
    // 7} by still having layer "Back".
    for (const Case& c : cases) {
        renderer->SetSortingLayerName("Back");
        renderer->SetSortingOrder(5);
        group->SetSortingLayerName("Back");
        group->SetSortingOrder(5);
        if (!c.layer) {
            RendererUtils::SetSorting(renderer, c.order);
            RendererUtils::SetSorting(group, c.order);
        } else if (c.order < 0) {
            RendererUtils::SetSorting(renderer, c.layer);
            RendererUtils::SetSorting(group, c.layer);
        } else {
            RendererUtils::SetSorting(renderer, c.layer, c.order);
            RendererUtils::SetSorting(group, c.layer, c.order);
        }
        EXPECT_EQ(renderer->sortingLayerName(), c.expectedLayer) << (c.layer ? c.layer : "-");
        EXPECT_EQ(renderer->sortingOrder(), c.expectedOrder);
        EXPECT_EQ(group->sortingLayerName(), c.expectedLayer);
        EXPECT_EQ(group->sortingOrder(), c.expectedOrder);
    }
    // A bare nullptr would fit the renderer and the group overload equally well and not compile,
    // so the casts pick one each.
    RendererUtils::SetSorting(static_cast<RendererComponent*>(nullptr), "Top", 1);
    RendererUtils::SetSorting(static_cast<SortingGroup*>(nullptr), 1);
    // The count covers the whole test, with one error for each null call. Whatever is logged for
    // "Nope" must therefore not match this text at error level.
    EXPECT_EQ(log.Count(LogLevel::Error, "RendererUtils.SetSorting: the"), 2);
}

// ---- sprites to images ----

TEST_F(RenderingUtilsTest, ConvertAllSpriteToImageTurnsActiveSpriteRenderersIntoImages) {
    // The tree holds one object for each outcome: Board gains an image, Child already has one,
    // Asleep is inactive and Plain has no rectangle. Each carries a sprite renderer, so what
    // differs afterwards comes from the object and not from a missing sprite.
    RectTransform* parent = UIObject::CreateRect("Board");
    // The size in units is pixels divided by pixels per unit: 64 x 32 at 32 gives 2 x 1, and 10 x
    // 20 at 100 gives 0.1 x 0.2. The sizeDelta checks below expect these values.
    SpritePtr big = MakeSprite(64, 32, 32), small = MakeSprite(10, 20, 100);
    MakeSpriteOn(parent->gameObject(), big);
    RectTransform* child = UIObject::CreateRect("Child", parent);
    MakeSpriteOn(child->gameObject(), small);
    // An existing image is given the sprite instead of a second one.
    auto* existing = child->gameObject()->AddComponent<Image>();
    RectTransform* asleep = UIObject::CreateRect("Asleep", parent);
    MakeSpriteOn(asleep->gameObject(), small);
    asleep->gameObject()->SetActive(false);
    GameObject* plain = GameObject::Create("Plain", parent);
    MakeSpriteOn(plain, small);

    RendererUtils::ConvertAllSpriteToImage(parent);
    // Destroyed components go away at the flush, so the checks that the sprite renderers are gone
    // have to come after it.
    Engine::FlushDestroys();

    // This is an ASSERT because the next line dereferences the image; a missing one ends the test
    // here instead of crashing it.
    ASSERT_NE(parent->gameObject()->GetComponent<Image>(), nullptr);
    EXPECT_EQ(parent->gameObject()->GetComponent<Image>()->sprite(), big);
    EXPECT_EQ(parent->sizeDelta(), (Vector2{2, 1})) << "64 x 32 pixels at 32 pixels per unit";
    EXPECT_EQ(parent->gameObject()->GetComponent<SpriteRenderer>(), nullptr);

    EXPECT_EQ(child->gameObject()->GetComponents<Image>().size(), 1u);
    EXPECT_EQ(existing->sprite(), small);
    EXPECT_EQ(child->sizeDelta(), (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(child->gameObject()->GetComponent<SpriteRenderer>(), nullptr);

    // Inactive objects are not searched; a plain transform cannot carry an image and is left alone.
    EXPECT_NE(asleep->gameObject()->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(asleep->gameObject()->GetComponent<Image>(), nullptr);
    // Plain keeps its renderer, so a refused conversion must not remove the old component before
    // it knows that an image can take its place.
    EXPECT_NE(plain->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "'Plain' has a plain transform"), 1);

    RendererUtils::ConvertAllSpriteToImage(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "the parent is null"), 1);
}

// ---- ray hits ----

TEST_F(RenderingUtilsTest, SortRaycastHitsOrdersByDistanceAndPutsEmptyHitsLast) {
    // Only the object and the point are filled in, with no distance, so the expected order can
    // come only from measuring each point against the origin passed to the sort.
    auto hitOn = [](const char* name, Vector3 point) {
        RaycastResult r;
        r.gameObject = GameObject::Create(name);
        r.worldPosition = point;
        return r;
    };
    RaycastResult none;
    none.worldPosition = {0, 0, 0.5f};  // nearest of all, but it hit nothing
    // This point is 0.1 from the origin, far closer than Near at 5, yet its object is destroyed
    // before the sort. The flush completes the destruction, after which the handle tests as empty
    // and the hit must rank with those that hit nothing.
    RaycastResult gone = hitOn("Gone", {0, 0, 0.1f});
    Object::Destroy(gone.gameObject.get());
    Engine::FlushDestroys();
    // Each ordered comparison with NaN is false, so comparing distances with a plain less-than
    // would break the strict weak ordering that the standard sorts require. Such a point needs a
    // rule of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();

    // The distances are 30 for Far, 5 for Near (the root of 9 + 16) and 10 for both Mid and
    // MidToo. That tie shows whether the sort is stable.
    std::vector<RaycastResult> hits{none,
                                    hitOn("Far", {0, 0, 30}),
                                    hitOn("Broken", {nan, 0, 0}),
                                    gone,
                                    hitOn("Near", {3, 4, 0}),  // 5 from the origin
                                    hitOn("Mid", {0, 10, 0}),
                                    hitOn("MidToo", {0, -10, 0})};
    // The exact comparison of info lines below must see only what the sort writes, not anything
    // logged while the objects were made and destroyed.
    log.Clear();
    PhysicsExtensions::SortRaycastHits({0, 0, 0}, hits);

    // The hit without an object and the destroyed one both become "-", so their order relative to
    // each other is not checked.
    std::vector<std::string> order;
    for (const RaycastResult& h : hits)
        order.push_back(h.gameObject ? h.gameObject->name() : "-");
    EXPECT_EQ(order, (std::vector<std::string>{"Near", "Mid", "MidToo", "Far", "Broken", "-", "-"}))
        << "equal distances keep their order; a point that is not a number goes after the real ones";
    // The number is the position after sorting. Hits without a live object get no line, so seven
    // hits give five lines.
    EXPECT_EQ(log.Lines(LogLevel::Info),
              (std::vector<std::string>{"0: Near", "1: Mid", "2: MidToo", "3: Far", "4: Broken"}));
}

// ---- event triggers ----

TEST_F(RenderingUtilsTest, GetEventReturnsTheFirstEntryOfAKindOrAppendsOne) {
    // PointerDown is entered twice so that the first match, at index 1, differs from the last. All
    // callbacks are empty, so only comparing addresses can tell which entry came back.
    auto* trigger = UIObject::Create("Btn")->AddComponent<EventTrigger>();
    trigger->triggers().push_back({EventTriggerType::PointerClick, {}});
    trigger->triggers().push_back({EventTriggerType::PointerDown, {}});
    trigger->triggers().push_back({EventTriggerType::PointerDown, {}});

    EXPECT_EQ(&EventTriggerExtensions::GetEvent(*trigger, EventTriggerType::PointerDown),
              &trigger->triggers()[1].callback);

    EventTrigger::TriggerEvent& drag = EventTriggerExtensions::GetEvent(*trigger, EventTriggerType::Drag);
    ASSERT_EQ(trigger->triggers().size(), 4u);
    EXPECT_EQ(trigger->triggers().back().eventID, EventTriggerType::Drag);
    EXPECT_EQ(drag.listenerCount(), 0);
    EXPECT_EQ(&EventTriggerExtensions::GetEvent(*trigger, EventTriggerType::Drag), &drag)
        << "no second entry";
    EXPECT_EQ(trigger->triggers().size(), 4u);

    // The list stays valid while more entries are appended, and the trigger calls it.
    int drags = 0;
    drag.AddListener([&](BaseEventData&) { ++drags; });
    // Neither kind is in the list yet, so the two calls grow it from four entries to six. The
    // reference in drag must survive that; storage that moved its callbacks on growth would leave
    // it dangling.
    EventTriggerExtensions::GetEvent(*trigger, EventTriggerType::EndDrag);
    EventTriggerExtensions::GetEvent(*trigger, EventTriggerType::BeginDrag);
    PointerEventData data(nullptr);
    // A count of exactly one shows that the trigger reaches the listener through the Drag entry
    // and that the entries appended later do not run it too.
    trigger->OnDrag(data);
    EXPECT_EQ(drags, 1);
}

// ---- pointer over an element ----

TEST_F(RenderingUtilsTest, IsPointerOverUIElementTestsTheHitObjectItself) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* raycaster = canvas->gameObject()->GetComponent<GraphicRaycaster>();
    Image* button = MakeImage(canvas->transform(), "Button", {0, 0}, {200, 200});
    Image* icon = MakeImage(button->transform(), "Icon", {0, 0}, {50, 50});
    icon->SetRaycastTarget(false);
    GameObject* system = GameObject::Create("EventSystem");
    auto* events = system->AddComponent<EventSystem>();

    // The move is fed as input and the frame then processes it, so the queries have to come after
    // Frame() to see the new position.
    Input::FeedPointer(Input::PointerEvent::Move, {540, 960});
    Engine::Frame();
    EXPECT_TRUE(UIHelper::IsPointerOverUIElement(button->gameObject(), raycaster, events));
    EXPECT_FALSE(UIHelper::IsPointerOverUIElement(icon->gameObject(), raycaster, events))
        << "not a raycast target";
    EXPECT_FALSE(UIHelper::IsPointerOverUIElement(canvas->gameObject(), raycaster, events))
        << "the hit's ancestors do not count";
    // The hit list is static and shared by the calls. Three queries have run and it still holds
    // one hit, so each query must start from an empty list.
    EXPECT_EQ(UIHelper::results.size(), 1u);

    Input::FeedPointer(Input::PointerEvent::Move, {100, 100});
    Engine::Frame();
    // A null event system is accepted. The pointer has left the button, so the earlier hit must
    // also be gone from the shared list.
    EXPECT_FALSE(UIHelper::IsPointerOverUIElement(button->gameObject(), raycaster, nullptr));
    EXPECT_TRUE(UIHelper::results.empty());

    EXPECT_FALSE(UIHelper::IsPointerOverUIElement(button->gameObject(), nullptr, events));
    // One error in total belongs to the null raycaster, which also proves that the null event
    // system above logged none.
    EXPECT_EQ(log.Count(LogLevel::Error, "UIHelper.IsPointerOverUIElement"), 1);
}
