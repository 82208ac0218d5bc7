// Test helpers of the screen stack: screens that record their Init calls, a few registered templates, a
// temporary assets folder holding the table "CanvasPrefTable", and a fixture that builds the manager on a
// canvas object the way a scene builder does (its screen asset and start list set before its hooks run).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "framework/canvas/BaseUI.h"
#include "framework/canvas/CanvasManager.h"
#include "framework/canvas/SingletonUI.h"
#include "platform/engine/Build.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UIObject.h"
#include "tests/support/EngineTest.h"

namespace canvastest {

namespace fs = std::filesystem;
using namespace Loomkit::UI::Scripts::CanvasPopup;

/// A screen that keeps the arguments of its last Init and counts its Init calls.
class RecordingUI : public BaseUI {
    ORCHARD_TYPE(RecordingUI, "Tests.Canvas.RecordingUI")

public:
    std::string label;
    int inits = 0;
    UIArgs lastArgs;
    void Init(const UIArgs& args) override {
        ++inits;
        lastArgs = args;
    }
};

/// A popup whose own close only counts (it would wait for its closing animation).
class SlowClosingUI : public BaseUI {
    ORCHARD_TYPE(SlowClosingUI, "Tests.Canvas.SlowClosingUI")

public:
    int closeRequests = 0;
    void Pop() override { ++closeRequests; }
};

/// A single-instance screen.
class HomeScreen : public SingletonUI<HomeScreen> {
    ORCHARD_TYPE(HomeScreen, "Tests.Canvas.HomeScreen")

public:
    int inits = 0;
    int setups = 0;
    UIArgs lastArgs;
    void Init(const UIArgs& args) override {
        ++inits;
        lastArgs = args;
    }
    void Awake() override {
        SingletonUI::Awake();
        if (IsRemovedCopy()) return;
        ++setups;
    }
};

/// Templates: "UI/Menu", "UI/Popup", "UI/Top", "UI/Banner" (recording screens labelled by their name),
/// "UI/Slow", "UI/Home" (the single-instance screen) and "UI/Plain" (no screen component).
inline void RegisterTemplates() {
    auto recording = [](std::string label) {
        return [label](GameObject& root) { root.AddComponent<RecordingUI>()->label = label; };
    };
    Prefabs::Register("UI/Menu", recording("menu"));
    Prefabs::Register("UI/Popup", recording("popup"));
    Prefabs::Register("UI/Top", recording("top"));
    Prefabs::Register("UI/Banner", recording("banner"));
    Prefabs::Register("UI/Slow", [](GameObject& root) { root.AddComponent<SlowClosingUI>(); });
    Prefabs::Register("UI/Home", [](GameObject& root) { root.AddComponent<HomeScreen>(); });
    Prefabs::Register("UI/Plain", [](GameObject&) {});
}

/// The table every test starts from: all four layers, and one row per test screen. The layer numbers:
/// Menu 0, Popup 1, AlwaysOnTop 2, BgBanner 3.
inline constexpr const char* kTable = R"({
  "ListLayer": [0, 1, 2, 3],
  "Serializers": [
    {"key": "HomeMenuBase", "settingUI": {"UIType": 0, "resourcePath": "UI/Home"}},
    {"key": "GameplayMenuBase", "settingUI": {"UIType": 0, "resourcePath": "UI/Menu"}},
    {"key": "SettingPopup", "settingUI": {"UIType": 1, "resourcePath": "UI/Popup"}},
    {"key": "LosePopup", "settingUI": {"UIType": 1, "resourcePath": "UI/Popup"}},
    {"key": "RevivePopup", "settingUI": {"UIType": 1, "resourcePath": "UI/Slow"}},
    {"key": "AddItemEffectPopup", "settingUI": {"UIType": 2, "resourcePath": "UI/Top"}},
    {"key": "NativeFull", "settingUI": {"UIType": 3, "resourcePath": "UI/Banner"}}
  ]
})";

/// A temporary assets folder used as the resources root while it lives, holding "CanvasPrefTable".
class CanvasAssets {
public:
    CanvasAssets() {
        _previousRoot = Resources::Root();
        std::string pattern = (fs::temp_directory_path() / "orchard-canvas-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _folder = pattern;
        Resources::SetRoot(_folder);
        WriteTable(kTable);
    }
    ~CanvasAssets() {
        Resources::SetRoot(_previousRoot);
        std::error_code ignored;
        if (!_folder.empty()) fs::remove_all(_folder, ignored);
    }
    CanvasAssets(const CanvasAssets&) = delete;
    CanvasAssets& operator=(const CanvasAssets&) = delete;

    bool ok() const { return !_folder.empty(); }
    /// Writes the table "CanvasPrefTable".
    void WriteTable(const std::string& text) const {
        std::ofstream out(_folder / "CanvasPrefTable.json", std::ios::trunc);
        out << text;
    }
    void RemoveTable() const { fs::remove(_folder / "CanvasPrefTable.json"); }

private:
    fs::path _folder;
    fs::path _previousRoot;
};

/// Builds the manager on a canvas object as a scene builder would; its creation hook runs at the end.
inline CanvasManager* MakeManager(std::optional<CanvasPrefAssets> asset = std::nullopt,
                                  std::vector<std::string> startMenu = {}) {
    CanvasManager* manager = nullptr;
    {
        BuildScope scene;
        GameObject* go = UIObject::Create("Canvas");
        go->AddComponent<Canvas>();
        go->AddComponent<CanvasScaler>();
        manager = go->AddComponent<CanvasManager>();
        manager->Serializers = std::move(asset);
        manager->startMenu = std::move(startMenu);
    }
    return manager;
}

class CanvasManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(assets.ok());
        RegisterTemplates();
        HomeScreen::SetInstance(nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
        HomeScreen::SetInstance(nullptr);
    }

    static RecordingUI* AsRecording(BaseUI* ui) { return dynamic_cast<RecordingUI*>(ui); }
    /// The screens under a layer root, in sibling order (nullptr for a child without one).
    static std::vector<const BaseUI*> Children(const Transform* root) {
        std::vector<const BaseUI*> out;
        if (!root) return out;
        for (Transform* child : root->children())
            out.push_back(child->gameObject()->GetComponent<BaseUI>());
        return out;
    }

    CanvasAssets assets;
};

}  // namespace canvastest
