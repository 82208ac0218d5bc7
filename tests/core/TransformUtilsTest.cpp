// Hierarchy helpers: searches by name and prefix (case rules, depth-first order, what is and is not
// searched), child counts, searches up the parent chain, the rectangle view of a component and the
// camera-depth conversion.
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/utils/TransformUlts.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIObject.h"
#include "tests/support/EngineTest.h"

// The same class must be meant by the short and the qualified name, so the tests below, which use
// the short one, cover callers of both.
static_assert(std::is_same_v<QuorrinUlts::Ults::TransformUlts, TransformUlts>);

namespace {

// It has no behaviour and only the tests add it, so each one that a lookup returns was placed
// there on purpose.
class Marker : public Component {};

// Comparing names makes a failed check readable, and a null entry shows up as text instead of
// crashing. Objects of equal name look alike here, so tests that must tell the two Dup objects
// apart compare pointers.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (GameObject* go : objects)
        out.push_back(go ? go->name() : "<null>");
    return out;
}

// root
//  +- Panel
//  |   +- ItemA
//  |   +- Item_1
//  |   +- ItemHidden   (inactive)
//  |   +- item_2
//  |   +- Other
//  +- ItemGroup
//  |   +- ItemInner
//  +- Deep
//  |   +- Leaf
//  |       +- Dup
//  +- Dup
class TransformUtilsTest : public EngineTest {
protected:
    // The order of these calls is the sibling order, and the searches depend on it: ItemA must
    // come before the other items, and Deep before the direct Dup. Adding a child to Panel or Root
    // also changes the expected child counts and the GetChild() indexes used below.
    void SetUp() override {
        EngineTest::SetUp();
        root = Make("Root", nullptr);
        panel = Make("Panel", root);
        itemA = Make("ItemA", panel);
        Make("Item_1", panel);
        hidden = Make("ItemHidden", panel);
        Make("item_2", panel);
        Make("Other", panel);
        Transform* group = Make("ItemGroup", root);
        Make("ItemInner", group);
        deep = Make("Deep", root);
        leaf = Make("Leaf", deep);
        deepDup = Make("Dup", leaf);
        topDup = Make("Dup", root);
        // Only the object's own flag is switched off, and it has no children at this point, so
        // ItemHidden is the one inactive object in the tree.
        hidden->gameObject()->SetActive(false);
    }
    Transform* Make(const char* name, Transform* parent) {
        return GameObject::Create(name, parent)->transform();
    }

    Transform *root = nullptr, *panel = nullptr, *itemA = nullptr, *hidden = nullptr, *deep = nullptr,
              *leaf = nullptr, *deepDup = nullptr, *topDup = nullptr;
};

}  // namespace

TEST_F(TransformUtilsTest, FindChildInParentSearchesDescendantsDepthFirstIgnoringCase) {
    struct Case {
        const char* name;
        Transform* expected;
    };
    const Case cases[] = {
        {"panel", panel},
        {"ITEMA", itemA},
        {"leaf", leaf},
        // Pre-order: the Dup under Deep/Leaf comes before the Dup that is a direct child of the root.
        {"dup", deepDup},
        // The inactive ones are searched too.
        {"itemhidden", hidden},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TransformUlts::FindChildInParent(root, c.name), c.expected) << c.name;

    // The parent itself is not a candidate, nor is a name that is only a prefix.
    EXPECT_EQ(TransformUlts::FindChildInParent(root, "root"), nullptr);
    EXPECT_EQ(TransformUlts::FindChildInParent(root, "Pan"), nullptr);
    EXPECT_EQ(TransformUlts::FindChildInParent(leaf, "Dup"), deepDup);
    // The start object carries the searched name but has no children, so null is right: the search
    // looks below its argument only.
    EXPECT_EQ(TransformUlts::FindChildInParent(deepDup, "Dup"), nullptr);
}

TEST_F(TransformUtilsTest, FindDeepChildWithStartNameTakesTheFirstPrefixMatchInPreOrder) {
    // Panel is visited first and does not match, then its first child does. ItemGroup also matches
    // and is nearer to the root, but it comes later in pre-order.
    EXPECT_EQ(TransformUlts::FindDeepChildWithStartName(root, "item"), itemA);
    EXPECT_EQ(TransformUlts::FindDeepChildWithStartName(root, "LE"), leaf);
    EXPECT_EQ(TransformUlts::FindDeepChildWithStartName(root, "du"), deepDup);
    EXPECT_EQ(TransformUlts::FindDeepChildWithStartName(root, "Ro"), nullptr) << "not the parent itself";
    EXPECT_EQ(TransformUlts::FindDeepChildWithStartName(root, "Panels"), nullptr) << "longer than the name";
    EXPECT_EQ(TransformUlts::FindDeepChildWithStartName(root, ""), panel) << "an empty prefix matches all";
}

TEST_F(TransformUtilsTest, FindDeepChildsWithStartNameStopsAtAMatchingChild) {
    // Panel does not match, so the search goes into it and collects four children, the inactive
    // one included. ItemGroup matches and is taken, which ends the search on that branch.
    EXPECT_EQ(Names(TransformUlts::FindDeepChildsWithStartName(root, "ITEM")),
              (std::vector<std::string>{"ItemA", "Item_1", "ItemHidden", "item_2", "ItemGroup"}))
        << "ItemInner lies under the matching ItemGroup and is not reported";
    EXPECT_EQ(Names(TransformUlts::FindDeepChildsWithStartName(root, "dup")),
              (std::vector<std::string>{"Dup", "Dup"}));
    EXPECT_TRUE(TransformUlts::FindDeepChildsWithStartName(root, "zzz").empty());
    // An empty prefix would match any child, so the empty result can come only from ItemA having
    // none.
    EXPECT_TRUE(TransformUlts::FindDeepChildsWithStartName(itemA, "").empty()) << "no children";
}

TEST_F(TransformUtilsTest, FindChildsSameDeepCollectsTheMatchesSiblingsCaseSensitively) {
    // The flag reads backwards, as the toolbox has always had it: true skips the inactive siblings.
    struct Case {
        const char* prefix;
        bool includeInactive;
        std::vector<std::string> expected;
    };
    // The first prefix match fixes the level, and then the children of its parent are filtered.
    // "Item" finds ItemA, so Panel's children are tested and ItemGroup, one level higher, is left
    // out. With "item" the search still lands on ItemA, but the exact filter lets only item_2
    // through. "Nothing" finds no start and so no level to filter.
    const Case cases[] = {
        {"Item", true, {"ItemA", "Item_1"}},
        {"Item", false, {"ItemA", "Item_1", "ItemHidden"}},
        // The deep search ignores case and finds ItemA; its siblings are then tested with the exact
        // prefix, which none of them (item_2 included) has.
        {"item", false, {"item_2"}},
        {"Lea", false, {"Leaf"}},
        {"Nothing", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(TransformUlts::FindChildsSameDeep(root, c.prefix, c.includeInactive)), c.expected)
            << c.prefix << " " << c.includeInactive;
}

TEST_F(TransformUtilsTest, GetChildCountCountsDirectChildrenOptionallyOnlyActiveOnes) {
    // Here true does include inactive children, the opposite of the flag of FindChildsSameDeep.
    // Panel has five children, and ItemHidden is the one dropped with false.
    EXPECT_EQ(TransformUlts::GetChildCount(panel, true), 5);
    EXPECT_EQ(TransformUlts::GetChildCount(panel, false), 4);
    EXPECT_EQ(TransformUlts::GetChildCount(root, true), 4) << "direct children only";
    EXPECT_EQ(TransformUlts::GetChildCount(itemA, false), 0);

    // A child that is active itself under an inactive parent still counts as active.
    Transform* under = Make("Under", hidden);
    // The count reads the child's own flag and not its state in the hierarchy. Under is itself
    // active, so it counts as 1 although the next check shows it is effectively inactive.
    EXPECT_EQ(TransformUlts::GetChildCount(hidden, false), 1);
    EXPECT_FALSE(under->gameObject()->activeInHierarchy());
}

TEST_F(TransformUtilsTest, ParentSearchesStartAtTheObjectItselfAndGoUp) {
    // The test is case-sensitive and matches Deep and both Dup objects. From Leaf the search
    // therefore passes over Leaf and stops at Deep; from ItemA it runs through Panel and Root and
    // finds nothing.
    auto startsWithD = [](GameObject* go) { return go->name()[0] == 'D'; };
    EXPECT_EQ(TransformUlts::FindObjectInParent(deepDup, startsWithD), deepDup->gameObject())
        << "itself first";
    EXPECT_EQ(TransformUlts::FindObjectInParent(leaf, startsWithD), deep->gameObject());
    EXPECT_EQ(TransformUlts::FindObjectInParent(itemA, startsWithD), nullptr);
    EXPECT_EQ(TransformUlts::FindObjectInParent(leaf, {}), nullptr) << "an empty test matches nothing";

    // The list starts with two stale entries, so a helper that only appended would return four
    // objects instead of two.
    std::vector<GameObject*> list{itemA->gameObject(), itemA->gameObject()};
    TransformUlts::FindObjectsInParent(deepDup, startsWithD, list);
    EXPECT_EQ(list, (std::vector<GameObject*>{deepDup->gameObject(), deep->gameObject()}))
        << "the caller's list is emptied first, then filled nearest first";
    // The list still holds the two objects from the call above, so it must be emptied even when
    // nothing matches.
    TransformUlts::FindObjectsInParent(itemA, startsWithD, list);
    EXPECT_TRUE(list.empty());
}

TEST_F(TransformUtilsTest, RectTransformViewsARectangleAndRefusesAPlainTransform) {
    GameObject* ui = UIObject::Create("Button");
    auto* onUi = ui->AddComponent<Marker>();
    // Any component on the object will do as a starting point, whether an ordinary one as here or
    // the transform itself as on the next line.
    EXPECT_EQ(TransformUlts::RectTransform(onUi), RectTransform::Of(ui));
    EXPECT_EQ(TransformUlts::RectTransform(ui->transform()), RectTransform::Of(ui));

    auto* onPlain = itemA->gameObject()->AddComponent<Marker>();
    // A try block is used because both the exact type and the text are checked. FAIL() runs only
    // if nothing was thrown.
    try {
        TransformUlts::RectTransform(onPlain);
        FAIL() << "a plain transform must not pass as a rectangle";
    } catch (const std::bad_cast& e) {
        // The exception is caught as std::bad_cast, so callers that know only the standard type
        // can handle it, while its dynamic type must still be InvalidCastException.
        EXPECT_NE(dynamic_cast<const InvalidCastException*>(&e), nullptr);
        EXPECT_STREQ(e.what(), "Specified cast is not valid.");
    }
    // Null is reported by a different exception than a wrong transform. The helpers in the last
    // test log an error and return an empty result instead.
    EXPECT_THROW(TransformUlts::RectTransform(nullptr), std::invalid_argument);
}

TEST_F(TransformUtilsTest, GetComponentsInChildrenFDLooksAtDirectChildrenOnly) {
    // Panel's children 0, 1 and 2 are ItemA, Item_1 and ItemHidden. Item_1 gets no marker of its
    // own, only its child does, so a search that went deeper would return a third entry.
    Marker* a = panel->GetChild(0)->gameObject()->AddComponent<Marker>();
    Marker* c = panel->GetChild(2)->gameObject()->AddComponent<Marker>();  // inactive, still taken
    panel->gameObject()->AddComponent<Marker>();                           // the parent's own: not
    Make("Grandchild", panel->GetChild(1))->gameObject()->AddComponent<Marker>();
    EXPECT_EQ(TransformUlts::GetComponentsInChildrenFD<Marker>(panel), (std::vector<Marker*>{a, c}));
    // ItemA now carries a marker itself but has no children, so the empty result confirms that the
    // start object is left out.
    EXPECT_TRUE(TransformUlts::GetComponentsInChildrenFD<Marker>(itemA).empty());
}

TEST_F(TransformUtilsTest, FromCameraToWorldPutsThePointAtTheAskedDepth) {
    GameObject* go = GameObject::Create("Main Camera");
    go->transform()->SetPosition({1, 2, -10});
    auto* camera = go->AddComponent<Camera>();

    struct Case {
        Vector3 from;
        float depth;
        Vector3 expected;
    };
    // The camera stands at z = -10, so the resulting z is -10 plus the depth: depth 4 gives -6 and
    // depth 10 gives 0. The z of the input point has no effect, as the 5 in the second case shows.
    const Case cases[] = {
        {{1, 2, 0}, 10, {1, 2, 0}},
        {{3, -4, 5}, 4, {3, -4, -6}},  // an orthographic view keeps x and y
        {{0, 0, -10}, 0, {0, 0, -10}},
    };
    for (const Case& c : cases) {
        Vector3 got = TransformUlts::FromCameraToWorld(c.from, camera, c.depth);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-3f);
    }
    // Without a camera the point comes back as it was passed in, so it can be compared exactly and
    // not within a tolerance.
    EXPECT_EQ(TransformUlts::FromCameraToWorld({7, 8, 9}, nullptr, 3), (Vector3{7, 8, 9}));
    EXPECT_EQ(log.Count(LogLevel::Error, "camera is null"), 1);
}

TEST_F(TransformUtilsTest, NullArgumentsLogAndGiveEmptyResults) {
    std::vector<GameObject*> list{itemA->gameObject()};
    EXPECT_EQ(TransformUlts::FindChildInParent(nullptr, "a"), nullptr);
    EXPECT_EQ(TransformUlts::FindDeepChildWithStartName(nullptr, "a"), nullptr);
    EXPECT_TRUE(TransformUlts::FindDeepChildsWithStartName(nullptr, "a").empty());
    EXPECT_TRUE(TransformUlts::FindChildsSameDeep(nullptr, "a", true).empty());
    EXPECT_EQ(TransformUlts::GetChildCount(nullptr, true), 0);
    // The test accepts anything, so a null result can come only from the missing start object.
    EXPECT_EQ(TransformUlts::FindObjectInParent(nullptr, [](GameObject*) { return true; }), nullptr);
    TransformUlts::FindObjectsInParent(
        nullptr, [](GameObject*) { return true; }, list);
    // The list held ItemA before the call, so the caller's list must be emptied even when there is
    // no transform to search from.
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(TransformUlts::GetComponentsInChildrenFD<Marker>(nullptr).empty());
    // Eight calls give eight errors, one each. A helper built on another one, as a sibling search
    // on a deep search, must not report the same null twice.
    EXPECT_EQ(log.Count(LogLevel::Error, "the transform is null"), 8);
}
