/*
 * Builds a row of promotion slots and fills them from a downloaded list. Awake settles the address
 * and Start launches LoadConfig, which downloads, parses and filters the list, then passes single
 * games to FillSlot. Each FillSlot starts its own icon download, so a slot's name and button are
 * set without waiting for the picture. The icons, names and buttons arrays share one index per
 * slot, and an empty reference in them just skips that part.
 */
#include "services/cross_promotion/MoreGameButton.h"

#include <memory>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Sprite.h"
#include "platform/storage/JsonText.h"
#include "platform/ui/UIObject.h"
#include "services/common/PopupKit.h"
#include "services/cross_promotion/MoregameDownload.h"
#include "services/cross_promotion/MoregameManager.h"
#include "services/cross_promotion/MoregameSettings.h"

namespace Loomkit::Moregame::Scripts {

MoreGameButton* MoreGameButton::Build(Transform* parent) {
    namespace Kit = Loomkit::APIs::Scripts::PopupKit;
    RectTransform* root = UIObject::CreateRect("MoreGameButton", parent);
    root->SetSizeDelta({3 * 240.0f, 300.0f});
    auto* view = root->gameObject()->AddComponent<MoreGameButton>();
    for (int i = 0; i < kSlots; ++i) {
        RectTransform* slot = UIObject::CreateRect("Slot" + std::to_string(i), root);
        slot->SetSizeDelta({220, 280});
        // Centres the row on the root: slots 0, 1 and 2 sit at x = -240, 0 and 240, and their
        // width of 220 leaves gaps of 20.
        slot->SetAnchoredPosition({(float(i) - 1.0f) * 240.0f, 0});
        auto* face = slot->gameObject()->AddComponent<Image>();
        face->SetColor(Kit::Cream());
        auto* button = slot->gameObject()->AddComponent<Button>();
        button->SetTargetGraphic(face);
        RectTransform* iconRect = UIObject::CreateRect("Icon", slot);
        iconRect->SetSizeDelta({180, 180});
        iconRect->SetAnchoredPosition({0, 30});
        auto* icon = iconRect->gameObject()->AddComponent<Image>();
        // The icon takes no presses itself; they go to the face behind it, which is the button's
        // target graphic.
        icon->SetRaycastTarget(false);
        // Stays off until LoadIcon has a sprite for it, so a slot without a picture shows no blank
        // image.
        icon->SetEnabled(false);
        view->icons[size_t(i)] = icon;
        view->buttons[size_t(i)] = button;
        view->names[size_t(i)] = Kit::MakeLabel("Name", slot, "", 32, {0, -100}, {210, 60});
    }
    return view;
}

bool MoreGameButton::ParseConfig(const std::string& text, ConfigData& out, std::string& error) {
    // Parsed into a local, so `out` is untouched on failure. A list that is too long is cut, not
    // refused: with a limit of 2, five games leave the first two.
    ConfigData data;
    if (!TryFromJsonText(text, data, error)) return false;
    const size_t limit = MoregameLimits::Current().maxEntries;
    if (data.moreGames.size() > limit) {
        Debug::LogWarning("MoreGameButton: the file lists " + std::to_string(data.moreGames.size()) +
                          " games; only the first " + std::to_string(limit) + " are kept");
        data.moreGames.resize(limit);
    }
    out = std::move(data);
    return true;
}

void MoreGameButton::Awake() {
    // Only an empty address is filled in from the settings; one set before Awake stays.
    if (configLink.empty()) configLink = MoregameSettings::Load().MoreGameConfigLink;
}

void MoreGameButton::Start() {
    StartRoutine(LoadConfig());
}

Routine MoreGameButton::LoadConfig() {
    // Shared with the download routine, so the result lives as long as either side still needs it.
    auto file = std::make_shared<MoregameDownload>();
    co_await DownloadMoregameText(configLink, MoregameLimits::Current().maxConfigBytes, file);
    if (!file->ok) co_return;
    ConfigData data;
    std::string error;
    if (!ParseConfig(file->text, data, error)) {
        Debug::LogError("MoreGameButton: the file is unreadable: " + error);
        co_return;
    }
    std::vector<MoreGameInfo> games;
    // Filtering before the draw keeps an entry with a bad id from using up one of the random
    // slots.
    for (const MoreGameInfo& game : data.moreGames) {
        if (MoregameLinks::IsPackageId(game.bundleID))
            games.push_back(game);
        else
            Debug::LogWarning("MoreGameButton: skipped a game whose bundleID '" +
                              MoregameLinks::Printable(game.bundleID) + "' is not a package id");
    }
    // The featured game is judged on its own: a bad id leaves slot 0 unfilled, and slots 1 and 2
    // are still drawn.
    if (MoregameLinks::IsPackageId(data.featured.bundleID))
        FillSlot(0, data.featured);
    else
        Debug::LogWarning("MoreGameButton: the featured game's bundleID '" +
                          MoregameLinks::Printable(data.featured.bundleID) + "' is not a package id");
    if (games.empty()) co_return;
    const int count = int(games.size());
    // Two independent draws from the same list; with one valid game both give index 0 and the
    // slots match.
    FillSlot(1, games[size_t(Random::Range(0, count))]);
    FillSlot(2, games[size_t(Random::Range(0, count))]);
}

void MoreGameButton::FillSlot(int index, const MoreGameInfo& game) {
    if (index < 0 || index >= kSlots) return;
    if (!MoregameLinks::IsPackageId(game.bundleID)) return;
    const size_t i = size_t(index);
    StartRoutine(LoadIcon(index, game.icon));
    if (Button* button = buttons[i].get()) {
        // Filling a slot again replaces its click action, so one press does not open an earlier
        // game's page too.
        button->onClick().RemoveAllListeners();
        const std::string link = MarketLink(game.bundleID);
        button->onClick().AddListener([link] {
            Debug::Log("MoreGameButton: open " + link);
            MoregameManager::OpenLink(link);
        });
    }
    if (Text* name = names[i].get()) name->SetText(game.name);
}

// The address is taken by value because the routine outlives the FillSlot call, whose `game` may
// be a local of the caller.
Routine MoreGameButton::LoadIcon(int index, std::string address) {
    auto icon = std::make_shared<MoregameDownload>();
    co_await DownloadMoregamePicture(std::move(address), /*opaque=*/false, icon);
    if (!icon->picture) co_return;
    // The image is looked up only after the wait, as it may have gone during the download.
    if (Image* view = icons[size_t(index)].get()) {
        view->SetSprite(Sprite::Create("MoreGameIcon" + std::to_string(index), icon->picture));
        view->SetEnabled(true);
    }
}

}  // namespace Loomkit::Moregame::Scripts
