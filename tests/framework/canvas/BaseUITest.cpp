// Screen bases: the single-instance screen (its search, its validity test and the removal of a second copy,
// also when the manager pushes it while it is open) and the sample screens closing themselves.
#include <string>
#include <vector>

#include "framework/canvas/DemoScreens.h"
#include "tests/framework/canvas/CanvasManagerFixture.h"

namespace canvastest {
namespace {

using Loomkit::UI::Scripts::Menu_Popup::DemoMenu;
using Loomkit::UI::Scripts::Menu_Popup::DemoPopup;

using SingletonUITest = CanvasManagerTest;

// The search belongs to Instance() and registers the copy it finds, while IsInstanceValid() just
// reports on what is registered. So the order of the checks matters: false before the search, the
// inactive copy found, then true.
TEST_F(SingletonUITest, InstanceFindsTheFirstCopyInactiveOnesIncludedAndIsValidNeverSearches) {
    GameObject* go = GameObject::Create("Home");
    go->SetActive(false);  // inactive: its creation hook has not run, so nothing is registered yet
    auto* home = go->AddComponent<HomeScreen>();
    EXPECT_FALSE(HomeScreen::IsInstanceValid());
    EXPECT_EQ(HomeScreen::Instance(), home);
    EXPECT_TRUE(HomeScreen::IsInstanceValid());
    EXPECT_TRUE(log.Entries().empty());

    // Destroy takes effect at the flush, so both calls are needed before the registered copy
    // counts as gone.
    Object::Destroy(go);
    Engine::FlushDestroys();
    EXPECT_FALSE(HomeScreen::IsInstanceValid());
    EXPECT_EQ(HomeScreen::Instance(), nullptr);
    // The whole list of errors is compared: the failed search logs one line, and the validity test
    // just before it adds none.
    EXPECT_EQ(log.Lines(LogLevel::Error), (std::vector<std::string>{"HomeScreenis Null"}));

    auto* other = GameObject::Create("Other")->AddComponent<HomeScreen>();
    // The copy is alive here but no longer registered. A validity test that searched would find it
    // and return true.
    HomeScreen::SetInstance(nullptr);
    EXPECT_FALSE(HomeScreen::IsInstanceValid());
    HomeScreen::SetInstance(other);
    EXPECT_EQ(HomeScreen::Instance(), other);
}

TEST_F(SingletonUITest, ASecondCopyRemovesItsWholeObjectAndTheFirstStays) {
    auto* first = GameObject::Create("Home")->AddComponent<HomeScreen>();
    GameObject* secondObject = GameObject::Create("Home2");
    // The child shows that the removal takes the whole object and not just the second HomeScreen
    // component.
    GameObject* child = GameObject::Create("Content", secondObject->transform());
    Ref<GameObject> childRef = child;
    auto* second = secondObject->AddComponent<HomeScreen>();
    // These checks read the second copy, so they must come before the flush that deletes it.
    EXPECT_EQ(second->YieldedTo(), first);
    EXPECT_EQ(first->YieldedTo(), nullptr);
    EXPECT_EQ(first->setups, 1);
    EXPECT_EQ(second->setups, 0);  // the subclass's own set-up stops in the removed copy
    Engine::FlushDestroys();
    // A Ref turns false once its object is destroyed, whereas the raw child pointer would dangle
    // here.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(HomeScreen::Instance(), first);
}

TEST_F(SingletonUITest, PushingAnOpenSingleInstanceScreenShowsThatInstanceAgain) {
    CanvasManager* manager = MakeManager();
    BaseUI* home = manager->Push(eUIName::HomeMenuBase, {1});
    ASSERT_NE(home, nullptr);
    // A second screen on the Menu layer is opened above home, so that the later check for home
    // being last proves it was moved.
    BaseUI* menu = manager->Push(eUIName::GameplayMenuBase);

    // The arguments of this push must reach the instance already open: its Init count goes from 1
    // to 2 and its last argument from 1 to 2.
    BaseUI* again = manager->Push(eUIName::HomeMenuBase, {2});
    EXPECT_EQ(again, home);
    EXPECT_EQ(log.Count(LogLevel::Warning, "HomeMenuBase is a single-instance screen that already exists"),
              1);
    auto* screen = dynamic_cast<HomeScreen*>(again);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->inits, 2);
    int arg = 0;
    EXPECT_TRUE(TryGetArg(screen->lastArgs, 0, arg));
    EXPECT_EQ(arg, 2);
    // Just the last child is compared at this point. The full list of children waits for the flush
    // below, which clears away the removed copy.
    EXPECT_EQ(Children(manager->LayerRoot(eUIType::Menu)).back(), home);  // on top again

    // The removed copy is not listed and leaves nothing behind.
    Engine::FlushDestroys();
    EXPECT_EQ(manager->Instances(eUIName::HomeMenuBase), (std::vector<BaseUI*>{home}));
    EXPECT_EQ(Children(manager->LayerRoot(eUIType::Menu)), (std::vector<const BaseUI*>{menu, home}));
    EXPECT_EQ(HomeScreen::Instance(), home);

    // Closed and pushed again, it is reused the usual way.
    manager->Pop(eUIName::HomeMenuBase);
    // The log still holds the single-instance warning from the second push. Once it is cleared, an
    // empty log shows that the closed instance was reopened without running into that case again.
    log.Clear();
    EXPECT_EQ(manager->Push(eUIName::HomeMenuBase), home);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SingletonUITest, PushingASingleInstanceScreenPlacedByTheSceneShowsTheSceneOne) {
    CanvasManager* manager = MakeManager();
    GameObject* placed = GameObject::Create("SceneHome", manager->LayerRoot(eUIType::Menu));
    // The component is added while its object is active, so its creation hook runs and registers
    // it. Switching the object off afterwards leaves it registered but hidden.
    auto* home = placed->AddComponent<HomeScreen>();
    placed->SetActive(false);

    EXPECT_EQ(manager->Push(eUIName::HomeMenuBase), home);
    EXPECT_TRUE(placed->activeSelf());
    // The scene never set this name. The push writes it, and the close by name below depends on
    // the manager knowing the screen under it.
    EXPECT_EQ(home->uiName, eUIName::HomeMenuBase);
    EXPECT_TRUE(manager->IsShowing(eUIName::HomeMenuBase));
    manager->Pop(eUIName::HomeMenuBase);
    EXPECT_FALSE(placed->activeSelf());
    // From here on the scene's own screen is kept for reuse like one the manager made.
    EXPECT_EQ(manager->ClosedStack(eUIName::HomeMenuBase), (std::vector<BaseUI*>{home}));
}

TEST_F(CanvasManagerTest, SampleScreensCloseThemselvesThroughTheManager) {
    // The templates must be registered before the manager is made, because asset rows are checked
    // at creation and one with a missing template is skipped.
    Prefabs::Register("UI/DemoMenu", [](GameObject& root) { root.AddComponent<DemoMenu>(); });
    Prefabs::Register("UI/DemoPopup", [](GameObject& root) { root.AddComponent<DemoPopup>(); });
    CanvasPrefAssets asset;
    // These rows win over those of the default table, which would give HomeScreen and RecordingUI
    // for the same two names and make the casts below null.
    asset.uiAsset = {{eUIName::HomeMenuBase, eUIType::Menu, "UI/DemoMenu"},
                     {eUIName::SettingPopup, eUIType::Popup, "UI/DemoPopup"}};
    CanvasManager* manager = MakeManager(asset);

    auto* menu = dynamic_cast<DemoMenu*>(manager->Push(eUIName::HomeMenuBase));
    auto* popup = dynamic_cast<DemoPopup*>(manager->Push(eUIName::SettingPopup));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(menu->TypeName(), "Loomkit.UI.Scripts.Menu_Popup.DemoMenu");
    popup->Close();
    EXPECT_FALSE(manager->IsHavePopupShowing());
    menu->Close();
    EXPECT_FALSE(manager->IsHaveUIShowing(eUIType::Menu));
    // Getting the same popup back shows that its Close() put it on the manager's closed stack and
    // did more than hide it.
    EXPECT_EQ(manager->Push(eUIName::SettingPopup), popup);
}

}  // namespace
}  // namespace canvastest
