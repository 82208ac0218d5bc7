/*
 * Runs the analytics back-end from its start to its events. Init waits for the platform services
 * check, whose answer switches collection on and starts two routines on a persistent runner: one
 * sets the user id after consent, the other records the launch. The back-end is held only weakly
 * across these waits, so an answer that arrives after its end does nothing to it. Events sent here
 * are dropped while the platform services app has no instance.
 */
#include "services/analytics/FirebaseAnalytics.h"

#include "core/components/RoutineRunner.h"
#include "framework/data/GameData.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WallClock.h"
#include "platform/net/Reachability.h"
#include "platform/storage/DeviceId.h"
#include "sdk/facade/CRVManager.h"
#include "services/analytics/TrackingManager.h"
#include "services/remote_config/FirebaseInstance.h"

namespace Loomkit::APIs::Analytics::Analytics {

using Loomkit::FirebaseService::FirebaseInstance;
using LoomkitSample::GameDataScripts::Scripts::GameData;

namespace {

const char* ConnectionText() {
    return Reachability::IsReachable() ? "online" : "offline";
}

/// The device identifier becomes the analytics user id only once the services SDK's tracking has started
/// and only when the player has given consent.
Routine SetUserIdAfterConsent(std::weak_ptr<FirebaseAnalytics> analytics) {
    co_await WaitUntil([] { return Corvane::CRVManager::SharedInstance()->IsTrackingInitialized(); });
    // Locked only after the wait, so the waiting routine does not keep the back-end alive. Consent
    // is also read at this point, and a refusal ends the routine for good, with no later retry.
    const std::shared_ptr<FirebaseAnalytics> live = analytics.lock();
    if (!live || !Corvane::CRVManager::SharedInstance()->LastConsent()) co_return;
    ::Analytics::SetUserId(live->UDID());
}

/// The first launch's event and the connection property, half a second after the start has answered.
Routine RecordLaunchLater() {
    co_await WaitSeconds(FirebaseAnalytics::kLaunchRecordDelay);
    TrackingManager* tracking = TrackingManager::Existing();
    // The flag in the game data makes this a one-time step. It is set even when no tracking hub
    // exists, in which case the first-launch event is not sent on a later launch either. Without
    // game data the step is skipped, but the connection property below is still set.
    if (GameData* data = GameData::Existing(); data && !data->_check_first_launched_time()) {
        data->Set_check_first_launched_time(true);
        data->Set_first_launched_time(WallClock::Now());
        if (tracking) tracking->TrackFirebaseEvent("ftue1_app_launched", {{"connection", ConnectionText()}});
    }
    if (tracking) tracking->SetUserProperty("connection_type", ConnectionText());
}

/// The persistent host of the back-end's routines, made when the scene has none yet (a first use, not a
/// fault).
RoutineRunner* Runner() {
    if (RoutineRunner* runner = RoutineRunner::Existing()) return runner;
    // No new host object is created while the app quits or a scene unloads. The caller then gets
    // null and starts no routine.
    if (Application::isQuitting() || SceneManager::isUnloading()) return nullptr;
    return GameObject::Create(std::string(RoutineRunner::StaticTypeName()))->AddComponent<RoutineRunner>();
}

}  // namespace

void FirebaseAnalytics::Init(const std::vector<std::string>&) {
    // If no std::shared_ptr owns the back-end, this weak pointer is empty, the lock below fails
    // and the start never completes.
    std::weak_ptr<FirebaseAnalytics> self = weak_from_this();
    FirebaseInstance::CheckAndTryInit([self] {
        if (const std::shared_ptr<FirebaseAnalytics> live = self.lock()) live->OnPlatformChecked();
    });
}

void FirebaseAnalytics::OnPlatformChecked() {
    RoutineRunner* runner = Runner();
    // Without the platform services app the analytics SDK is not there: nothing is switched on and the
    // back-end stays unstarted.
    if (FirebaseInstance::HasInstance()) {
        ::Analytics::SetAnalyticsCollectionEnabled(true);
        // The identifier is stored before the consent routine starts, because that routine reads
        // it from the back-end when its wait ends.
        mUDID = DeviceId::Get();
        _initSuccess = true;
        Debug::Log("FirebaseAnalytics Inited");
        if (runner) runner->StartRoutine(SetUserIdAfterConsent(weak_from_this()));
    }
    // Outside the instance check, so the launch is recorded through the tracking hub even when
    // this back-end stays unstarted.
    if (runner) runner->StartRoutine(RecordLaunchLater());
}

std::vector<AnalyticsParameter> FirebaseAnalytics::ToAnalyticsParameters(const AnalyticsParameters& parameters) {
    std::vector<AnalyticsParameter> converted;
    converted.reserve(parameters.size());
    for (const auto& [key, value] : parameters) {
        // The kind decides the type sent: 3 goes out as an integer and 0.5f as the double 0.5,
        // while a flag reaches the default branch and goes out as text. Each dereference relies on
        // its case having matched the kind.
        switch (value.GetKind()) {
            case Boxed::Kind::Text:
                converted.emplace_back(key, *value.If<std::string>());
                break;
            case Boxed::Kind::Float:
            case Boxed::Kind::Double:
                converted.emplace_back(key, *value.AsDouble());
                break;
            case Boxed::Kind::Int32:
            case Boxed::Kind::Int64:
                converted.emplace_back(key, *value.AsInteger());
                break;
            default:
                converted.emplace_back(key, value.Text());
                break;
        }
    }
    return converted;
}

void FirebaseAnalytics::TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    // The check comes first, so a dropped event leaves no log line that would suggest it was sent.
    if (!FirebaseInstance::HasInstance()) return;
    std::string line = "FirebaseAnalytics: Event name: " + eventName + "\n";
    for (const auto& [key, value] : parameters)
        line += FormatText("\n{0} : {1}", {key, value.Text()});
    Debug::Log(line);
    ::Analytics::LogEvent(eventName, ToAnalyticsParameters(parameters));
}

void FirebaseAnalytics::TrackEvent(const std::string& eventName) {
    if (!FirebaseInstance::HasInstance()) return;
    ::Analytics::LogEvent(eventName);
    Debug::Log("FirebaseAnalytics: " + eventName);
}

}  // namespace Loomkit::APIs::Analytics::Analytics
