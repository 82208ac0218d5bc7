// The cross-promotion of the maker's other games. The list comes as one remote value ("moregameInfor",
// whose default is the feed of assets/MoregameDefaultFeed.json), games already on the device are left out
// (all of them are listed when every one is installed), their icons are downloaded into memory, and the
// featured game is shown once per run as a full-screen picture as soon as its picture arrives -- never on
// the run that first made the manager. Every click opens the game's store page, or its tracking link.
//
//   // at start-up, under a canvas, before the remote configuration installs its defaults:
//   GameObject::Create("Moregame", hubCanvas)->AddComponent<MoregameManager>();
//   // later, anywhere:
//   MoregameManager::Instance->ShowMoregameFull([](bool closed) { ... }, /*forceFirstTime=*/false);
//
// Everything from the feed is checked before it is used: an entry whose store link gives no package id is
// skipped; pictures come only over https, within the byte and size limits of MoregameLimits; links open
// only as https addresses or the store's "market://" ones, through UrlLauncher. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeName.h"
#include "platform/render/Texture.h"
#include "services/cross_promotion/MoregameInfor.h"
#include "services/cross_promotion/MoregameSettings.h"
#include "services/remote_config/FirebaseRemote.h"

class MoreGameFullManager;
class MoregameItemUi;
class RectTransform;
class Transform;

class MoregameManager : public MonoBehaviour {
    ORCHARD_TYPE(MoregameManager, "MoregameManager")

public:
    /// The preference set to 1 on the first run that makes the manager.
    static constexpr const char* kFirstOpenKey = "FirstOpenMoreGame";
    /// The remote value of the feed.
    static constexpr const char* kFeedKey = "moregameInfor";
    /// The table of the default feed.
    static constexpr const char* kDefaultFeedResource = "MoregameDefaultFeed";

    bool IsAddFeatureGameToRandomList = false;
    /// The store page prefix a package id completes (from MoregameSettings).
    std::string StoreLinkPrefix;

    /// The manager of the run; reads as none once it is gone.
    static inline Ref<MoregameManager> Instance;
    /// A public hook that nothing raises.
    static inline std::function<void()> OnMoregameLoaded;
    /// Set once the feed has been read into the usable list.
    static inline bool IsMoregameLoaded = false;

    /// The downloaded icons, by package id (kept in memory only).
    std::map<std::string, TexturePtr> MoregameLoaded;
    /// The downloaded full-screen picture.
    TexturePtr featureImage;
    /// The featured entry, if any.
    std::optional<MoregameInfor> featureItem;
    /// The feed as read, and the default one.
    ::MoregameInfors MoregameInfors;
    ::MoregameInfors MoregameInforsDF;
    /// The templates (registered prefab names) of the full view and of a list item.
    std::string MoregameFullTemplate;
    std::string MoregameItemTemplate;
    bool FullMoregameShowed = false;
    bool openFirstTime = false;

    /// The games shown to the player, shuffled.
    const std::vector<MoregameInfor>& MoregameCanUse() const { return _moregameCanUse; }

    /// Reads the feed from the remote configuration and fills the usable list; a feed that is missing or
    /// unreadable logs an error and shows nothing.
    void LoadMoregame();
    /// Adds the default feed to the remote configuration's defaults.
    void InitDefaultMoregame(LoomkitSample::Scripts::FirebaseServices::RemoteDefaults& defaults);
    /// "moregameInfor".
    static std::string GetKey() { return kFeedKey; }
    /// The package id of a store link: the link without the store prefix; empty (with a warning) when the
    /// rest is not a package id.
    std::string GetPackage(const std::string& link) const;
    /// Downloads an entry's icon into MoregameLoaded under its package id (unless one is there).
    Routine TryLoadGame(MoregameInfor entry);
    /// Starts the featured picture's download when there is a featured entry with a picture link.
    void LoadMoregameFull();
    /// Downloads the featured picture and shows it (once per run, never on the first one).
    Routine TryLoadFullMoreGame(MoregameInfor entry);
    /// Shows the full view, unless it was shown this run or this is the first run (and not forced);
    /// without a picture `callBack(false)`.
    void ShowMoregameFull(std::function<void(bool)> callBack, bool forceFirstTime);
    /// Makes one list item per usable game under `content` and starts their icon downloads.
    void LoadMoreGameItem(RectTransform* content);
    /// The downloaded icon of an entry, or none.
    TexturePtr GetTextureWithMoreGameInfor(const MoregameInfor& entry) const;
    /// The full view's download button: opens the featured game's link.
    void OnClick(MoreGameFullManager* view);
    /// A list item's click: opens the game's store page.
    void OnClick(MoregameItemUi* item);

    /// The link a promotion click opens: the store page (prefix + package id), or the tracking link when
    /// the entry has one; empty when there is none that passes the checks.
    static std::string PromotionLink(const MoregameInfor& entry, const std::string& storeLinkPrefix);
    /// The package id of `link` under `storeLinkPrefix` (see GetPackage).
    static std::string PackageOf(const std::string& link, const std::string& storeLinkPrefix);
    /// Opens `link` through UrlLauncher when MoregameLinks::IsOpenable passes; else logs an error.
    static bool OpenLink(const std::string& link);
    /// The address of the full-screen picture of an entry (portrait or landscape), cleaned of carriage
    /// returns; empty when it has none.
    static std::string FullPictureLink(const MoregameInfor& entry);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine WaitRemoteThenLoad();

    std::vector<MoregameInfor> _moregameCanUse;
    /// The shuffle's own generator (seeded from the run's fixed seed when there is one).
    std::mt19937 _shuffleRandom;
};
