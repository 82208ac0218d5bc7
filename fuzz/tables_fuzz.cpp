// The tables the game loads by name from its assets: the same text is read as every table (fruits,
// themes, items, audio, canvas, pooling, the store setting, the SDK demo's unit ids, the debug panel's
// setting, the clock service's settings, the cross-promotion's settings), through the loaders the game calls where there is one, and as an animation clip.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/time/DateTimeSettings.h"
#include "framework/audio/AudioTable.h"
#include "framework/canvas/CanvasPrefTable.h"
#include "framework/data/ResourceItems.h"
#include "framework/pool/PoolingTable.h"
#include "framework/popups/MenuHackPanel.h"
#include "fuzz/FuzzSupport.h"
#include "game/gameplay/FruitCollection.h"
#include "game/ui/RatePopup.h"
#include "platform/anim/AnimationClip.h"
#include "platform/storage/Resources.h"
#include "sdk/demo/CRVExampleController.h"
#include "services/cross_promotion/MoregameSettings.h"

using namespace LoomkitSample::GamePlay;

namespace {

void WriteTable(const std::filesystem::path& root, const char* name, std::string_view text) {
    Fuzz::WriteFile(root / (std::string(name) + ".json"), text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    const std::filesystem::path root = Fuzz::FreshFolder("assets");
    Resources::SetRoot(root);
    WriteTable(root, FruitCollection::ResourceName, text);
    WriteTable(root, ThemeCollection::ResourceName, text);
    WriteTable(root, LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceData::ResourceName, text);
    WriteTable(root, "Table", text);
    WriteTable(root, LoomkitSample::GamePlay::UI::RatePopup::kStoreSettings, text);
    WriteTable(root, Corvane::CRVDemoUnits::kResourceName, text);
    WriteTable(root, "MenuHackSetting", text);
    WriteTable(root, "DateTimeSettings", text);
    WriteTable(root, MoregameSettings::kResource, text);

    (void)FruitCollection::Load();
    for (int theme : {0, 1, -1})
        for (int index : {0, 1, 12, 13}) (void)FruitCollection::GetFruitName(theme, index);
    (void)ThemeCollection::Load();
    (void)ThemeCollection::GetThemeCount();
    (void)LoomkitSample::Scripts::UI::ResourcesItems::ItemResourceData::Instance();

    Loomkit::Audio::Scripts::AudioTable audio;
    (void)Resources::Load("Table", audio);
    Loomkit::UI::Scripts::CanvasPopup::CanvasPrefTable canvas;
    (void)Resources::Load("Table", canvas);
    Loomkit::ObjectPool::Scripts::PoolingTable pooling;
    (void)Resources::Load("Table", pooling);

    (void)LoomkitSample::GamePlay::UI::RatePopup::StoreAddress();
    (void)Corvane::CRVDemoUnits::Load();
    (void)LoomkitSample::_menuhack::LoadMenuHackSetting();
    (void)QuorrinUlts::DateTimeScripts::DateTimeSettings::Load();
    (void)MoregameSettings::Load();

    AnimationClip clip = LoadAnimationClipJson(text, "Table");
    (void)clip.length();

    Resources::SetRoot({});
    return 0;
}
