// The pooled templates of the game: every fruit carries what the board needs on its root object, every
// row of "PoolingTable" gives an object of the right kind for each of its variants, and registering the
// content again changes nothing.
#include <set>

#include "framework/pool/PoolingTable.h"
#include "game/content/ContentParts.h"
#include "game/gameplay/FruitController.h"
#include "game/gameplay/VfxMerge.h"
#include "game/ui/CoinIconUI.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/content/ContentFixture.h"

namespace ContentTesting {
namespace {

using Loomkit::ObjectPool::Scripts::PoolingTable;
using LoomkitSample::GamePlay::FruitController;
using LoomkitSample::GamePlay::VfxMerge;

using TemplatesTest = ContentTest;

TEST_F(TemplatesTest, EveryFruitCarriesItsIdBodyColliderAndIdleSpritesOnItsRoot) {
    for (int theme = 0; theme < Art::ThemeCount; ++theme)
        for (int id = 1; id <= 12; ++id) {
            // The trace names the theme and id in a failure message, as the same checks run for
            // each pair.
            SCOPED_TRACE("theme " + std::to_string(theme) + " id " + std::to_string(id));
            GameObject* go = Prefabs::Instantiate(Content::FruitTemplateName(id, theme));
            // The null checks that guard a later dereference are ASSERTs: they end the whole test,
            // including the remaining themes and ids.
            ASSERT_NE(go, nullptr);
            EXPECT_TRUE(go->CompareTag("Fruit"));
            EXPECT_TRUE(go->transform()->children().empty()) << "the fruit's enable step detaches children";
            auto* fruit = go->GetComponent<FruitController>();
            ASSERT_NE(fruit, nullptr);
            EXPECT_EQ(fruit->IdFruit(), id);
            // The controller's fields must point at the components of this very object. Comparing
            // pointers also catches a field wired to another object's body.
            EXPECT_EQ(fruit->_fruitBody.get(), go->GetComponent<Rigidbody2D>());
            auto* circle = go->GetComponent<CircleCollider2D>();
            ASSERT_NE(circle, nullptr);
            EXPECT_FLOAT_EQ(circle->radius(), Art::FruitRadius(id));
            // The size is asserted first because the next line reads element 0.
            ASSERT_EQ(fruit->_fruitColliders.size(), 1u);
            EXPECT_EQ(fruit->_fruitColliders[0].get(), circle);
            auto* icon = go->GetComponent<SpriteRenderer>();
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(fruit->iconFruit.get(), icon);
            ASSERT_NE(icon->sprite(), nullptr);
            EXPECT_EQ(icon->sprite()->name(), Art::FruitSpriteName(theme, id));
            // Two different idle pictures, the first being what the fruit shows at first.
            ASSERT_GE(fruit->AnimFruit.size(), 2u);
            EXPECT_EQ(fruit->AnimFruit[0], icon->sprite());
            // A set keeps one entry per sprite object, so its size equals the list's only when no
            // picture repeats: a list holding the same sprite twice gives 1 against 2.
            std::set<const Sprite*> distinct;
            for (const SpritePtr& s : fruit->AnimFruit) {
                ASSERT_NE(s, nullptr);
                distinct.insert(s.get());
            }
            EXPECT_EQ(distinct.size(), fruit->AnimFruit.size());
        }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TemplatesTest, AnEnabledFruitCyclesItsIdleSpritesOnItsRenderer) {
    GameObject* go = Prefabs::Instantiate(Content::FruitTemplateName(4, 1));
    auto* fruit = go->GetComponent<FruitController>();
    ASSERT_NE(fruit, nullptr);
    fruit->_fruitBody->SetBodyType(RigidbodyType2D::Kinematic);  // it stays where it is
    // One wait plus 0.1 s lies past the first picture change. The check below expects exactly one
    // change, so the margin has to stay shorter than the wait itself.
    RunSeconds(fruit->waitTimeChangeAnim + 0.1f);
    EXPECT_EQ(go->GetComponent<SpriteRenderer>()->sprite(), fruit->AnimFruit[1]);
}

/// What an object of a key must have, checked on every variant the pool gives.
struct RowCase {
    ePoolKey key;
    // Used twice: as the number of variants to request, counted from 0, and as the value
    // VariantCount must report.
    int variants;
    // True when the object must have a RectTransform, false when it must have none.
    bool ui;
};

TEST_F(TemplatesTest, EveryRowOfThePoolTableGivesItsKindOfObjectForEveryVariant) {
    PoolingManager* pool = MakePool();
    // The pooled objects are placed under this parent. It has to be active itself, or
    // activeInHierarchy below would be false for each of them.
    GameObject* parent = GameObject::Create("Parent");
    std::vector<RowCase> cases;
    // The fruit keys must be consecutive, since the key is computed: id 12 gives the value of
    // Fruit1 plus 11. Their two variants are the two themes.
    for (int id = 1; id <= 12; ++id)
        cases.push_back({ePoolKey(int(ePoolKey::Fruit1) + id - 1), 2, false});
    cases.push_back({ePoolKey::Target, 1, false});
    cases.push_back({ePoolKey::VfxFruit, 1, false});
    cases.push_back({ePoolKey::VfxRemove, 1, false});
    cases.push_back({ePoolKey::NotificationLabel, 1, true});
    cases.push_back({ePoolKey::Coin, 1, true});
    // Each of the nine variants has a picture of its own, matched below by the variant's index
    // from 0 to 8.
    cases.push_back({ePoolKey::Combo, 9, true});
    cases.push_back({ePoolKey::CoinHighFruitVfx, 1, true});

    for (const RowCase& c : cases) {
        SCOPED_TRACE(EnumName(c.key));
        for (int v = 0; v < c.variants; ++v) {
            SCOPED_TRACE("variant " + std::to_string(v));
            // Nothing is handed back to the pool during this test, so objects taken earlier stay
            // in use while later variants are requested.
            BasePooling* item = pool->GetObject(c.key, parent->transform(), v);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(pool->VariantCount(c.key), c.variants);
            EXPECT_TRUE(item->gameObject()->activeInHierarchy());
            // Comparing two booleans checks both directions: a board object with a RectTransform
            // fails just as a UI object without one does.
            EXPECT_EQ(RectTransform::Of(item) != nullptr, c.ui);
            GameObject* go = item->gameObject();
            switch (c.key) {
                case ePoolKey::Target:
                    EXPECT_EQ(go->GetComponent<SpriteRenderer>()->sprite()->name(), "TargetMarker");
                    break;
                case ePoolKey::VfxFruit: {
                    // The pool returns the common base type, so the cast also proves that the
                    // template's pooling component is of the expected class.
                    auto* vfx = dynamic_cast<VfxMerge*>(item);
                    ASSERT_NE(vfx, nullptr);
                    ASSERT_NE(vfx->vfx.get(), nullptr);
                    EXPECT_TRUE(vfx->vfx->HasAnimation("animation"));
                    break;
                }
                case ePoolKey::VfxRemove:
                    EXPECT_NE(go->GetComponentInChildren<SpriteRenderer>(), nullptr);
                    break;
                case ePoolKey::NotificationLabel:
                    EXPECT_EQ(go->GetComponent<Image>()->sprite()->name(), "Panel/Toast");
                    EXPECT_NE(go->GetComponentInChildren<Text>(true), nullptr);
                    break;
                case ePoolKey::Coin: {
                    auto* coin = go->GetComponent<LoomkitSample::GamePlay::UI::CoinIconUI>();
                    ASSERT_NE(coin, nullptr);
                    EXPECT_NE(coin->vfx.get(), nullptr);
                    EXPECT_EQ(go->GetComponent<Image>()->sprite()->name(), "Coin");
                    break;
                }
                case ePoolKey::Combo:
                    EXPECT_EQ(go->GetComponent<Image>()->sprite()->name(), Art::ComboSpriteName(v));
                    break;
                case ePoolKey::CoinHighFruitVfx:
                    EXPECT_NE(go->GetComponentInChildren<Image>(), nullptr);
                    break;
                // The fruit keys have no case of their own and end up here, so a new key of
                // another kind needs its own case above or it is checked as a fruit.
                default: {
                    auto* fruit = dynamic_cast<FruitController*>(item);
                    ASSERT_NE(fruit, nullptr);
                    // Key and id differ by 8, which fixes Fruit1 at the value 9: id 1 has key 9
                    // and id 12 has key 20. Moving the fruit keys in the enum breaks this.
                    EXPECT_EQ(fruit->IdFruit(), int(c.key) - 8);
                    EXPECT_EQ(go->GetComponent<SpriteRenderer>()->sprite()->name(),
                              Art::FruitSpriteName(v, fruit->IdFruit()));
                }
            }
            // No picture of the HUD's pieces stops the pointer from reaching the board.
            for (Graphic* g : go->GetComponentsInChildren<Graphic>(true))
                EXPECT_FALSE(g->raycastTarget()) << g->gameObject()->name();
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TemplatesTest, EveryTemplateTheTableNamesIsRegistered) {
    PoolingTable table;
    // Without a loaded table the loops below would have nothing to check, so a failed load ends
    // the test here.
    ASSERT_TRUE(Resources::Load(PoolingTable::ResourceName, table));
    // The count catches rows or paths that were added or lost, which the registration check alone
    // would miss. The total is 43, of which 24 are the 12 fruits in 2 themes and 9 are the combo
    // pictures.
    int paths = 0;
    for (const auto& row : table.Serializers)
        for (const std::string& path : row.ItemPooling.resourcePaths) {
            EXPECT_TRUE(Prefabs::Has(path)) << row.key << ": " << path;
            ++paths;
        }
    // After the reward banner, icon and sprite: the coin flight's landing sparkle.
    EXPECT_EQ(paths, 12 * 2 + 5 + 9 + 1 + 3 + 1);
}

TEST_F(TemplatesTest, RegisteringAgainKeepsWhatIsRegistered) {
    // A template registered by someone else under a content name stays as it is.
    Prefabs::Register(Content::TargetTemplate, [](GameObject& root) { root.SetTag("Mine"); });
    // Whatever the registration above logged is dropped, so the counts at the end cover the two
    // calls below.
    log.Clear();
    Content::RegisterGameContent();
    // The second call meets names that the first has already dealt with, and must pass over them
    // without a warning.
    Content::RegisterGameContent();
    // The tag is set by the function registered above, so it shows which registration Instantiate
    // used.
    EXPECT_EQ(Prefabs::Instantiate(Content::TargetTemplate)->tag(), "Mine");
    EXPECT_TRUE(Prefabs::Has(Content::FruitTemplateName(12, 1)));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TemplatesTest, TemplateNamesOutsideTheirRangesAreEmpty) {
    EXPECT_EQ(Content::FruitTemplateName(1, 0), "Pool/Fruit1/0");
    EXPECT_EQ(Content::FruitTemplateName(12, 1), "Pool/Fruit12/1");
    // The combo index counts from 0 but the name counts from 1: index 0 gives "Pool/Combo/1" and
    // index 8 gives "Pool/Combo/9". Fruit names carry the id and theme unchanged.
    EXPECT_EQ(Content::ComboTemplateName(0), "Pool/Combo/1");
    EXPECT_EQ(Content::ComboTemplateName(8), "Pool/Combo/9");
    // Each pair breaks one limit by a single step and keeps the other value valid: ids 0 and 13
    // with theme 0, then themes -1 and 2 with id 1.
    for (auto [id, theme] : {std::pair{0, 0}, std::pair{13, 0}, std::pair{1, -1}, std::pair{1, 2}})
        EXPECT_EQ(Content::FruitTemplateName(id, theme), "") << id << "/" << theme;
    EXPECT_EQ(Content::ComboTemplateName(-1), "");
    EXPECT_EQ(Content::ComboTemplateName(9), "");
}

}  // namespace
}  // namespace ContentTesting
