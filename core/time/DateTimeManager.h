// The time service: a clock of network time that advances every frame, a one-second tick on real
// (unscaled) time, and the request cycle that sets the clock from public time sources.
//
// Sources: the start-up builds the service with its settings from assets/DateTimeSettings.json and
// installs the real NTP and web Date-header sources (NetworkTimeSource, DateTimeSettings.h). Without a
// TimeSource (SetTimeSource), no request is ever made, whatever TypeRequest a scene names: the service
// behaves as `Local` - `Now` is the device's local time, `LoadedTime` stays false, and the tick and the
// clock advance run as usual. With a source installed (the network one, or a fake in tests), the type in
// force picks the attempts and the full retry cycle runs.
//
// Each cycle (creation, ReConnectTime, a focus gain) gets the whole retry budget again, so a device that
// was offline for a while takes the network time once it is back. When the budget runs out and the device
// time is accepted, it is the device time at that moment.
//
// Threads: creation, focus, the per-frame step and every completion run on the main thread. A source
// may complete on any thread (NTP completes on a worker); the completion is handed to the main thread
// through MainThread::Post, so listeners of all five events are only ever called there. The clock, the
// loaded flag, the source indices and the retry counter sit under one lock, so `Now` and `LoadedTime`
// may be read from any thread; events are raised with the lock released.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/singletons/SingletonBehaviour.h"
#include "core/time/MulticastEvent.h"
#include "core/time/TimeSource.h"
#include "core/utils/CallbackUlts.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/TypeName.h"

namespace QuorrinUlts::DateTimeScripts {

/// Marks a stored date-time field that tools present as its 64-bit tick count; no run-time behaviour.
struct DateTimeAsTicks {};
/// Marks a stored duration field that tools present as its 64-bit tick count; no run-time behaviour.
struct TimeSpanAsTicks {};

class DateTimeManager : public SingletonBehaviour<DateTimeManager> {
    ORCHARD_TYPE(DateTimeManager, "QuorrinUlts.DateTimeScripts.DateTimeManager")

public:
    /// Which sources are used: none, NTP, web Date headers, or NTP and web alternating on retries.
    enum class TypeRequest : int32_t { Local = 0, NTP = 1, Https = 2, NetworkMixed = 3 };

    /// A manager with the code defaults: type Local, no source, the built-in source lists.
    DateTimeManager();
    ~DateTimeManager() override;

    /// `Local` (or no source installed): the device's local time; otherwise the network clock, loaded or
    /// not. Mind the switch of zone: the network clock holds the source's UTC wall-clock time (or, after a
    /// fallback, the device's local time), so a caller that needs one zone checks TypeRequestValue and
    /// LoadedTime first.
    DateTime Now() const;
    /// Year, month and day of Now, at 00:00.
    DateTime Today() const;
    /// True once a time was taken (network or fallback) since the last reset.
    bool LoadedTime() const;
    /// The source type the scene set.
    TypeRequest TypeRequestValue() const { return _typeRequestValue; }
    /// Whether a used-up retry budget accepts the device time instead of failing.
    bool UseLocalDateTimeOnNetError() const { return _useLocalDateTimeOnNetError; }

    /// Starts a new cycle: marks the time not loaded, raises OnLostConnectTimeEvent and requests a time.
    void ReConnectTime();

    /// The per-frame step (Update calls it with the frame's unscaled duration): advances the network
    /// clock and, while the tick has listeners, counts toward the next one-second tick. Main thread only.
    void AdvanceFrame(double unscaledSeconds);

    // Settings a scene builder sets before the creation hook runs (inside a BuildScope).
    /// Sets the source type.
    void SetTypeRequestValue(TypeRequest value);
    /// Sets whether a used-up budget falls back to the device time.
    void SetUseLocalDateTimeOnNetError(bool value) { _useLocalDateTimeOnNetError = value; }
    /// Sets the retry budget; a negative budget is logged and taken as 0.
    void SetMaxRequestTimes(int value);
    /// Sets the time-out of one NTP attempt in milliseconds; a value below 1 is logged and ignored.
    void SetTimeOutPerRequest(int value);
    /// Sets the time limit of one web attempt in seconds; a value below 1 is logged and ignored.
    void SetWebTimeOutSeconds(int value);
    /// Replaces the web sites and the NTP servers tried, in order (tools and tests; the game keeps the
    /// built-in lists). An empty list is logged and that list stays as it is.
    void SetSourceLists(std::vector<std::string> webSites, std::vector<std::string> ntpServers);
    /// Installs the source that makes attempts (the network layer; fakes in tests); nullptr removes it.
    void SetTimeSource(std::shared_ptr<TimeSource> source);
    /// True when a source is installed (whatever the type).
    bool HasTimeSource() const { return _source != nullptr; }
    /// True when a source is installed and the type is not `Local`, so requests are made.
    bool UsesNetworkTime() const { return _useNetworkClock.load(); }

    /// The retry budget.
    int MaxRequestTimes() const { return _maxRequestTimes; }
    /// Retries used so far in this cycle.
    int CurrentRequestTimes() const;
    /// The time-out of one NTP attempt, in milliseconds.
    int TimeOutPerRequest() const { return _timeOutPerRequest; }
    /// The time limit of one web attempt, in seconds.
    int WebTimeOutSeconds() const { return _webTimeOutSeconds; }
    /// Index of the web site for the next web attempt.
    int IndexHttps() const;
    /// Index of the server for the next NTP attempt.
    int IndexNtp() const;
    /// Seconds counted toward the next one-second tick.
    double PendingTickSeconds() const { return _time; }

    /// The web sites whose Date header is read, in the order tried.
    const std::vector<std::string>& Https() const { return https; }
    /// The NTP servers, in the order tried.
    const std::vector<std::string>& NtpLinks() const { return ntpLinks; }

    /// Raised on the main thread once per whole second of real time, while it has listeners.
    MulticastEvent OneSecondUpdateEvent;
    /// The time was marked not loaded (a new cycle, or a focus change).
    MulticastEvent OnLostConnectTimeEvent;
    /// A time was taken (network success or device-time fallback).
    MulticastEvent OnReConnectedTimeEvent;
    /// An attempt starts.
    MulticastEvent OnReConnectingTimeEvent;
    /// The retry budget is used up and no fallback is allowed.
    MulticastEvent OnConnectTimeFailedEvent;

    /// Runs the per-frame step with the frame's unscaled duration.
    void Update() override;
    /// Logs the change, marks the time not loaded and, on a gain only, requests a time.
    void OnApplicationFocus(bool focus) override;
    /// Drops every completion still on its way and lets the source go (the network one joins its workers).
    void OnDestroy() override;

protected:
    /// Marks the object persistent and starts the first cycle.
    void OnAwakeInstance() override;

private:
    // One attempt's own record: its kind, its source and its cancel key.
    struct AttemptRecord {
        bool isHttp = false;
        std::string link;
        int keyProtect = 0;
    };

    void RequestTime();
    void StartRequestNTP();
    void StartRequestHttps();
    void CancleAllTaskBefore();
    void RequestTimeHttps(int keyProtect);
    void RequestTimeNTP(int protectKey);
    void StartAttempt(bool isHttp, int keyProtect);
    void OnAttemptCompleted(const AttemptRecord& record, const TimeAttemptResult& result);
    void OnDoneRequest(bool isHttp, bool getted, DateTime netDateTime, const std::string& link);
    void SetTime(DateTime netDateTime);
    void SetupReconnect();
    void MarkNotLoaded();
    void RefreshNetworkClockUse();

    TypeRequest _typeRequestValue = TypeRequest::Local;
    bool _useLocalDateTimeOnNetError = false;
    int _maxRequestTimes = 5;
    int _currentRequestTimes = 0;
    std::vector<std::string> https;
    std::vector<std::string> ntpLinks;
    int _timeOutPerRequest = 500;
    int _webTimeOutSeconds = 5;
    int indexHttps = 0;
    int indexNtp = 0;
    QuorrinUlts::CallbackUlts _callbackProtector;
    // Seconds toward the next tick; double, so that 1/60 s frames add up to whole seconds without drift.
    double _time = 0;
    bool _loadedTime = false;
    DateTime _nowNetWorkTime = DateTime::MinValue();
    // The part of a tick (100 ns) the clock advance has not yet applied.
    double _pendingTicks = 0;

    std::shared_ptr<TimeSource> _source;
    // Whether Now reads the network clock (type not Local and a source installed); read from any thread.
    std::atomic<bool> _useNetworkClock{false};
    // Guards _nowNetWorkTime, _pendingTicks, _loadedTime, indexHttps, indexNtp, _currentRequestTimes and the
    // two source lists.
    mutable std::mutex _clockMutex;
};

}  // namespace QuorrinUlts::DateTimeScripts

ORCHARD_ENUM_NAMES(QuorrinUlts::DateTimeScripts::DateTimeManager::TypeRequest,
                   {QuorrinUlts::DateTimeScripts::DateTimeManager::TypeRequest::Local, "Local"},
                   {QuorrinUlts::DateTimeScripts::DateTimeManager::TypeRequest::NTP, "NTP"},
                   {QuorrinUlts::DateTimeScripts::DateTimeManager::TypeRequest::Https, "Https"},
                   {QuorrinUlts::DateTimeScripts::DateTimeManager::TypeRequest::NetworkMixed,
                    "NetworkMixed"});
