// Where the canvas manager finds its screens: the table "CanvasPrefTable" (assets/CanvasPrefTable.json),
// read at the manager's creation for its layers and lazily per screen name for the rows, and the optional
// screen asset a scene sets on the manager (read at its creation). A template is named by the name it is
// registered under with Prefabs::Register; its root carries the screen's BaseUI component. Layers are
// written as their numbers (Menu 0, Popup 1, AlwaysOnTop 2, BgBanner 3).
//
//   {"ListLayer": [0, 1, 2],
//    "Serializers": [{"key": "SettingPopup", "settingUI": {"UIType": 1, "resourcePath": "UI/SettingPopup"}}]}
#pragma once

#include <string>
#include <vector>

#include "framework/canvas/eUIName.h"
#include "framework/canvas/eUIType.h"
#include "platform/storage/Json.h"

namespace Loomkit::UI::Scripts::CanvasPopup {

/// The layer of a screen and the template it is made from.
struct SettingUI {
    eUIType UIType = eUIType::Menu;
    std::string resourcePath;
};

/// One row of the table: a screen by its eUIName name, with its layer and template.
struct UISerializer {
    std::string key;
    ::Loomkit::UI::Scripts::CanvasPopup::SettingUI settingUI;
};

/// The table "CanvasPrefTable": the layer roots to make, in drawing order, and one row per screen (the
/// first usable row of a name is the one used).
struct CanvasPrefTable {
    /// The name the table is loaded by.
    static constexpr const char* ResourceName = "CanvasPrefTable";
    /// Left out of the table: Menu, Popup, AlwaysOnTop.
    std::vector<eUIType> ListLayer{eUIType::Menu, eUIType::Popup, eUIType::AlwaysOnTop};
    std::vector<UISerializer> Serializers;
};

/// One row of the optional screen asset: a name, its layer and its template.
struct CanvasPrefAssetItem {
    eUIName key = eUIName::None;
    eUIType type = eUIType::Menu;
    std::string ui;
};

/// The optional screen asset of the manager: the first row of a name wins.
struct CanvasPrefAssets {
    std::vector<CanvasPrefAssetItem> uiAsset;
};

ORCHARD_JSON_RECORD(SettingUI, UIType, resourcePath)
ORCHARD_JSON_RECORD(UISerializer, key, settingUI)
ORCHARD_JSON_RECORD(CanvasPrefTable, ListLayer, Serializers)
ORCHARD_JSON_RECORD(CanvasPrefAssetItem, key, type, ui)
ORCHARD_JSON_RECORD(CanvasPrefAssets, uiAsset)

}  // namespace Loomkit::UI::Scripts::CanvasPopup
