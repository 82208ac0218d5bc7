// The older, self-contained promotion: three slots filled from a fixed file (its address is the setting
// "MoreGameConfigLink", fetched over https only). Slot 0 shows the featured game, slots 1 and 2 a random
// game each (they may be the same). A slot shows the game's icon and name; its button opens the store's
// "market://details?id=<bundleID>" page. A game whose bundleID is not a package id is logged and skipped.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeName.h"
#include "platform/storage/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Loomkit::Moregame::Scripts {

struct MoreGameInfo {
    std::string bundleID;
    std::string name;
    std::string icon;
    std::string cover;
};
ORCHARD_JSON_RECORD(MoreGameInfo, bundleID, name, icon, cover)

struct ConfigData {
    MoreGameInfo featured;
    std::vector<MoreGameInfo> moreGames;
};
ORCHARD_JSON_RECORD(ConfigData, featured, moreGames)

class MoreGameButton : public MonoBehaviour {
    ORCHARD_TYPE(MoreGameButton, "Loomkit.Moregame.Scripts.MoreGameButton")

public:
    static constexpr int kSlots = 3;

    std::array<Ref<Image>, kSlots> icons;
    std::array<Ref<Text>, kSlots> names;
    std::array<Ref<Button>, kSlots> buttons;
    /// Where the file is read (the setting "MoreGameConfigLink" by default).
    std::string configLink;

    /// Builds the three slots in a row under `parent`, with the component on their root.
    static MoreGameButton* Build(Transform* parent);
    /// Reads a file's text: nothing (with `error`) when it is not a ConfigData; entries past the limit are
    /// dropped.
    static bool ParseConfig(const std::string& text, ConfigData& out, std::string& error);
    /// The store page of a bundle id.
    static std::string MarketLink(const std::string& bundleID) { return "market://details?id=" + bundleID; }

    /// Fills slot `index` with `game`: its icon download, its click and its name.
    void FillSlot(int index, const MoreGameInfo& game);

protected:
    void Awake() override;
    void Start() override;

private:
    Routine LoadConfig();
    Routine LoadIcon(int index, std::string address);
};

}  // namespace Loomkit::Moregame::Scripts
