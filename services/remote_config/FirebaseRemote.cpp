/*
 * Brings the remote configuration from its defaults to the values the getters read, once per run.
 * Waking loads the defaults into _defaults and _live, so getters can answer at once; a second
 * later the platform check and fetch start, beside a wait with a deadline. When that wait ends,
 * either way, the defaults go to the service, GetRemoteData reads each key into a staged copy, and
 * Publish moves it into _live under _valuesLock before raising the completion flag. Single keys
 * are matched to their texts by position, so SingleKeys and Values::texts must keep the same
 * order.
 */
#include "services/remote_config/FirebaseRemote.h"

#include <cctype>
#include <exception>
#include <optional>
#include <utility>

#include "core/utils/Utility.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Resources.h"
#include "services/remote_config/APIExtention.h"
#include "services/remote_config/FirebaseInstance.h"

namespace LoomkitSample::Scripts::FirebaseServices {

using Loomkit::Assistants::Helper::Utility;
using Loomkit::FirebaseService::FirebaseInstance;

namespace {

/// How the readers parse a single key's text.
enum class TextKind { WholeNumber, Switch, Free };

// The kind only decides whether GetRemoteData warns about a text; the text is stored either way. A
// key in neither list, such as free_coin_shop, is Free and never draws a warning, so a new numeric
// or switch key must be listed here to get one.
TextKind KindOf(const std::string& key) {
    static const std::vector<std::string> wholeNumbers = {"start_show_inter", "inter_capping_time",
                                                          "banner_level_start", "time_show_adsbreak",
                                                          "aoa_level_start"};
    static const std::vector<std::string> switches = {"inter_refresh_capping_after_reward", "resume_inter",
                                                      "show_ads_resume"};
    for (const std::string& k : wholeNumbers)
        if (k == key) return TextKind::WholeNumber;
    for (const std::string& k : switches)
        if (k == key) return TextKind::Switch;
    return TextKind::Free;
}

std::string Trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    // The cast matters: isspace is undefined for a negative char, which bytes above 127 can be. A
    // text of spaces only ends with begin equal to end and gives an empty string.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

/// Whether the readers' parse takes `text` as written (instead of falling back to 0 / false).
bool Readable(TextKind kind, const std::string& text) {
    const std::string t = Trimmed(text);
    if (kind == TextKind::Switch) {
        // A true result cannot be the fallback, so only a false one needs its spelling checked:
        // "False" passes, while "no" and an empty text do not.
        if (Utility::GetBool(t)) return true;
        if (t.size() != 5) return false;
        std::string lower;
        for (char c : t)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower == "false";
    }
    if (kind == TextKind::WholeNumber) {
        // A non-zero result cannot be the fallback 0. A zero counts as readable only when it is
        // written out: "-0" and "+000" pass, but "", "-" and "abc" do not.
        if (Utility::GetInt(t) != 0) return true;
        size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
        if (i == t.size()) return false;
        for (; i < t.size(); ++i)
            if (t[i] != '0') return false;  // zero written out, else unparsable or out of range
        return true;
    }
    return true;
}

/// Reads one record of the defaults asset; false (the record untouched) when it does not fit.
template <class T>
bool ReadDefaultRecord(const Json& file, const std::string& key, T& record, std::string& error) {
    // An absent key is no error: the record keeps the built-in default it came with, and no
    // warning is logged.
    if (!file.contains(key)) return true;
    return TryFromJson(file[key], record, error);
}

}  // namespace

// ---- keys and defaults ----------------------------------------------------------------------------------

// The keys, the built-in defaults and the defaults handed to the service are written by the
// remote-configuration generator (tools/remote-config); edit its rows file, not this region.
//adddefaultstart
const std::vector<std::string>& FirebaseRemote::RecordKeys() {
    // BuildDefaults, ParseDefaults and GetRemoteData spell these names out again, and
    // UpdateOnValidate follows the same order, so a change here has to be made in all of them.
    static const std::vector<std::string> keys = {"ApiInfor", "UpdateConfig", "GameRemote", "SpinConfig",
                                                  "DailyRewardConfig", "SkinConfig", "DailyRewardData"};
    return keys;
}

const std::vector<std::string>& FirebaseRemote::SingleKeys() {
    // The position is the link to Values::texts: the second key, inter_capping_time, belongs to
    // the second text, "30" in CodeDefaults. Inserting a key without its text at the same place
    // shifts every later value.
    static const std::vector<std::string> keys = {"start_show_inter", "inter_capping_time",
                                                  "inter_refresh_capping_after_reward", "banner_level_start",
                                                  "first_blind_box_with_ads", "free_coin_shop",
                                                  "time_show_adsbreak", "resume_inter", "show_ads_resume",
                                                  "aoa_level_start"};
    return keys;
}

FirebaseRemote::Values FirebaseRemote::CodeDefaults() {
    Values v;
    // Ten texts for the ten keys of SingleKeys, in that order; the last, "2", is aoa_level_start.
    // The records need nothing here, as they keep the defaults of their own types.
    v.texts = {"1", "30", "true", "1", "false", "false", "90", "false", "false", "2"};
    return v;
}

// Built from _defaults, not _live, so the service gets the shipped values. The records go out as
// JSON texts and the single keys as they stand.
RemoteDefaults FirebaseRemote::BuildDefaults() const {
    RemoteDefaults d;
    d.Item("ApiInfor", ToJsonText(_defaults.apiInfor));
    d.Item("UpdateConfig", ToJsonText(_defaults.storeConfig));
    d.Item("GameRemote", ToJsonText(_defaults.gameRemote));
    d.Item("SpinConfig", ToJsonText(_defaults.spinConfig));
    d.Item("DailyRewardConfig", ToJsonText(_defaults.dailyRewardConfig));
    d.Item("SkinConfig", ToJsonText(_defaults.skinConfig));
    d.Item("DailyRewardData", ToJsonText(_defaults.dailyRewardData));
    const std::vector<std::string>& keys = SingleKeys();
    // Bounded by both lists, so a key without a text is left out instead of being read past the
    // end.
    for (size_t i = 0; i < keys.size() && i < _defaults.texts.size(); ++i)
        d.Item(keys[i], _defaults.texts[i]);
    return d;
}

//adddefaultend

FirebaseRemote::Values FirebaseRemote::ParseDefaults(const std::string& text) {
    // Starts from the complete built-in set and overwrites only what the file supplies, so one bad
    // entry costs only itself; a file that does not parse at all costs every entry.
    Values values = CodeDefaults();
    std::string error;
    std::optional<Json> file = ParseJsonObject(text, error);
    if (!file) {
        LogWarning("the remote defaults are unreadable (" + error + "); the built-in defaults are used");
        return values;
    }
    auto record = [&](const std::string& key, auto& target) {
        std::string why;
        if (!ReadDefaultRecord(*file, key, target, why))
            LogWarning("the remote default of " + key + " is unreadable (" + why +
                       "); its built-in default is used");
    };
    //initdefaultstart
    record("ApiInfor", values.apiInfor);
    record("UpdateConfig", values.storeConfig);
    record("GameRemote", values.gameRemote);
    record("SpinConfig", values.spinConfig);
    record("DailyRewardConfig", values.dailyRewardConfig);
    record("SkinConfig", values.skinConfig);
    record("DailyRewardData", values.dailyRewardData);

    //initdefaultend
    const std::vector<std::string>& keys = SingleKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!file->contains(keys[i])) continue;
        const Json& value = (*file)[keys[i]];
        // Only a JSON string is taken: "45" in quotes replaces the default, while a bare 45 is
        // refused with a warning and the built-in text stays.
        if (value.is_string())
            values.texts[i] = value.get<std::string>();
        else
            LogWarning("the remote default of " + keys[i] + " is not a text; its built-in default \"" +
                       values.texts[i] + "\" is used");
    }
    return values;
}

std::string FirebaseRemote::CopyDefaultValue(int index) const {
    // The index counts records only, in RecordKeys order: 3 gives SpinConfig, and 7, one past the
    // last, gives an empty string like any other index out of range.
    if (index < 0 || static_cast<size_t>(index) >= commonClass.size()) return std::string();
    return commonClass[static_cast<size_t>(index)];
}

void FirebaseRemote::UpdateOnValidate() {
    // Emptied first because the texts are appended; a second call would otherwise leave the old
    // ones in front and CopyDefaultValue would return those.
    commonClass.clear();
    //updateonvalidatestart
    commonClass.push_back(ToJsonText(_defaults.apiInfor));
    commonClass.push_back(ToJsonText(_defaults.storeConfig));
    commonClass.push_back(ToJsonText(_defaults.gameRemote));
    commonClass.push_back(ToJsonText(_defaults.spinConfig));
    commonClass.push_back(ToJsonText(_defaults.dailyRewardConfig));
    commonClass.push_back(ToJsonText(_defaults.skinConfig));
    commonClass.push_back(ToJsonText(_defaults.dailyRewardData));

    //updateonvalidateend
}

// ---- the reading, once per run ----------------------------------------------------------------------------

void FirebaseRemote::LogInfo(const std::string& message) {
    Debug::Log("Tag Loomkit log " + message);
}

void FirebaseRemote::LogWarning(const std::string& message) {
    Debug::LogWarning("Tag Loomkit log " + message);
}

void FirebaseRemote::OnAwakeInstance() {
    if (std::optional<std::string> text = Resources::LoadText(kDefaultsResource, ".json"))
        _defaults = ParseDefaults(*text);
    else
        _defaults = CodeDefaults();
    {
        std::lock_guard<std::mutex> lock(_valuesLock);
        // The getters read _live, so until Publish runs they answer with these defaults.
        _live = _defaults;
    }
    // Has to follow the loading above, since it turns _defaults into the texts of commonClass.
    UpdateOnValidate();
    StartRoutine(StartAfterDelay());
}

void FirebaseRemote::OnDestroy() {
    // The callbacks given to the services and to the main thread share this flag and may run after
    // the object is gone; each tests it before using the object.
    _alive->store(false);
}

Routine FirebaseRemote::StartAfterDelay() {
    co_await WaitSeconds(1.0f);
    std::shared_ptr<std::atomic<bool>> alive = _alive;
    // The callback also comes after a failed check, so the fetch is tried either way.
    FirebaseInstance::CheckAndTryInit([this, alive] {
        if (alive->load()) Init();
    });
    // Started without waiting for the check, so a check that never answers still ends at the
    // deadline.
    StartRoutine(WaitFetchCompleted());
}

void FirebaseRemote::Init() {
    std::shared_ptr<std::atomic<bool>> alive = _alive;
    RemoteConfig::FetchAsync(0, [this, alive](RemoteTaskState task) {
        // On the service's worker, while the main thread waits for it.
        if (alive->load()) FetchComplete(task);
    });
}

void FirebaseRemote::FetchComplete(RemoteTaskState task) {
    // The task's state only picks the log line; what happens next depends on the service's last
    // fetch status below.
    if (task == RemoteTaskState::Canceled)
        LogInfo("Fetch canceled.");
    else if (task == RemoteTaskState::Faulted)
        LogInfo("Fetch encountered an error.");
    else
        LogInfo("Fetch completed successfully!");

    const RemoteConfigInfo info = RemoteConfig::Info();
    switch (info.lastFetchStatus) {
        case RemoteLastFetchStatus::Success: {
            // The fetch counts as finished once the fetched values are active, not when activation starts.
            std::shared_ptr<std::atomic<bool>> alive = _alive;
            RemoteConfig::ActivateAsync([this, alive](bool) {
                if (alive->load()) MarkFetchCompleted();
            });
            LogInfo("Remote data loaded and ready (last fetch time " + info.fetchTime.ToString() + ").");
            return;
        }
        case RemoteLastFetchStatus::Failure:
            if (info.lastFetchFailureReason == RemoteFetchFailureReason::Throttled)
                LogInfo("Fetch throttled until " + info.throttledEndTime.ToString());
            else if (info.lastFetchFailureReason == RemoteFetchFailureReason::Error)
                LogInfo("Fetch failed for unknown reason");
            // Failure and pending both fall through to MarkFetchCompleted, so the wait ends now
            // instead of running to its deadline.
            break;
        case RemoteLastFetchStatus::Pending:
            LogInfo("Latest Fetch call still pending.");
            break;
    }
    MarkFetchCompleted();
}

void FirebaseRemote::MarkFetchCompleted() {
    // Handed to the main thread, which waits for it once per frame.
    std::shared_ptr<std::atomic<bool>> alive = _alive;
    MainThread::Post([this, alive] {
        if (!alive->load()) return;
        // The waiting routine has already moved on to SetupDefaultConfig, so a late answer is only
        // logged and the completed flag stays down.
        if (_fetchGivenUp) {
            LogInfo("The fetch finished after it was given up; this run keeps the values it read.");
            return;
        }
        _fetchCompleted.store(true, std::memory_order_release);
    });
}

Routine FirebaseRemote::WaitFetchCompleted() {
    // The time allowed covers the platform check, the fetch and the activation together, but not
    // the one-second delay before them.
    const double deadline = Time::realtimeSinceStartupAsDouble() + kFetchTimeoutSeconds;
    co_await WaitUntil([this, deadline] {
        return IsFirebaseFetchCompleted() || Time::realtimeSinceStartupAsDouble() >= deadline;
    });
    if (!IsFirebaseFetchCompleted()) {
        _fetchGivenUp = true;
        LogWarning("Fetch did not finish within " + std::to_string(static_cast<int>(kFetchTimeoutSeconds)) +
                   " s; the run goes on with the defaults.");
    }
    // Reached after a completed fetch and after a timeout alike, so the values are read and
    // published in both cases.
    SetupDefaultConfig();
}

void FirebaseRemote::SetupDefaultConfig() {
    RemoteDefaults defaults = BuildDefaults();
    // Called after the built-in entries are in and before they are handed over, the one moment
    // when a listener can still add defaults of its own.
    if (OnSetDefault) SafeCall([&] { OnSetDefault(defaults); });
    RemoteConfig::Defaults handed;
    for (const auto& entry : defaults)
        handed.emplace_back(entry.first, entry.second);
    std::shared_ptr<std::atomic<bool>> alive = _alive;
    // Reading waits until the defaults are set, so a key the server never sent yields its default
    // and not an empty value.
    RemoteConfig::SetDefaultsAsync(std::move(handed), [this, alive] {
        if (alive->load()) GetRemoteData();
    });
}

void FirebaseRemote::GetRemoteData() {
    // On the service's worker: everything is read into a staged copy, which the main thread publishes
    // before it raises the flag.
    auto staged = std::make_shared<Values>();
    {
        // Held only for the copy; the service calls and the parsing below run without the lock, so
        // getters are not held up. The copy also supplies the value a key keeps when its reading
        // fails.
        std::lock_guard<std::mutex> lock(_valuesLock);
        *staged = _live;
    }
    auto record = [](const std::string& key, auto& target) {
        try {
            const std::optional<std::string> text =
                APIExtention::CorrectString(RemoteConfig::GetValue(key).text);
            LogInfo(" FirebaseRemote - key " + key + ":" + text.value_or(""));
            std::string error;
            // Parsed into a fresh record and moved over only on success, so a text that fails
            // halfway leaves the staged record whole.
            std::decay_t<decltype(target)> parsed;
            // An empty value is treated like a parse error: the catch below logs it and the loop
            // of records goes on with the next key.
            if (!text) throw std::runtime_error("the value is empty");
            if (!TryFromJsonText(*text, parsed, error)) throw std::runtime_error(error);
            target = std::move(parsed);
        } catch (const std::exception& e) {
            LogWarning(" FirebaseRemote - key " + key + " is unreadable (" + e.what() +
                       "); it keeps its value");
        }
    };
    //getremotedatastart
    record("ApiInfor", staged->apiInfor);
    record("UpdateConfig", staged->storeConfig);
    record("GameRemote", staged->gameRemote);
    record("SpinConfig", staged->spinConfig);
    record("DailyRewardConfig", staged->dailyRewardConfig);
    record("SkinConfig", staged->skinConfig);
    record("DailyRewardData", staged->dailyRewardData);

    //getremotedataend

    const std::vector<std::string>& keys = SingleKeys();
    // Gives every key a slot before the loop writes by index; a slot added here starts as an empty
    // text.
    staged->texts.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        try {
            const std::string text = RemoteConfig::GetValue(keys[i]).text;
            // Stored before the check, which only warns: "abc" for inter_capping_time is kept as
            // "abc" and replaces the default. An empty text replaces it too, unlike an empty
            // record.
            staged->texts[i] = text;
            LogInfo(" FirebaseRemote - key " + keys[i] + " :" + text);
            const TextKind kind = KindOf(keys[i]);
            if (!Readable(kind, text))
                LogWarning(" FirebaseRemote - key " + keys[i] + " :\"" + text + "\" is not " +
                           (kind == TextKind::Switch ? "true or false; read as false"
                                                     : "a whole number; read as 0"));
        } catch (const std::exception& e) {
            LogWarning(" FirebaseRemote - key " + keys[i] + " is unreadable (" + e.what() +
                       "); it keeps its value");
        }
    }

    std::shared_ptr<std::atomic<bool>> alive = _alive;
    // The shared pointer keeps the staged values alive until the main thread has run this.
    MainThread::Post([this, alive, staged] {
        if (alive->load()) Publish(staged);
    });
}

void FirebaseRemote::Publish(const std::shared_ptr<Values>& staged) {
    {
        std::lock_guard<std::mutex> lock(_valuesLock);
        _live = *staged;
    }
    // Raised after the lock is released and _live is complete; the release order lets a thread
    // that reads the flag with acquire see the new values as well.
    IsFirebaseGetDataCompleted.store(true, std::memory_order_release);
}

// ---- getters ----------------------------------------------------------------------------------------------

std::string FirebaseRemote::SingleValue(const std::string& key) const {
    const std::vector<std::string>& keys = SingleKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) {
            // Locked for each call and returned as a copy, so the text stays valid after Publish
            // replaces _live. Two calls may still fall on either side of a publish. An unknown key
            // gives an empty string without locking.
            std::lock_guard<std::mutex> lock(_valuesLock);
            return i < _live.texts.size() ? _live.texts[i] : std::string();
        }
    return std::string();
}

}  // namespace LoomkitSample::Scripts::FirebaseServices
