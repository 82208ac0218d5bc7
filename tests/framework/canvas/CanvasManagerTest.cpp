// The screen stack: layer roots from the table, pushes by name with arguments, closing and last-closed
// first-reused instances, layers, the popup gate, the start list, the screen asset and bad table rows.
#include <any>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "tests/framework/canvas/CanvasManagerFixture.h"

namespace canvastest {
namespace {

using Loomkit::Assistants::DesignPattern::EventArgs;
using Loomkit::Assistants::DesignPattern::EventDispatcher;
using Loomkit::Assistants::DesignPattern::EventID;

// --- creation -------------------------------------------------------------------------------------------

TEST_F(CanvasManagerTest, CreationMakesOneFullRootPerTableLayerInDrawingOrder) {
    // The creation hook runs when MakeManager leaves its build scope, so the canvas references and
    // the layer roots are ready on return.
    CanvasManager* manager = MakeManager();
    EXPECT_EQ(manager->canvas.get(), manager->GetComponent<Canvas>());
    EXPECT_EQ(manager->canvasScaler.get(), manager->GetComponent<CanvasScaler>());
    EXPECT_FLOAT_EQ(manager->aspect(), 1080.0f / 1920.0f);

    // The order follows "ListLayer" in the default table, [0, 1, 2, 3]. The position in this list
    // is also the expected sibling index, and a later sibling draws over an earlier one.
    const std::vector<std::pair<eUIType, std::string>> layers{{eUIType::Menu, "Menu"},
                                                              {eUIType::Popup, "Popup"},
                                                              {eUIType::AlwaysOnTop, "AlwaysOnTop"},
                                                              {eUIType::BgBanner, "BgBanner"}};
    ASSERT_EQ(manager->transform()->childCount(), 4);
    for (size_t i = 0; i < layers.size(); ++i) {
        RectTransform* root = manager->LayerRoot(layers[i].first);
        ASSERT_NE(root, nullptr) << layers[i].second;
        EXPECT_EQ(root->name(), layers[i].second);
        EXPECT_EQ(root->parent(), manager->transform());
        EXPECT_EQ(root->GetSiblingIndex(), int(i));
        // Anchors on opposite corners with zero offsets stretch the root over its parent, so the
        // 1080 x 1920 checked below comes from the canvas and not from a size set on the root.
        EXPECT_EQ(root->anchorMin(), Vector2(0, 0));
        EXPECT_EQ(root->anchorMax(), Vector2(1, 1));
        EXPECT_EQ(root->pivot(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(root->offsetMin(), Vector2(0, 0));
        EXPECT_EQ(root->offsetMax(), Vector2(0, 0));
        EXPECT_EQ(root->localScale(), Vector3(1, 1, 1));
        EXPECT_FLOAT_EQ(root->rect().width, 1080.0f);
        EXPECT_FLOAT_EQ(root->rect().height, 1920.0f);
    }
}

// The fallback has no BgBanner root, so a table without a layer list cannot show screens of layer
// 3. A bad entry costs just itself: the valid layers around it keep their order.
TEST_F(CanvasManagerTest, LayerListFallsBackToThreeDefaultRootsAndSkipsBadEntries) {
    struct Case {
        const char* table;
        std::vector<std::string> roots;
        const char* logged;  // text of the one error or warning expected, or nullptr
    };
    // Roots follow the order of the list and not the layer numbers: [1, 0] puts Popup before Menu.
    // In [0, 9, 1] the 9 is dropped and Menu, Popup remain; in [0, 1, 0] the second 0 adds no
    // further root.
    const std::vector<Case> cases{
        {R"({"Serializers": []})", {"Menu", "Popup", "AlwaysOnTop"}, nullptr},
        {"{ not json", {"Menu", "Popup", "AlwaysOnTop"}, "CanvasPrefTable"},  // the resource's own error
        {R"({"ListLayer": [1, 0]})", {"Popup", "Menu"}, nullptr},
        {R"({"ListLayer": [0, 9, 1]})", {"Menu", "Popup"}, "lists the unknown layer 9; it is skipped"},
        {R"({"ListLayer": [0, 1, 0]})", {"Menu", "Popup"}, "lists the layer Menu twice"},
    };
    for (const Case& c : cases) {
        // Restarting the engine removes the manager of the previous case. The table must then be
        // written before MakeManager, since the roots are built from it during creation.
        Engine::Shutdown();
        Engine::Init({});
        log.Clear();
        assets.WriteTable(c.table);
        CanvasManager* manager = MakeManager();
        std::vector<std::string> names;
        for (Transform* child : manager->transform()->children())
            names.push_back(child->name());
        EXPECT_EQ(names, c.roots) << c.table;
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << c.table;
        else
            EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << c.table;
    }

    // No table at all: the default roots, with the resource's own error.
    Engine::Shutdown();
    Engine::Init({});
    log.Clear();
    assets.RemoveTable();
    CanvasManager* manager = MakeManager();
    EXPECT_EQ(manager->transform()->childCount(), 3);
    // Exactly one error is allowed: the manager adds none of its own to the one from the missing
    // resource.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// --- pushing and closing --------------------------------------------------------------------------------

TEST_F(CanvasManagerTest, PushMakesTheScreenUnderItsLayerAndHandsItTheArguments) {
    CanvasManager* manager = MakeManager();
    // The text is wrapped in std::string because arguments are matched by exact type. A bare
    // literal would be a const char pointer and the read as std::string below would fail.
    BaseUI* ui = manager->Push(eUIName::SettingPopup, {true, std::string("home"), 3});
    RecordingUI* popup = AsRecording(ui);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->label, "popup");
    EXPECT_EQ(popup->uiName, eUIName::SettingPopup);
    EXPECT_EQ(popup->uiType, eUIType::Popup);
    EXPECT_EQ(popup->transform()->parent(), manager->LayerRoot(eUIType::Popup));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->inits, 1);

    // Arguments are read by position and type; a missing one or one of another type leaves the default.
    bool isHome = false;
    std::string text;
    int number = 0;
    EXPECT_TRUE(TryGetArg(popup->lastArgs, 0, isHome));
    EXPECT_TRUE(TryGetArg(popup->lastArgs, 1, text));
    EXPECT_TRUE(TryGetArg(popup->lastArgs, 2, number));
    EXPECT_TRUE(isHome);
    EXPECT_EQ(text, "home");
    EXPECT_EQ(number, 3);
    // The 7 is a marker that no argument holds. It must survive the failed read, which shows that
    // the stored int 3 is neither converted to float nor written to the output.
    float wrongType = 7;
    EXPECT_FALSE(TryGetArg(popup->lastArgs, 2, wrongType));
    // Three arguments were passed, so position 3 is one past the end; the read must return false.
    EXPECT_FALSE(TryGetArg(popup->lastArgs, 3, number));
    EXPECT_EQ(wrongType, 7);

    EXPECT_TRUE(manager->IsRegistered(eUIName::SettingPopup));
    EXPECT_EQ(manager->TemplateOf(eUIName::SettingPopup), "UI/Popup");
    EXPECT_EQ(manager->FindEnabling(eUIName::SettingPopup), popup);
    EXPECT_TRUE(manager->IsShowing(eUIName::SettingPopup));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Instances are kept in creation order and a close by name takes the first open one. With a1 and
// a2 open, the first call closes a1, the second a2, and the third finds nothing to close.
TEST_F(CanvasManagerTest, TwoPushesShowTwoAndPopByNameClosesTheFirstCreated) {
    CanvasManager* manager = MakeManager();
    BaseUI* a1 = manager->Push(eUIName::LosePopup);
    BaseUI* a2 = manager->Push(eUIName::LosePopup);
    ASSERT_NE(a1, nullptr);
    ASSERT_NE(a2, nullptr);
    EXPECT_NE(a1, a2);
    EXPECT_EQ(Children(manager->LayerRoot(eUIType::Popup)), (std::vector<const BaseUI*>{a1, a2}));

    manager->Pop(eUIName::LosePopup);
    EXPECT_FALSE(a1->gameObject()->activeSelf());
    EXPECT_TRUE(a2->gameObject()->activeSelf());
    EXPECT_TRUE(manager->IsShowing(eUIName::LosePopup));
    EXPECT_EQ(manager->FindEnabling(eUIName::LosePopup), a2);
    // Closing keeps the instance listed and in its sibling place.
    EXPECT_EQ(manager->Instances(eUIName::LosePopup), (std::vector<BaseUI*>{a1, a2}));
    EXPECT_EQ(a1->transform()->GetSiblingIndex(), 0);

    manager->Pop(eUIName::LosePopup);
    EXPECT_FALSE(manager->IsShowing(eUIName::LosePopup));
    manager->Pop(eUIName::LosePopup);  // none open: nothing
    // The stack is listed in closing order, oldest first, so a2 at the end is the one the next
    // push would take.
    EXPECT_EQ(manager->ClosedStack(eUIName::LosePopup), (std::vector<BaseUI*>{a1, a2}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CanvasManagerTest, ClosedInstancesAreReusedLastClosedFirstAndReinitialised) {
    CanvasManager* manager = MakeManager();
    BaseUI* a1 = manager->Push(eUIName::LosePopup, {1});
    BaseUI* a2 = manager->Push(eUIName::LosePopup, {2});
    // Passing the instance closes exactly that one, which lets the test choose the closing order
    // without relying on the search by name.
    manager->Pop(a1);
    manager->Pop(a2);

    // The stack now holds a1, a2. The push with 10 takes a2 from its end, the push with 20 takes
    // a1, and the push with 30 finds it empty and makes a new instance.
    BaseUI* first = manager->Push(eUIName::LosePopup, {10});
    BaseUI* second = manager->Push(eUIName::LosePopup, {20});
    BaseUI* third = manager->Push(eUIName::LosePopup, {30});
    EXPECT_EQ(first, a2);
    EXPECT_EQ(second, a1);
    EXPECT_NE(third, a1);
    EXPECT_NE(third, a2);
    // Reopening adds no entry to the list: the two first instances plus the third make 3, although
    // five pushes were made.
    EXPECT_EQ(manager->Instances(eUIName::LosePopup).size(), 3u);
    EXPECT_TRUE(a1->gameObject()->activeSelf());
    EXPECT_TRUE(a2->gameObject()->activeSelf());

    int arg = 0;
    EXPECT_TRUE(TryGetArg(AsRecording(a2)->lastArgs, 0, arg));
    EXPECT_EQ(arg, 10);
    // One Init came from the first push and one from the reopening. Screens must therefore accept
    // a repeated Init and replace what the earlier arguments set up.
    EXPECT_EQ(AsRecording(a2)->inits, 2);
    EXPECT_TRUE(TryGetArg(AsRecording(a1)->lastArgs, 0, arg));
    EXPECT_EQ(arg, 20);
}

// Prepare makes an instance ahead of its use without running Init, and puts it on the closed
// stack, where the next push finds it. It makes nothing when an instance of that name is already
// waiting or open.
TEST_F(CanvasManagerTest, APreparedInstanceWaitsClosedUntilTheNextPushOpensIt) {
    CanvasManager* manager = MakeManager();
    manager->Prepare(eUIName::LosePopup);
    ASSERT_EQ(manager->Instances(eUIName::LosePopup).size(), 1u);
    BaseUI* made = manager->Instances(eUIName::LosePopup)[0];
    EXPECT_FALSE(made->gameObject()->activeSelf());
    EXPECT_FALSE(manager->IsShowing(eUIName::LosePopup));
    // The waiting popup is a child of the Popup root already, so the gate stays shut just because
    // the object is inactive.
    EXPECT_FALSE(manager->IsHavePopupShowing());
    EXPECT_EQ(AsRecording(made)->inits, 0) << "made, not opened";
    EXPECT_EQ(manager->ClosedStack(eUIName::LosePopup), std::vector<BaseUI*>{made});
    manager->Prepare(eUIName::LosePopup);
    EXPECT_EQ(manager->Instances(eUIName::LosePopup).size(), 1u) << "one waits already";

    EXPECT_EQ(manager->Push(eUIName::LosePopup, {5}), made);
    EXPECT_TRUE(made->gameObject()->activeSelf());
    // The count is 1 and not 2, since preparing did not call Init.
    EXPECT_EQ(AsRecording(made)->inits, 1);
    int arg = 0;
    EXPECT_TRUE(TryGetArg(AsRecording(made)->lastArgs, 0, arg));
    EXPECT_EQ(arg, 5);
    // The closed stack is empty now, so a test of that stack alone would make a second instance.
    // The open one has to count too.
    manager->Prepare(eUIName::LosePopup);
    EXPECT_EQ(manager->Instances(eUIName::LosePopup).size(), 1u) << "one is open";
    EXPECT_TRUE(manager->ClosedStack(eUIName::LosePopup).empty());

    // The default table has no row for RatePopup. Prepare reports this with the same error as a
    // push and leaves no instance listed.
    manager->Prepare(eUIName::RatePopup);
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{"CanvasManager: the screen RatePopup is listed neither in the screen "
                                        "asset nor in \"CanvasPrefTable\"; it cannot be opened"}));
    EXPECT_TRUE(manager->Instances(eUIName::RatePopup).empty());
}

TEST_F(CanvasManagerTest, AReopenedInstanceDrawsAboveEveryOtherChildOfItsLayer) {
    CanvasManager* manager = MakeManager();
    // All three names share the Popup layer, so the order is checked across names and not just
    // among instances of one name.
    BaseUI* setting = manager->Push(eUIName::SettingPopup);
    BaseUI* lose = manager->Push(eUIName::LosePopup);
    manager->Pop(setting);
    BaseUI* revive = manager->Push(eUIName::RevivePopup);
    EXPECT_EQ(Children(manager->LayerRoot(eUIType::Popup)),
              (std::vector<const BaseUI*>{setting, lose, revive}));

    // Setting closed but stayed at index 0 while the revive popup was added behind it. Reopening
    // has to move it to the end, or it would open underneath the two others: setting, lose, revive
    // becomes lose, revive, setting.
    EXPECT_EQ(manager->Push(eUIName::SettingPopup), setting);
    EXPECT_EQ(Children(manager->LayerRoot(eUIType::Popup)),
              (std::vector<const BaseUI*>{lose, revive, setting}));
}

// A second close must not stack the instance again. With two entries, the next two pushes would
// both return the same popup, and one caller would have its arguments overwritten by the other.
TEST_F(CanvasManagerTest, ClosingTheSameInstanceTwiceKeepsItOnItsStackOnce) {
    CanvasManager* manager = MakeManager();
    BaseUI* popup = manager->Push(eUIName::SettingPopup);
    manager->Pop(popup);
    manager->Pop(popup);
    manager->Pop(eUIName::SettingPopup);  // nothing open: nothing more
    EXPECT_EQ(manager->ClosedStack(eUIName::SettingPopup), (std::vector<BaseUI*>{popup}));

    BaseUI* first = manager->Push(eUIName::SettingPopup);
    BaseUI* second = manager->Push(eUIName::SettingPopup);
    EXPECT_EQ(first, popup);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, popup);  // a second open instance, not the same one handed out twice
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_TRUE(second->gameObject()->activeSelf());
}

// The closed stack still refers to an instance that is gone. The push must pass over it and make a
// new one, and must drop the dead entry from the instance list as well.
TEST_F(CanvasManagerTest, AClosedInstanceDestroyedMeanwhileIsSkippedSilently) {
    CanvasManager* manager = MakeManager();
    BaseUI* popup = manager->Push(eUIName::SettingPopup);
    manager->Pop(popup);
    Object::Destroy(popup->gameObject());
    Engine::FlushDestroys();
    // Clearing here limits the final check to the push itself, which must skip the dead entry
    // without a message.
    log.Clear();

    BaseUI* fresh = manager->Push(eUIName::SettingPopup);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
    EXPECT_EQ(manager->Instances(eUIName::SettingPopup), (std::vector<BaseUI*>{fresh}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CanvasManagerTest, PopOfAScreenTheManagerDidNotMakeRegistersItsNameFirst) {
    CanvasManager* manager = MakeManager();
    // An editor-made popup that names a screen the manager has not used yet.
    GameObject* go = GameObject::Create("ScenePopup", manager->LayerRoot(eUIType::Popup));
    auto* placed = go->AddComponent<RecordingUI>();
    // Name and layer are normally written by a push. This screen never went through one, so the
    // test sets them, and the close uses the name to file the screen.
    placed->uiName = eUIName::LosePopup;
    placed->uiType = eUIType::Popup;
    EXPECT_FALSE(manager->IsRegistered(eUIName::LosePopup));

    placed->Pop();  // the base close goes through the manager
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(manager->IsRegistered(eUIName::LosePopup));
    // The table has a row for LosePopup, but the push takes the screen filed by the close and
    // makes no new one from the template.
    EXPECT_EQ(manager->Push(eUIName::LosePopup), placed);
    EXPECT_TRUE(go->activeSelf());

    // One left without a name is closed and not kept; a null one is refused with a warning.
    auto* unnamed = GameObject::Create("Loose")->AddComponent<RecordingUI>();
    manager->Pop(unnamed);
    EXPECT_FALSE(unnamed->gameObject()->activeSelf());
    EXPECT_FALSE(manager->IsRegistered(eUIName::None));
    manager->Pop(static_cast<BaseUI*>(nullptr));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Pop was given no screen"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// --- layers and the popup gate --------------------------------------------------------------------------

TEST_F(CanvasManagerTest, EachLayerHoldsItsScreensAndClosesByLayer) {
    // LosePopup is opened twice on purpose: closing by layer works name by name, and a single
    // instance of each would not show that one can stay open.
    CanvasManager* manager = MakeManager();
    BaseUI* menu = manager->Push(eUIName::GameplayMenuBase);
    BaseUI* setting = manager->Push(eUIName::SettingPopup);
    BaseUI* lose1 = manager->Push(eUIName::LosePopup);
    BaseUI* lose2 = manager->Push(eUIName::LosePopup);
    BaseUI* top = manager->Push(eUIName::AddItemEffectPopup);
    BaseUI* banner = manager->Push(eUIName::NativeFull);
    const std::vector<std::pair<BaseUI*, eUIType>> placed{{menu, eUIType::Menu},
                                                          {setting, eUIType::Popup},
                                                          {lose1, eUIType::Popup},
                                                          {top, eUIType::AlwaysOnTop},
                                                          {banner, eUIType::BgBanner}};
    for (const auto& [ui, layer] : placed) {
        ASSERT_NE(ui, nullptr);
        // The layer comes from the table row of the name, and the push writes it to the screen and
        // picks the parent root by it.
        EXPECT_EQ(ui->uiType, layer);
        EXPECT_EQ(ui->transform()->parent(), manager->LayerRoot(layer));
        EXPECT_TRUE(manager->IsHaveUIShowing(layer));
    }

    // One close per name on that layer: the first open LosePopup closes, the second stays.
    manager->Pop(eUIType::Popup);
    EXPECT_FALSE(setting->gameObject()->activeSelf());
    EXPECT_FALSE(lose1->gameObject()->activeSelf());
    EXPECT_TRUE(lose2->gameObject()->activeSelf());
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_TRUE(top->gameObject()->activeSelf());
    EXPECT_TRUE(manager->IsHaveUIShowing(eUIType::Popup));
    // The first call closed one instance each of SettingPopup and LosePopup. This one finds just
    // lose2 open and leaves the layer empty, so closing a layer fully takes as many calls as the
    // name with the most open instances.
    manager->Pop(eUIType::Popup);
    EXPECT_FALSE(manager->IsHaveUIShowing(eUIType::Popup));
    EXPECT_TRUE(manager->IsHaveUIShowing(eUIType::Menu));
    EXPECT_TRUE(manager->IsHaveUIShowing(eUIType::BgBanner));
}

// Closing by name or by layer calls the screen's virtual Pop(), which a popup may override to play
// an animation first. Closing by instance switches the screen off directly, and is what such a
// popup uses to finish.
TEST_F(CanvasManagerTest, ClosingByNameOrLayerAsksThePopupsOwnClose) {
    CanvasManager* manager = MakeManager();
    auto* slow = dynamic_cast<SlowClosingUI*>(manager->Push(eUIName::RevivePopup));
    ASSERT_NE(slow, nullptr);
    manager->Pop(eUIName::RevivePopup);
    manager->Pop(eUIType::Popup);
    // Both requests arrive because the popup stays open after the first. An override must
    // therefore cope with being asked again while it is still closing.
    EXPECT_EQ(slow->closeRequests, 2);
    EXPECT_TRUE(slow->gameObject()->activeSelf());  // it closes when its own animation says so
    manager->Pop(slow);
    EXPECT_FALSE(manager->IsShowing(eUIName::RevivePopup));
}

TEST_F(CanvasManagerTest, PopupGateSeesAnyActiveChildOfThePopupRoot) {
    // Before the creation hook has made the roots.
    {
        // Hooks wait until the build scope ends, so inside it the manager has no layer roots yet.
        // The gate must answer false there and not use a missing root.
        BuildScope scene;
        GameObject* go = UIObject::Create("Canvas");
        auto* early = go->AddComponent<CanvasManager>();
        EXPECT_FALSE(early->IsHavePopupShowing());
    }
    // The hook has run at the end of the scope, and the pointer from inside is out of reach, so
    // the manager is looked up again.
    CanvasManager* manager = CanvasManager::Existing();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->IsHavePopupShowing());

    manager->Push(eUIName::GameplayMenuBase);
    manager->Push(eUIName::AddItemEffectPopup);
    EXPECT_FALSE(manager->IsHavePopupShowing());  // menus and top items are no popups

    BaseUI* popup = manager->Push(eUIName::SettingPopup);
    EXPECT_TRUE(manager->IsHavePopupShowing());
    manager->Pop(popup);
    EXPECT_FALSE(manager->IsHavePopupShowing());

    // Something the manager did not make counts too.
    GameObject* loose = GameObject::Create("Dim", manager->LayerRoot(eUIType::Popup));
    EXPECT_TRUE(manager->IsHavePopupShowing());
    loose->SetActive(false);
    EXPECT_FALSE(manager->IsHavePopupShowing());

    // Without a Popup root there is nothing to show.
    Engine::Shutdown();
    Engine::Init({});
    // With [0] as the layer list just the Menu root is made, so the gate has no Popup root to look
    // under and must still return false.
    assets.WriteTable(R"({"ListLayer": [0]})");
    EXPECT_FALSE(MakeManager()->IsHavePopupShowing());
}

// --- names that cannot be opened ------------------------------------------------------------------------

TEST_F(CanvasManagerTest, AnUnlistedNameOpensNothingAndSaysSo) {
    CanvasManager* manager = MakeManager();
    EXPECT_EQ(manager->Push(eUIName::RatePopup, {1}), nullptr);
    EXPECT_EQ(log.Lines(LogLevel::Error),
              (std::vector<std::string>{"CanvasManager: the screen RatePopup is listed neither in the screen "
                                        "asset nor in \"CanvasPrefTable\"; it cannot be opened"}));
    // The failed push must leave no trace: the name stays unregistered, so the queries and the
    // close below treat it like one never used.
    EXPECT_FALSE(manager->IsRegistered(eUIName::RatePopup));
    EXPECT_FALSE(manager->IsShowing(eUIName::RatePopup));
    EXPECT_EQ(manager->FindEnabling(eUIName::RatePopup), nullptr);
    manager->Pop(eUIName::RatePopup);
    EXPECT_EQ(manager->LayerRoot(eUIType::Popup)->childCount(), 0);
    // None is a value of eUIName but stands for no screen, so a push of it returns null too.
    EXPECT_EQ(manager->Push(eUIName::None), nullptr);
}

/// A row of SettingPopup on a layer number with a template.
std::string SettingRow(int layer, const std::string& path) {
    // Builds the row as JSON text. Layer 1 with UI/Popup gives {"key": "SettingPopup",
    // "settingUI": {"UIType": 1, "resourcePath": "UI/Popup"}}. The path is inserted unescaped, so
    // it must not contain quotes or backslashes.
    return R"({"key": "SettingPopup", "settingUI": {"UIType": )" + std::to_string(layer) +
           R"(, "resourcePath": ")" + path + R"("}})";
}
/// A table of rows (and, when given, its layer list).
std::string Table(const std::vector<std::string>& rows, const std::string& layers = "") {
    // Without a layer list the key is left out entirely, which gives the three default roots,
    // Popup among them. An empty value in its place would make the JSON invalid.
    std::string text = "{";
    if (!layers.empty()) text += R"("ListLayer": )" + layers + ", ";
    text += R"("Serializers": [)";
    // The comma goes before each row but the first, so one row or none still gives valid JSON.
    for (size_t i = 0; i < rows.size(); ++i)
        text += (i ? ", " : "") + rows[i];
    return text + "]}";
}

TEST_F(CanvasManagerTest, BadRowsLogTheirErrorAndAreSkipped) {
    struct Case {
        const char* name;
        std::string table;
        bool opens;          // whether SettingPopup still opens (from a later good row)
        const char* logged;  // text within the error expected
    };
    // The cases fail at different steps: finding the template, finding the screen on it, finding
    // the layer's root, and reading the table at all. In the second case the search goes on past
    // the bad row, so the good row behind it opens the popup.
    const std::vector<Case> cases{
        {"missing template, no other row", Table({SettingRow(1, "UI/Gone")}), false,
         "the row of SettingPopup in \"CanvasPrefTable\" names the missing template 'UI/Gone'"},
        {"missing template, then a good row", Table({SettingRow(1, "UI/Gone"), SettingRow(1, "UI/Popup")}),
         true, "names the missing template 'UI/Gone'; the row is skipped"},
        {"template without a screen component", Table({SettingRow(1, "UI/Plain")}), false,
         "the template 'UI/Plain' of SettingPopup has no BaseUI at its root"},
        {"layer without a root", Table({SettingRow(1, "UI/Popup")}, "[0]"), false,
         "the layer Popup of SettingPopup has no root"},
        {"unknown layer number", Table({SettingRow(7, "UI/Popup")}), false,
         "the layer 7 of SettingPopup has no root"},
        {"row of the wrong shape", Table({R"({"key": "SettingPopup", "settingUI": 5})"}), false,
         "the table 'CanvasPrefTable' does not fit its record"},
    };
    for (const Case& c : cases) {
        Engine::Shutdown();
        Engine::Init({});
        assets.WriteTable(c.table);
        CanvasManager* manager = MakeManager();
        // The log is cleared after creation, so the expected text has to come from the push. Table
        // rows are checked when their name is opened, unlike the rows of the screen asset.
        log.Clear();
        BaseUI* ui = manager->Push(eUIName::SettingPopup);
        EXPECT_EQ(ui != nullptr, c.opens) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        // Destroyed objects remain children until the flush, so the count below would be too high
        // without it.
        Engine::FlushDestroys();
        // Nothing half-made is left behind.
        int children = 0;
        for (Transform* layer : manager->transform()->children())
            children += layer->childCount();
        // Children are summed over all layers, so a screen left under the wrong root is noticed
        // too. The good case has exactly the one popup.
        EXPECT_EQ(children, c.opens ? 1 : 0) << c.name;
    }
}

// --- the start list -------------------------------------------------------------------------------------

int g_canvasPosts = 0;
// The listener is a plain function without state of its own, so what it receives is kept in these
// globals for the tests to read.
Component* g_canvasSender = nullptr;
// The 99 marks that no post has come in. A start value of 0 could not be told apart from a post
// without arguments.
size_t g_canvasArgs = 99;
void OnUpdateCanvas(Component* sender, const EventArgs& args) {
    ++g_canvasPosts;
    g_canvasSender = sender;
    g_canvasArgs = args.size();
}

// Listeners outlive an engine restart, so this fixture clears them before and after each test.
// Otherwise the listener of one test would go on counting in the next.
class CanvasManagerStartTest : public CanvasManagerTest {
protected:
    void SetUp() override {
        CanvasManagerTest::SetUp();
        EventDispatcher::ClearAllListener();
        g_canvasPosts = 0;
        g_canvasSender = nullptr;
        g_canvasArgs = 99;
        // This must come before the first frame, which posts the event once; a listener registered
        // later would miss it.
        EventDispatcher::RegisterListener(EventID::UpdateCanvas, &OnUpdateCanvas);
    }
    void TearDown() override {
        // The listener is removed before the base tear-down, so nothing posted while the engine
        // shuts down can reach it.
        EventDispatcher::ClearAllListener();
        CanvasManagerTest::TearDown();
    }
};

TEST_F(CanvasManagerStartTest, FirstFrameOpensTheStartListThenPostsUpdateCanvasOnce) {
    // The list mixes good and bad names: "Bogus" is no eUIName and logs an error, while "None" is
    // skipped without one. SettingPopup comes last to show that neither stops the rest of the
    // list.
    CanvasManager* manager = MakeManager(std::nullopt, {"GameplayMenuBase", "Bogus", "None", "SettingPopup"});
    EXPECT_FALSE(manager->IsShowing(eUIName::GameplayMenuBase));  // not before the first frame
    Engine::Frame();
    EXPECT_TRUE(manager->IsShowing(eUIName::GameplayMenuBase));
    EXPECT_TRUE(manager->IsShowing(eUIName::SettingPopup));
    EXPECT_EQ(log.Lines(LogLevel::Error), (std::vector<std::string>{"Menu Bogus is not any eUIName"}));
    EXPECT_EQ(g_canvasPosts, 1);
    EXPECT_EQ(g_canvasSender, manager);
    EXPECT_EQ(g_canvasArgs, 0u);
    // Further frames must not post again, since the start step belongs to the first frame alone.
    Engine::Frames(3);
    EXPECT_EQ(g_canvasPosts, 1);
}

// Listeners may wait for this event to learn that the canvas is ready, so it is posted even when
// there is nothing to open.
TEST_F(CanvasManagerStartTest, AnEmptyOrNoneStartListOpensNothingButStillPosts) {
    for (const std::vector<std::string>& list :
         {std::vector<std::string>{}, std::vector<std::string>{"None"}}) {
        Engine::Shutdown();
        Engine::Init({});  // the dispatcher keeps the fixture's listener
        // The counter is a global and survives the engine restart. Without the reset the second
        // list would end at 2.
        g_canvasPosts = 0;
        log.Clear();
        CanvasManager* manager = MakeManager(std::nullopt, list);
        Engine::Frame();
        EXPECT_EQ(g_canvasPosts, 1);
        for (Transform* layer : manager->transform()->children())
            EXPECT_EQ(layer->childCount(), 0);
        EXPECT_TRUE(log.Entries().empty());
    }
}

// --- the screen asset -----------------------------------------------------------------------------------

TEST_F(CanvasManagerTest, TheScreenAssetComesFirstAndItsFirstRowOfANameWins) {
    CanvasPrefAssets asset;
    // All three rows compete with the default table, which has SettingPopup on Popup with
    // UI/Popup, and LosePopup likewise. The labels and layers checked below tell which source was
    // used.
    asset.uiAsset = {
        {eUIName::SettingPopup, eUIType::AlwaysOnTop, "UI/Top"},
        {eUIName::SettingPopup, eUIType::Menu, "UI/Menu"},   // a later row of the same name: ignored
        {eUIName::LosePopup, eUIType::Popup, "UI/Missing"},  // skipped: the table's row is used instead
    };
    CanvasManager* manager = MakeManager(asset);
    // Nothing has been pushed yet, so this error shows that asset rows are checked while the
    // manager is created.
    EXPECT_EQ(
        log.Count(LogLevel::Error,
                  "the screen asset row of LosePopup names the missing template 'UI/Missing'; the row is "
                  "skipped"),
        1);
    // Good asset rows register their names at creation. A skipped row leaves its name
    // unregistered, which is what allows the push below to look it up in the table.
    EXPECT_TRUE(manager->IsRegistered(eUIName::SettingPopup));
    EXPECT_FALSE(manager->IsRegistered(eUIName::LosePopup));

    RecordingUI* setting = AsRecording(manager->Push(eUIName::SettingPopup));
    ASSERT_NE(setting, nullptr);
    // The label "top" singles out the first asset row: the later row would give "menu" and the
    // table "popup".
    EXPECT_EQ(setting->label, "top");
    EXPECT_EQ(setting->uiType, eUIType::AlwaysOnTop);
    EXPECT_EQ(setting->transform()->parent(), manager->LayerRoot(eUIType::AlwaysOnTop));

    RecordingUI* lose = AsRecording(manager->Push(eUIName::LosePopup));
    ASSERT_NE(lose, nullptr);
    // The bad asset row does not block the name. The push falls back to the table, whose row gives
    // UI/Popup on layer 1, Popup.
    EXPECT_EQ(lose->label, "popup");
    EXPECT_EQ(manager->LayerOf(eUIName::LosePopup), eUIType::Popup);
}

}  // namespace
}  // namespace canvastest
