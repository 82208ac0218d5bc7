/*
 * Simulates an attribution SDK by logging its calls and keeping the settings they make. An
 * operation is first recorded, which also hooks the simulator into the engine, and then changes
 * the shared State under its mutex. The Raise operations record at once but put delivery on a
 * SimulatorTimeline; its due work is started by the engine step registered here and looks up the
 * listeners or callbacks only at that point. InitSDK has to succeed before StartSDK has any effect
 * on tracking. Reset drops pending deliveries first and the state after that.
 */
#include "platform/vendor/Attribution.h"

#include <charconv>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/JsonText.h"

namespace {

constexpr const char* kTag = "Attribution";

// Function objects can't be compared with each other, so a listener is paired with a number by
// which it can be removed.
struct Listener {
    int id = 0;
    AttributionResponseListener call;
};

// The mutex covers the settings, callbacks and listener lists. Record and Calls reach the call log
// without taking it.
struct State {
    std::mutex mutex;
    bool initialized = false, started = false, stopped = false, debug = false;
    std::string appId, customerUserId;
    AttributionConsent consent;
    AttributionScript script;
    AttributionParams additionalData;
    AttributionConversionCallbacks callbacks;
    std::vector<Listener> requestListeners, inAppListeners;
    int nextListener = 1;
    int sceneObjects = 0;
    VendorCallLog calls;
};

// Not deleted, so a worker callback or a static destructor that runs late in shutdown still finds
// a valid object.
State& S() {
    static State* state = new State;
    return *state;
}

// The timeline object is left allocated for late callers, but its worker must not outlive the
// program. The static Joiner is there for its destructor, which stops the worker during static
// destruction.
SimulatorTimeline& Timeline() {
    static SimulatorTimeline* timeline = new SimulatorTimeline(kTag);
    static struct Joiner {
        ~Joiner() { timeline->StopWorker(); }
    } joiner;
    return *timeline;
}

// Gives the engine two steps, once per process: one that runs due notifications and one that
// resets the simulator. Without the first, what the Raise operations schedule would not be started
// from here.
void EnsureInstalled() {
    static std::once_flag once;
    std::call_once(once, [] {
        Engine::SetServiceSteps(
            "attribution", [] { Timeline().RunDue(); }, [] { Attribution::Reset(); });
    });
}

// Callers run this before they lock the state mutex, so neither the engine registration nor the
// log append happens under that lock. It also means a call is on record even if it is then refused
// or throws.
void Record(std::string operation, std::vector<std::string> arguments = {}) {
    EnsureInstalled();
    S().calls.Add(std::move(operation), std::move(arguments));
}

// The capitalised spelling is part of the recorded arguments, so changing it changes what Calls
// returns.
std::string Bool(bool value) {
    return value ? "True" : "False";
}

// Without a format argument, to_chars writes the shortest text that reads back as the same double,
// independent of locale: 0.05 gives "0.05". That fits easily in 64 characters. No terminator is
// written, hence the end pointer.
std::string Number(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Gives one compact line with keys in map order, so equal maps produce equal records: b=2, a=1
// becomes {"a":"1","b":"2"}. Starting from an object makes an empty map {} and not null. The
// replace handler substitutes invalid UTF-8 where the default would throw.
std::string MapText(const AttributionParams& map) {
    Json j = Json::object();
    for (const auto& entry : map)
        j[entry.first] = entry.second;
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// An absent code reads "none", which keeps it distinct from a real code of 0.
std::string Status(std::optional<int> code) {
    return code ? std::to_string(*code) : "none";
}

void RaiseResponse(bool inApp, std::optional<int> statusCode, const std::string& error) {
    Record(inApp ? "RaiseInAppResponse" : "RaiseRequestResponse", {Status(statusCode), error});
    // The lambda captures by value because the caller's error string may be gone when the
    // notification falls due.
    Timeline().Schedule(0, [inApp, statusCode, error] {
        // Listeners are copied under the lock and called after it is released, so a listener can
        // add or remove listeners without deadlocking. One removed before the due time is not
        // called; one removed by an earlier listener in the same round still is, since the copy
        // already holds it.
        std::vector<AttributionResponseListener> listeners;
        {
            State& s = S();
            std::lock_guard lock(s.mutex);
            for (const Listener& l : inApp ? s.inAppListeners : s.requestListeners)
                listeners.push_back(l.call);
        }
        for (auto& listener : listeners)
            SafeCall([&] {
                // An empty function can be registered, and calling it would throw
                // std::bad_function_call.
                if (listener) listener(statusCode, error);
            });
    });
}

/// Schedules one of the conversion callbacks, read when it falls due.
void RaiseConversion(const char* operation, const std::string& text,
                     std::function<void(const std::string&)> AttributionConversionCallbacks::*member) {
    Record(operation, {text});
    // Captures which member to call, not its present value: if InitSDK replaces the callbacks
    // before the due time, the new one receives the text.
    Timeline().Schedule(0, [text, member] {
        std::function<void(const std::string&)> callback;
        {
            State& s = S();
            std::lock_guard lock(s.mutex);
            callback = s.callbacks.*member;
        }
        // Called on the copy with the mutex free, so the callback may use Attribution operations
        // that lock.
        if (callback) callback(text);
    });
}

// Both lists draw ids from one counter: a request listener added first gets 1 and an in-app
// listener added next gets 2. An id therefore matches nothing in the other list. The list argument
// refers into State, and its contents are touched only once the lock is held.
int AddListener(std::vector<Listener>& list, AttributionResponseListener listener) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    const int id = s.nextListener++;
    list.push_back({id, std::move(listener)});
    return id;
}

void RemoveListener(std::vector<Listener>& list, int id) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::erase_if(list, [id](const Listener& l) { return l.id == id; });
}

}  // namespace

std::string AttributionMediationName(AttributionMediationNetwork mediation) {
    switch (mediation) {
        case AttributionMediationNetwork::GoogleAdMob:
            return "GoogleAdMob";
        case AttributionMediationNetwork::IronSource:
            return "IronSource";
        case AttributionMediationNetwork::ApplovinMax:
            return "ApplovinMax";
        case AttributionMediationNetwork::Fyber:
            return "Fyber";
        case AttributionMediationNetwork::Appodeal:
            return "Appodeal";
        case AttributionMediationNetwork::Admost:
            return "Admost";
        case AttributionMediationNetwork::Topon:
            return "Topon";
        case AttributionMediationNetwork::Tradplus:
            return "Tradplus";
        case AttributionMediationNetwork::Yandex:
            return "Yandex";
        case AttributionMediationNetwork::ChartBoost:
            return "ChartBoost";
        case AttributionMediationNetwork::Unity:
            return "Unity";
        case AttributionMediationNetwork::ToponPte:
            return "ToponPte";
        case AttributionMediationNetwork::Custom:
            return "Custom";
        case AttributionMediationNetwork::DirectMonetization:
            return "DirectMonetization";
    }
    // Reached when a number outside the enumerators was cast to the enum. Leaving out a default
    // case lets compilers warn when a new enumerator has no name here.
    return "Unknown";
}

void AttributionSceneObject::Awake() {
    Record("SceneObject.Awake");
    State& s = S();
    std::lock_guard lock(s.mutex);
    ++s.sceneObjects;
}

void AttributionSceneObject::OnDestroy() {
    Record("SceneObject.OnDestroy");
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Reset zeroes the count even if components still live, so a later OnDestroy can arrive at 0.
    // The check keeps Awake, Reset, OnDestroy at 0 instead of -1.
    if (s.sceneObjects > 0) --s.sceneObjects;
}

void Attribution::InitSDK(const std::string& devKey, const std::string& appId,
                          AttributionConversionCallbacks callbacks) {
    Record("InitSDK", {devKey, appId});
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        // The scripted failure comes before the argument checks, so it wins even with an empty
        // key. Unwinding releases the lock, and nothing but the record has changed.
        if (!s.script.initThrows.empty()) throw std::runtime_error(s.script.initThrows);
    }
    // A refusal leaves the state as it was, so an earlier successful InitSDK and its callbacks
    // stay in force. If both values are empty, the message names the developer key.
    if (devKey.empty() || appId.empty()) {
        Debug::LogError(std::string("Attribution: InitSDK refused: the ") +
                        (devKey.empty() ? "developer key" : "application id") + " is empty");
        return;
    }
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        s.initialized = true;
        s.appId = appId;
        s.callbacks = std::move(callbacks);
    }
    // The key is masked by a fixed text; only the record made above holds it.
    Debug::Log("Attribution: InitSDK devKey: ***, appId: " + appId);
}

void Attribution::StartSDK() {
    Record("StartSDK");
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.initialized) {
        Debug::LogWarning("Attribution: StartSDK before InitSDK: nothing is tracked");
        return;
    }
    s.started = true;
    // Starting also lifts an earlier stop: after StopSDK(true), a StartSDK on an initialised SDK
    // makes IsTracking true again.
    s.stopped = false;
}

// Touches only the stop flag and needs no InitSDK. Passing false resumes tracking that was
// started, but doesn't start it.
void Attribution::StopSDK(bool isSDKStopped) {
    Record("StopSDK", {Bool(isSDKStopped)});
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.stopped = isSDKStopped;
}

void Attribution::SetIsDebug(bool shouldEnable) {
    Record("SetIsDebug", {Bool(shouldEnable)});
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.debug = shouldEnable;
}

void Attribution::SetConsentData(const AttributionConsent& consent) {
    // The order is fixed as regulation, data usage, ad personalisation, so a consent of true,
    // false, true is recorded as "True", "False", "True".
    Record("SetConsentData", {Bool(consent.isUserSubjectToGDPR), Bool(consent.hasConsentForDataUsage),
                              Bool(consent.hasConsentForAdsPersonalization)});
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.consent = consent;
}

void Attribution::SetCustomerUserId(const std::string& id) {
    Record("SetCustomerUserId", {id});
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.customerUserId = id;
}

void Attribution::SetAdditionalData(const AttributionParams& data) {
    Record("SetAdditionalData", {MapText(data)});
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.additionalData = data;
}

// Doesn't look at the initialised, started or stopped flags, so an event sent before StartSDK is
// on record like any other. An empty name adds only the warning.
void Attribution::SendEvent(const std::string& eventName, const AttributionParams& eventValues) {
    Record("SendEvent", {eventName, MapText(eventValues)});
    if (eventName.empty()) Debug::LogWarning("Attribution: SendEvent with an empty event name is dropped");
}

void Attribution::LogAdRevenue(const AttributionAdRevenueData& adRevenue,
                               const AttributionParams& additionalParameters) {
    // Records five texts in this order, for example network "n", "ApplovinMax", "USD", "0.05" and
    // "{}" for revenue 0.05 without extra parameters. An empty network or currency is warned about
    // afterwards, with the record kept.
    Record("LogAdRevenue",
           {adRevenue.monetizationNetwork, AttributionMediationName(adRevenue.mediationNetwork),
            adRevenue.currencyIso4217Code, Number(adRevenue.eventRevenue), MapText(additionalParameters)});
    if (adRevenue.monetizationNetwork.empty() || adRevenue.currencyIso4217Code.empty())
        Debug::LogWarning("Attribution: LogAdRevenue with an empty network name or currency");
}

void Attribution::UpdateServerUninstallToken(const std::string& token) {
    Record("UpdateServerUninstallToken", {token});
    if (token.empty())
        Debug::LogWarning("Attribution: UpdateServerUninstallToken with an empty token is ignored");
}

void Attribution::AFLog(const std::string& label, const std::string& text) {
    Record("AFLog", {label, text});
    Debug::Log("AppsFlyer: " + label + ": " + text);
}

// Being noexcept, an exception that left this method would end the program, so parsing and
// conversion failures are caught and turned into an empty optional.
std::optional<AttributionParams> Attribution::CallbackStringToDictionary(std::string_view text) noexcept {
    try {
        std::string error;
        std::optional<Json> j = ParseJsonObject(text, error);
        if (!j) {
            Debug::LogWarning("Attribution: the conversion data is not a JSON object: " + error);
            return std::nullopt;
        }
        AttributionParams values;
        // Text members are copied without quotes and others are dumped, so
        // {"a":"x","b":2,"c":{"d":true}} gives a=x, b=2 and c={"d":true}. The text "2" and the
        // number 2 become the same value, and a null becomes the text null.
        for (auto it = j->begin(); it != j->end(); ++it)
            values[it.key()] = it.value().is_string()
                                   ? it.value().get<std::string>()
                                   : it.value().dump(-1, ' ', false, Json::error_handler_t::replace);
        return values;
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("Attribution: the conversion data cannot be read: ") + e.what());
    } catch (...) {
        Debug::LogWarning("Attribution: the conversion data cannot be read");
    }
    return std::nullopt;
}

// The record doesn't hold the new id; the return value is the only place the caller gets it. An
// empty listener is accepted too and gets an id, but is skipped on delivery.
int Attribution::AddRequestResponseListener(AttributionResponseListener listener) {
    Record("AddRequestResponseListener");
    return AddListener(S().requestListeners, std::move(listener));
}

void Attribution::RemoveRequestResponseListener(int id) {
    Record("RemoveRequestResponseListener", {std::to_string(id)});
    RemoveListener(S().requestListeners, id);
}

int Attribution::AddInAppResponseListener(AttributionResponseListener listener) {
    Record("AddInAppResponseListener");
    return AddListener(S().inAppListeners, std::move(listener));
}

void Attribution::RemoveInAppResponseListener(int id) {
    Record("RemoveInAppResponseListener", {std::to_string(id)});
    RemoveListener(S().inAppListeners, id);
}

void Attribution::RaiseRequestResponse(std::optional<int> statusCode, const std::string& error) {
    RaiseResponse(false, statusCode, error);
}

void Attribution::RaiseInAppResponse(std::optional<int> statusCode, const std::string& error) {
    RaiseResponse(true, statusCode, error);
}

void Attribution::RaiseConversionDataSuccess(const std::string& data) {
    RaiseConversion("RaiseConversionDataSuccess", data,
                    &AttributionConversionCallbacks::onConversionDataSuccess);
}

void Attribution::RaiseConversionDataFail(const std::string& error) {
    RaiseConversion("RaiseConversionDataFail", error, &AttributionConversionCallbacks::onConversionDataFail);
}

void Attribution::RaiseAppOpenAttribution(const std::string& data) {
    RaiseConversion("RaiseAppOpenAttribution", data, &AttributionConversionCallbacks::onAppOpenAttribution);
}

void Attribution::RaiseAppOpenAttributionFailure(const std::string& error) {
    RaiseConversion("RaiseAppOpenAttributionFailure", error,
                    &AttributionConversionCallbacks::onAppOpenAttributionFailure);
}

// Makes no record, so it neither shows in Calls nor registers the engine steps. Reset clears the
// script, so set it after a reset, not before.
void Attribution::SetScript(const AttributionScript& script) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.script = script;
}

AttributionScript Attribution::Script() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.script;
}

bool Attribution::IsInitialized() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.initialized;
}

bool Attribution::IsTracking() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Both flags count: StopSDK(false) alone leaves this false, and StopSDK(true) after a start
    // makes it false until tracking is resumed or started again.
    return s.started && !s.stopped;
}

bool Attribution::IsDebug() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.debug;
}

AttributionConsent Attribution::Consent() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.consent;
}

std::string Attribution::CustomerUserId() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.customerUserId;
}

AttributionParams Attribution::AdditionalData() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.additionalData;
}

int Attribution::SceneObjects() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.sceneObjects;
}

std::vector<VendorCall> Attribution::Calls() {
    return S().calls.Calls();
}

bool Attribution::IsWorkerThread() {
    return Timeline().IsWorkerThread();
}

void Attribution::Reset() {
    // Reset joins the worker, and a thread can't join itself, so a call from a callback is turned
    // away with the state untouched.
    if (Timeline().IsWorkerThread()) {
        Debug::LogError("Attribution: Reset from a callback is refused");
        return;
    }
    // Must come before the lock: a notification in progress needs the state mutex to read its
    // listeners, and waiting for it while holding that mutex would deadlock.
    Timeline().Clear();
    State& s = S();
    AttributionConversionCallbacks droppedCallbacks;  // released outside the lock
    // Locals are destroyed in reverse order, so these must stay declared above the lock guard.
    // Destructors of captured objects then run with the mutex free and may call back into
    // Attribution.
    std::vector<Listener> droppedRequest, droppedInApp;
    std::lock_guard lock(s.mutex);
    droppedCallbacks = std::move(s.callbacks);
    // A moved-from std::function has an unspecified value, so the callbacks are explicitly set to
    // empty.
    s.callbacks = {};
    droppedRequest.swap(s.requestListeners);
    droppedInApp.swap(s.inAppListeners);
    s.initialized = s.started = s.stopped = s.debug = false;
    s.appId.clear();
    s.customerUserId.clear();
    s.consent = {};
    s.script = {};
    s.additionalData.clear();
    // Ids start over, so an id kept from before the reset may match a listener added after it;
    // drop old ids along with the reset.
    s.nextListener = 1;
    s.sceneObjects = 0;
    s.calls.Clear();
}
