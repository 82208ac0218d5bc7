// The app's remote configuration, read once per run: the code's defaults are installed, the service's
// values fetched and activated, and twenty keys read into typed records and text values that the rest of
// the hub polls. Single keys are texts, parsed by each reader (`Utility::GetInt`, `Utility::GetBool`;
// unparsable text counts as 0 / false):
//
//   int seconds = Utility::GetInt(FirebaseRemote::Instance()->time_show_adsbreak());   // 90 by default
//   bool update = FirebaseRemote::Instance()->GetStoreConfig().ForceUpdate;
//
// Once per run: defaults copied (creation) -> fetch (1 s of game time later, once the platform services'
// dependency check has answered) -> fetch finished (activation done) -> defaults installed -> values read
// -> `IsFirebaseGetDataCompleted`. Until the last step every value is its default. A fetch that has not
// finished after `kFetchTimeoutSeconds` of real time is given up: the run goes on with the defaults.
//
// Threads: the service's continuations run on its worker thread. They stage what they read; the main
// thread publishes it and only then sets the flag, so a reader that sees the flag sees the values. The
// getters are for the main thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/singletons/SingletonBehaviour.h"
#include "core/utils/Dict.h"
#include "platform/engine/TypeName.h"
#include "platform/vendor/RemoteConfig.h"
#include "services/remote_config/RemoteRecords.h"

namespace LoomkitSample::Scripts::FirebaseServices {

/// The defaults handed to the remote-configuration service: key -> text, in insertion order.
using RemoteDefaults = Loomkit::Assistants::DictionarySerialize::Dict<std::string, std::string>;

class FirebaseRemote : public SingletonBehaviour<FirebaseRemote> {
    ORCHARD_TYPE(FirebaseRemote, "LoomkitSample.Scripts.FirebaseServices.FirebaseRemote")

public:
    /// Real seconds a fetch may take before the run goes on with the defaults.
    static constexpr double kFetchTimeoutSeconds = 10.0;
    /// The asset (resource name) holding the editor defaults: the `DF` records and the single-key texts.
    static constexpr const char* kDefaultsResource = "remote-config-defaults";

    /// Set once every key has been read; the advertisement gates, the version check and the
    /// cross-promotion wait for it. Set on the main thread after the values it announces are in place.
    static inline std::atomic<bool> IsFirebaseGetDataCompleted{false};
    /// Lets other components add defaults before they are installed (the cross-promotion adds
    /// "moregameInfor"). Called on the main thread.
    static inline std::function<void(RemoteDefaults&)> OnSetDefault;
    /// A public hook that nothing raises.
    static inline std::function<void()> OnSetDataCompleted;

    /// The keys of the records and of the single keys, in the order they are installed and read.
    static const std::vector<std::string>& RecordKeys();
    static const std::vector<std::string>& SingleKeys();

    // The live values, their getters and the defaults' layout are written by the remote-configuration
    // generator (tools/remote-config) from its rows file; edit the rows, not this region. The single keys:
    //   "start_show_inter"                    the level from which interstitials may show (int)
    //   "inter_capping_time"                  seconds between interstitials (int)
    //   "inter_refresh_capping_after_reward"  a rewarded impression restarts the interstitial clock (bool)
    //   "banner_level_start"                  the level from which banners may show (int)
    //   "first_blind_box_with_ads", "free_coin_shop"   read and logged
    //   "time_show_adsbreak"                  seconds of the in-round take-a-break countdown (int)
    //   "resume_inter"                        on resume show an interstitial instead of an app-open ad (bool)
    //   "show_ads_resume"                     show anything on resume at all (bool)
    //   "aoa_level_start"                     the level from which app-open advertisements may show (int)
    //CreateClassContructorStart
    /// The `DF` records and default texts (the editor's values; loaded from `kDefaultsResource` at creation).
    struct Values {
        ApiInfor apiInfor;
        StoreConfig storeConfig;
        GameRemote gameRemote;
        SpinConfig spinConfig;
        DailyRewardConfig dailyRewardConfig;
        SkinConfig skinConfig;
        DailyRewardData dailyRewardData;
        /// One text per single key, in `SingleKeys()` order.
        std::vector<std::string> texts;
    };

    // ---- records: the live values ----
    ApiInfor GetApiInfor() const { return Live(&Values::apiInfor); }
    StoreConfig GetStoreConfig() const { return Live(&Values::storeConfig); }
    GameRemote GetGameRemote() const { return Live(&Values::gameRemote); }
    SpinConfig GetSpinConfig() const { return Live(&Values::spinConfig); }
    DailyRewardConfig GetDailyRewardConfig() const { return Live(&Values::dailyRewardConfig); }
    SkinConfig GetSkinConfig() const { return Live(&Values::skinConfig); }
    DailyRewardData GetDailyRewardData() const { return Live(&Values::dailyRewardData); }

    // ---- single keys: the text values ----
    std::string start_show_inter() const { return SingleValue("start_show_inter"); }
    std::string inter_capping_time() const { return SingleValue("inter_capping_time"); }
    std::string inter_refresh_capping_after_reward() const {
        return SingleValue("inter_refresh_capping_after_reward");
    }
    std::string banner_level_start() const { return SingleValue("banner_level_start"); }
    std::string first_blind_box_with_ads() const { return SingleValue("first_blind_box_with_ads"); }
    std::string free_coin_shop() const { return SingleValue("free_coin_shop"); }
    std::string time_show_adsbreak() const { return SingleValue("time_show_adsbreak"); }
    std::string resume_inter() const { return SingleValue("resume_inter"); }
    std::string show_ads_resume() const { return SingleValue("show_ads_resume"); }
    std::string aoa_level_start() const { return SingleValue("aoa_level_start"); }

    //CreateClassContructorEnd

    /// The text value of a single key by name; empty for a key that is not one.
    std::string SingleValue(const std::string& key) const;

    /// The fetch has finished (activation included), whatever its outcome, or has been given up.
    bool IsFirebaseFetchCompleted() const { return _fetchCompleted.load(std::memory_order_acquire); }

    /// The defaults in installing order: the `DF` records' JSON, the single keys' default texts, then what
    /// `OnSetDefault` adds.
    RemoteDefaults BuildDefaults() const;

    /// The editor defaults this copy uses (read at creation).
    const Values& Defaults() const { return _defaults; }

    /// The built-in defaults, used when the defaults asset is missing or malformed.
    static Values CodeDefaults();
    /// Reads the defaults asset's text over the code defaults; malformed text or record: one log line and
    /// the code defaults for what could not be read.
    static Values ParseDefaults(const std::string& text);

    /// The default records as JSON texts, in row order, rebuilt from the defaults whenever they are read
    /// (the editor copies one with `CopyDefaultValue`). Empty until the component is created.
    std::vector<std::string> commonClass;
    /// The JSON text of `commonClass[index]`; empty text for an index outside it.
    std::string CopyDefaultValue(int index) const;

protected:
    void OnAwakeInstance() override;
    void OnDestroy() override;

private:
    /// A copy of one live value, taken under the lock.
    template <class T>
    T Live(T Values::*member) const {
        std::lock_guard<std::mutex> lock(_valuesLock);
        return _live.*member;
    }
    void UpdateOnValidate();
    Routine StartAfterDelay();
    Routine WaitFetchCompleted();
    void Init();
    void FetchComplete(RemoteTaskState task);
    void MarkFetchCompleted();
    void SetupDefaultConfig();
    void GetRemoteData();
    void Publish(const std::shared_ptr<Values>& staged);
    /// Every line goes through one formatter, "Tag Loomkit log {0}".
    static void LogInfo(const std::string& message);
    static void LogWarning(const std::string& message);

    Values _defaults;
    mutable std::mutex _valuesLock;
    Values _live;
    std::atomic<bool> _fetchCompleted{false};
    bool _fetchGivenUp = false;
    /// Shared with the service's continuations, so that one arriving after this component is gone does
    /// nothing.
    std::shared_ptr<std::atomic<bool>> _alive = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace LoomkitSample::Scripts::FirebaseServices
