/*
 * Decides which other games are promoted and serves them to the full-screen view, the lists and
 * the icon strip. Awake loads the settings and hooks the default feed into the remote defaults;
 * Start waits for the remote values before LoadMoregame parses, filters and shuffles the feed.
 * Icons and the featured picture arrive later from separate routines, so IsMoregameLoaded means
 * that the list is ready, not the pictures. Icons are stored and looked up by the package id that
 * PackageOf derives from the store link.
 */
#include "services/cross_promotion/MoregameManager.h"

#include <memory>
#include <random>
#include <utility>

#include "platform/device/UrlLauncher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/vendor/RemoteConfig.h"
#include "services/analytics/TrackingManager.h"
#include "services/cross_promotion/MoreGameFullManager.h"
#include "services/cross_promotion/MoregameDownload.h"
#include "services/cross_promotion/MoregameItemUi.h"
#include "services/cross_promotion/MoregameTemplates.h"
#include "services/hub/API.h"
#include "services/remote_config/APIExtention.h"

using Loomkit::APIs::Analytics::Analytics::TrackingManager;
using Loomkit::APIs::Scripts::API;
using LoomkitSample::Scripts::FirebaseServices::APIExtention;
using LoomkitSample::Scripts::FirebaseServices::FirebaseRemote;
using LoomkitSample::Scripts::FirebaseServices::RemoteDefaults;

namespace {

void Track(const std::string& event, const std::string& gameName) {
    if (TrackingManager* tracking = TrackingManager::Existing()) tracking->TrackEvent(event, {{"GameName", gameName}});
}

}  // namespace

// ---- start-up -------------------------------------------------------------------------------------------

void MoregameManager::Awake() {
    // The preference outlives the run: the first run finds 0, stores 1 and sets openFirstTime, and
    // the next run finds 1 and clears it.
    if (PlayerPrefs::GetInt(kFirstOpenKey, 0) != 0) {
        openFirstTime = false;
    } else {
        PlayerPrefs::SetInt(kFirstOpenKey, 1);
        PlayerPrefs::Save();
        openFirstTime = true;
    }
    // A second manager stops here, before it can replace Instance, reset the loaded flag or chain
    // another hook.
    if (Instance) {
        Object::Destroy(gameObject());
        return;
    }
    Instance = this;
    IsMoregameLoaded = false;
    _shuffleRandom.seed(Random::SeedForNewGenerator());

    const MoregameSettings settings = MoregameSettings::Load();
    StoreLinkPrefix = settings.StoreLinkPrefix;
    IsAddFeatureGameToRandomList = settings.IsAddFeatureGameToRandomList;
    MoregameTemplates::Register();
    if (MoregameFullTemplate.empty()) MoregameFullTemplate = MoregameTemplates::kFull;
    if (MoregameItemTemplate.empty()) MoregameItemTemplate = MoregameTemplates::kItem;
    if (std::optional<std::string> text = Resources::LoadText(kDefaultFeedResource, ".json")) {
        std::string error;
        std::optional<::MoregameInfors> feed =
            ParseMoregameFeed(*text, MoregameLimits::Current().maxEntries, error);
        if (feed)
            MoregameInforsDF = std::move(*feed);
        else
            Debug::LogError("Moregame: the default feed is unreadable (" + error + "); it is left empty");
    }

    // Chained after whatever the hook already does.
    Ref<MoregameManager> self(this);
    std::function<void(RemoteDefaults&)> previous = FirebaseRemote::OnSetDefault;
    // The hook is static and can outlive this object, so the lambda holds a Ref and skips the
    // manager once it is gone.
    FirebaseRemote::OnSetDefault = [previous, self](RemoteDefaults& defaults) {
        if (previous) previous(defaults);
        if (MoregameManager* manager = self.get()) manager->InitDefaultMoregame(defaults);
    };
}

void MoregameManager::Start() {
    if (Instance.get() == this) StartRoutine(WaitRemoteThenLoad());
}

void MoregameManager::OnDestroy() {
    // The end of a duplicate must not clear the flag of the manager that stays.
    if (Instance.get() == this) IsMoregameLoaded = false;
}

Routine MoregameManager::WaitRemoteThenLoad() {
    co_await WaitUntil([] { return FirebaseRemote::IsFirebaseGetDataCompleted.load(); });
    LoadMoregame();
}

void MoregameManager::InitDefaultMoregame(RemoteDefaults& defaults) {
    // The default goes in as JSON text, the form LoadMoregame parses; if the default feed could
    // not be read, this is an empty list.
    defaults.Add(kFeedKey, ToJsonText(MoregameInforsDF));
}

// ---- the feed ---------------------------------------------------------------------------------------------

std::string MoregameManager::PackageOf(const std::string& link, const std::string& storeLinkPrefix) {
    std::string package = link;
    // A link made of the prefix and com.loomkit.tower leaves com.loomkit.tower. With &hl=en after
    // it, the rest holds '&' and '=', fails IsPackageId and gives an empty string. A link that is
    // already a bare id passes unchanged.
    if (!API::IsIOS() && !storeLinkPrefix.empty() && link.rfind(storeLinkPrefix, 0) == 0)
        package = link.substr(storeLinkPrefix.size());
    if (MoregameLinks::IsPackageId(package)) return package;
    return std::string();
}

std::string MoregameManager::GetPackage(const std::string& link) const {
    std::string package = PackageOf(link, StoreLinkPrefix);
    if (package.empty())
        Debug::LogWarning("Moregame: the store link '" + MoregameLinks::Printable(link) +
                          "' names no package id");
    return package;
}

std::string MoregameManager::FullPictureLink(const MoregameInfor& entry) {
    // Portrait alone picks the field: a portrait entry without a FullPortraitLink counts as having
    // no picture, even when FullLink is filled.
    return APIExtention::CorrectString(entry.Portrait ? entry.FullPortraitLink : entry.FullLink).value_or("");
}

// A return before the new feed is stored leaves the previous list and featured entry in place. The
// featured entry is picked before the shuffle, so feed order decides between several candidates.
// IsMoregameLoaded is set after the shuffle, so whoever waits on it reads the final order.
void MoregameManager::LoadMoregame() {
    const MoregameLimits limits = MoregameLimits::Current();
    const std::optional<std::string> text = APIExtention::CorrectString(RemoteConfig::GetValue(kFeedKey).text);
    if (!text) {
        Debug::LogError("Moregame: the remote value \"" + std::string(kFeedKey) + "\" is empty");
        return;
    }
    // The size is checked first, so an oversized text is never parsed.
    if (text->size() > limits.maxFeedBytes) {
        Debug::LogError("Moregame: the remote value \"" + std::string(kFeedKey) + "\" has " +
                        std::to_string(text->size()) + " bytes, more than " + std::to_string(limits.maxFeedBytes));
        return;
    }
    std::string error;
    std::optional<::MoregameInfors> feed = ParseMoregameFeed(*text, limits.maxEntries, error);
    if (!feed) {
        Debug::LogError("Moregame: the remote value \"" + std::string(kFeedKey) + "\" is unreadable: " + error);
        return;
    }
    MoregameInfors = std::move(*feed);

    // Entries whose store link names no package can be neither checked nor opened: they are left out.
    std::vector<std::pair<MoregameInfor, std::string>> games;
    for (const MoregameInfor& entry : MoregameInfors.Moregames) {
        std::string package = GetPackage(entry.GameLink);
        if (package.empty()) continue;
        games.emplace_back(entry, std::move(package));
    }

    _moregameCanUse.clear();
    API* hub = API::Existing();
    for (const auto& game : games) {
        // Without a hub nothing counts as installed. With three games and one installed, two are
        // listed and two icon downloads start.
        if (hub != nullptr && hub->IsAppInstalled(game.second)) continue;
        _moregameCanUse.push_back(game.first);
        // The routine copies its entry: games is a local that ends with this method and
        // _moregameCanUse is reordered below, so a reference could not be kept across the
        // download.
        StartRoutine(TryLoadGame(game.first));
    }
    if (_moregameCanUse.empty())  // every game is installed: all are listed, no icon is fetched
        for (const auto& game : games)
            _moregameCanUse.push_back(game.first);
    // With no usable entry the loaded flag is not set here, so WaitMoregameLoaded does not wake up
    // for an empty list.
    if (_moregameCanUse.empty()) return;

    // The featured entry must have a picture to show.
    featureItem.reset();
    for (const MoregameInfor& entry : _moregameCanUse)
        if (entry.Feature && !FullPictureLink(entry).empty()) {
            featureItem = entry;
            break;
        }
    // No entry marked Feature has a picture link, so the first entry with one stands in. If none
    // has one, featureItem stays empty and LoadMoregameFull starts nothing.
    if (!featureItem)
        for (const MoregameInfor& entry : _moregameCanUse)
            if (!FullPictureLink(entry).empty()) {
                featureItem = entry;
                break;
            }

    // Fisher-Yates on the promotion's own generator: how many games the feed lists must not shift the
    // game's own draws.
    for (size_t n = _moregameCanUse.size(); n > 1; --n) {
        // Both bounds are inclusive, hence n - 1. For three games the first round draws from 0 to
        // 2 and swaps into slot 2, the second draws from 0 to 1 and swaps into slot 1, and slot 0
        // needs no draw.
        std::uniform_int_distribution<size_t> draw(0, n - 1);
        std::swap(_moregameCanUse[draw(_shuffleRandom)], _moregameCanUse[n - 1]);
    }
    IsMoregameLoaded = true;
    LoadMoregameFull();
}

Routine MoregameManager::TryLoadGame(MoregameInfor entry) {
    auto icon = std::make_shared<MoregameDownload>();
    co_await DownloadMoregamePicture(entry.IconLink, /*opaque=*/true, icon);
    if (!icon->picture) co_return;
    // This has to be the same key that GetTextureWithMoreGameInfor looks up.
    const std::string package = PackageOf(entry.GameLink, StoreLinkPrefix);
    if (package.empty()) co_return;
    MoregameLoaded.emplace(package, icon->picture);  // the first one stays
}

void MoregameManager::LoadMoregameFull() {
    FullMoregameShowed = false;
    if (featureItem && !FullPictureLink(*featureItem).empty()) StartRoutine(TryLoadFullMoreGame(*featureItem));
}

Routine MoregameManager::TryLoadFullMoreGame(MoregameInfor entry) {
    auto picture = std::make_shared<MoregameDownload>();
    co_await DownloadMoregamePicture(FullPictureLink(entry), /*opaque=*/false, picture);
    if (!picture->picture) co_return;
    // Stored before showing, so the picture is kept even when the first run suppresses this
    // unforced call; a forced call can then show it later.
    featureImage = picture->picture;
    Debug::Log("Moregame full loaded");
    ShowMoregameFull([](bool) {}, false);
}

TexturePtr MoregameManager::GetTextureWithMoreGameInfor(const MoregameInfor& entry) const {
    const auto found = MoregameLoaded.find(PackageOf(entry.GameLink, StoreLinkPrefix));
    return found == MoregameLoaded.end() ? nullptr : found->second;
}

// ---- views --------------------------------------------------------------------------------------------------

void MoregameManager::ShowMoregameFull(std::function<void(bool)> callBack, bool forceFirstTime) {
    // On the first run only a forced call gets past this line; on later runs an unforced call does
    // until the view has been shown. callBack is not called on this return.
    if ((FullMoregameShowed || openFirstTime) && !forceFirstTime) return;
    // The entry is known as soon as the feed is read, the image only once its download ends, so
    // both are checked.
    if (!featureImage || !featureItem) {
        if (callBack) SafeCall([&] { callBack(false); });
        return;
    }
    GameObject* object = Prefabs::Instantiate(MoregameFullTemplate, transform());
    MoreGameFullManager* view = object ? object->GetComponent<MoreGameFullManager>() : nullptr;
    if (view == nullptr) {
        Debug::LogError("Moregame: the template \"" + MoregameFullTemplate + "\" makes no full view");
        if (object) Object::Destroy(object);
        if (callBack) SafeCall([&] { callBack(false); });
        return;
    }
    // OnClick takes the link and the name from the view's Infor, so it is filled before the view
    // is shown.
    view->Infor = *featureItem;
    view->ShowMoregame(featureImage, std::move(callBack), forceFirstTime, featureItem->Portrait);
    // Marked only after a view was made, so a template that fails does not use up the showing.
    FullMoregameShowed = true;
    Track("Moregame_Impression", featureItem->GameName);
}

void MoregameManager::LoadMoreGameItem(RectTransform* content) {
    if (content == nullptr) return;
    for (size_t i = 0; i < _moregameCanUse.size(); ++i) {
        GameObject* object = Prefabs::Instantiate(MoregameItemTemplate, content);
        MoregameItemUi* item = object ? object->GetComponent<MoregameItemUi>() : nullptr;
        if (item == nullptr) {
            Debug::LogError("Moregame: the template \"" + MoregameItemTemplate + "\" makes no list item");
            if (object) Object::Destroy(object);
            return;
        }
        object->transform()->SetLocalScale({1, 1, 0});
        item->Infor = _moregameCanUse[i];
        item->StoreLinkPrefix = StoreLinkPrefix;
        // The content grows by 135 units for each item, so three items give a width of 405 at a
        // fixed height of 150.
        content->SetSizeDelta({135.0f * float(i + 1), 150.0f});
        // Infor must be set by now, because LoadIcon hands a copy of it to the download routine.
        item->LoadIcon();
    }
}

// ---- clicks -------------------------------------------------------------------------------------------------

bool MoregameManager::OpenLink(const std::string& link) {
    if (!MoregameLinks::IsOpenable(link)) {
        Debug::LogError("Moregame: refused to open '" + MoregameLinks::Printable(link) +
                        "': only https addresses and market://details?id=<package id> are opened");
        return false;
    }
    return UrlLauncher::OpenURL(link);
}

std::string MoregameManager::PromotionLink(const MoregameInfor& entry, const std::string& storeLinkPrefix) {
    std::string link = entry.GameLink;
    if (API::IsAndroid()) {
        // The address is rebuilt from the checked package id, so a feed link holding just
        // com.loomkit.tower still becomes a full store address.
        const std::string package = PackageOf(entry.GameLink, storeLinkPrefix);
        link = package.empty() ? std::string() : storeLinkPrefix + package;
    }
    // A tracking link replaces the store link even when no package was found; it is not checked
    // until OpenLink.
    if (!entry.AdjustLink.empty()) link = entry.AdjustLink;
    return link;
}

void MoregameManager::OnClick(MoreGameFullManager* view) {
    if (view == nullptr) return;
    OpenLink(PromotionLink(view->Infor, StoreLinkPrefix));
    Track("Moregame_Click", view->Infor.GameName);
}

// The item reports its own click, so a Track call here would count it twice. AdjustLink is not
// consulted for list items.
void MoregameManager::OnClick(MoregameItemUi* item) {
    if (item == nullptr) return;
    if (API::IsAndroid()) {
        const std::string package = PackageOf(item->Infor.GameLink, StoreLinkPrefix);
        if (package.empty()) {
            Debug::LogError("Moregame: the game has no store page to open");
            return;
        }
        OpenLink(StoreLinkPrefix + package);
    } else {
        OpenLink(item->Infor.GameLink);
    }
}
