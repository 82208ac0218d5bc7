#include "core/time/DateTimeManager.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"

namespace QuorrinUlts::DateTimeScripts {

namespace {

// The next index of a source list, wrapping to 0 at its end; an index outside the list restarts at 0.
int NextIndex(int index, size_t size) {
    if (size == 0 || index < 0 || static_cast<size_t>(index) >= size - 1) return 0;
    return index + 1;
}

}  // namespace

DateTimeManager::DateTimeManager()
    : https{"https://www.google.com", "https://www.microsoft.com", "https://www.apple.com"},
      ntpLinks{"time.google.com", "time.cloudflare.com", "time.windows.com",
               "time.apple.com",  "pool.ntp.org",        "time.nist.gov"} {}

DateTimeManager::~DateTimeManager() = default;

void DateTimeManager::OnAwakeInstance() {
    Object::DontDestroyOnLoad(this);
    ReConnectTime();
}

void DateTimeManager::OnDestroy() {
    // Drops every completion still on its way; the weak handle each one carries also reads as none now.
    CancleAllTaskBefore();
    // The last holder of the network source stops its attempts and joins their workers here.
    _source.reset();
    RefreshNetworkClockUse();
}

DateTime DateTimeManager::Now() const {
    if (!_useNetworkClock.load()) return WallClock::Now();
    std::lock_guard<std::mutex> lock(_clockMutex);
    return _nowNetWorkTime;
}

DateTime DateTimeManager::Today() const {
    return Now().Date();
}

bool DateTimeManager::LoadedTime() const {
    std::lock_guard<std::mutex> lock(_clockMutex);
    return _loadedTime;
}

int DateTimeManager::CurrentRequestTimes() const {
    std::lock_guard<std::mutex> lock(_clockMutex);
    return _currentRequestTimes;
}

int DateTimeManager::IndexHttps() const {
    std::lock_guard<std::mutex> lock(_clockMutex);
    return indexHttps;
}

int DateTimeManager::IndexNtp() const {
    std::lock_guard<std::mutex> lock(_clockMutex);
    return indexNtp;
}

void DateTimeManager::SetTypeRequestValue(TypeRequest value) {
    _typeRequestValue = value;
    RefreshNetworkClockUse();
}

void DateTimeManager::SetMaxRequestTimes(int value) {
    if (value < 0) {
        Debug::LogWarning("TimeManager - a negative retry budget (" + std::to_string(value) +
                          ") is taken as 0");
        value = 0;
    }
    _maxRequestTimes = value;
}

void DateTimeManager::SetTimeOutPerRequest(int value) {
    if (value < 1) {
        Debug::LogWarning("TimeManager - time-out " + std::to_string(value) + " ignored, it stays " +
                          std::to_string(_timeOutPerRequest));
        return;
    }
    _timeOutPerRequest = value;
}

void DateTimeManager::SetWebTimeOutSeconds(int value) {
    if (value < 1) {
        Debug::LogWarning("TimeManager - web time-out " + std::to_string(value) + " s ignored, it stays " +
                          std::to_string(_webTimeOutSeconds) + " s");
        return;
    }
    _webTimeOutSeconds = value;
}

void DateTimeManager::SetSourceLists(std::vector<std::string> webSites, std::vector<std::string> ntpServers) {
    std::lock_guard<std::mutex> lock(_clockMutex);
    if (webSites.empty()) {
        Debug::LogWarning("TimeManager - an empty list of web sites ignored");
    } else {
        https = std::move(webSites);
        indexHttps = 0;
    }
    if (ntpServers.empty()) {
        Debug::LogWarning("TimeManager - an empty list of NTP servers ignored");
    } else {
        ntpLinks = std::move(ntpServers);
        indexNtp = 0;
    }
}

void DateTimeManager::SetTimeSource(std::shared_ptr<TimeSource> source) {
    _source = std::move(source);
    RefreshNetworkClockUse();
}

void DateTimeManager::RefreshNetworkClockUse() {
    _useNetworkClock.store(_source != nullptr && _typeRequestValue != TypeRequest::Local);
}

void DateTimeManager::MarkNotLoaded() {
    std::lock_guard<std::mutex> lock(_clockMutex);
    _loadedTime = false;
}

void DateTimeManager::ReConnectTime() {
    MarkNotLoaded();
    OnLostConnectTimeEvent.Raise();
    RequestTime();
}

void DateTimeManager::OnApplicationFocus(bool focus) {
    Debug::Log(FormatText("TimeManager: app focus - {0}", {focus ? "True" : "False"}));
    // An attempt in flight is not cancelled by losing focus; its completion may still set the time.
    MarkNotLoaded();
    OnLostConnectTimeEvent.Raise();
    if (focus) RequestTime();
}

void DateTimeManager::Update() {
    AdvanceFrame(Time::unscaledDeltaTime());
}

void DateTimeManager::AdvanceFrame(double unscaledSeconds) {
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds <= 0) return;
    {
        // Read, advance and store under one lock, so a time stored meanwhile is never overwritten.
        std::lock_guard<std::mutex> lock(_clockMutex);
        const double ticks = _pendingTicks + unscaledSeconds * static_cast<double>(TimeSpan::TicksPerSecond);
        const int64_t room = DateTime::MaxTicks - _nowNetWorkTime.Ticks();
        int64_t add = room;
        if (ticks < static_cast<double>(room)) {
            const double whole = std::floor(ticks);
            _pendingTicks = ticks - whole;
            add = static_cast<int64_t>(whole);
            if (add > room) add = room;
        } else {
            _pendingTicks = 0;  // the clock stops at the calendar's last instant
        }
        _nowNetWorkTime = _nowNetWorkTime.AddTicks(add);
    }
    // While nobody listens, nothing counts toward the tick.
    if (OneSecondUpdateEvent.Count() == 0) return;
    _time += unscaledSeconds;
    // At most one tick a frame; the excess of a long frame is paid out one tick per later frame.
    if (_time >= 1) {
        _time -= 1;
        OneSecondUpdateEvent.Raise();
    }
}

void DateTimeManager::RequestTime() {
    if (!UsesNetworkTime()) return;  // Local, or no source installed: the device clock is used
    {
        // A new cycle gets the whole retry budget again.
        std::lock_guard<std::mutex> lock(_clockMutex);
        _currentRequestTimes = 0;
    }
    switch (_typeRequestValue) {
        case TypeRequest::NTP:
        case TypeRequest::NetworkMixed:
            StartRequestNTP();
            break;
        case TypeRequest::Https:
            StartRequestHttps();
            break;
        case TypeRequest::Local:
            break;
    }
}

void DateTimeManager::StartRequestNTP() {
    CancleAllTaskBefore();
    RequestTimeNTP(_callbackProtector.CurrentKeyProtect());
}

void DateTimeManager::StartRequestHttps() {
    CancleAllTaskBefore();
    RequestTimeHttps(_callbackProtector.CurrentKeyProtect());
}

void DateTimeManager::CancleAllTaskBefore() {
    _callbackProtector.CancelAllCallbackNonProtect();
}

void DateTimeManager::RequestTimeHttps(int keyProtect) {
    StartAttempt(true, keyProtect);
}

void DateTimeManager::RequestTimeNTP(int protectKey) {
    StartAttempt(false, protectKey);
}

void DateTimeManager::SetupReconnect() {
    OnReConnectingTimeEvent.Raise();
}

void DateTimeManager::StartAttempt(bool isHttp, int keyProtect) {
    std::shared_ptr<TimeSource> source = _source;  // kept alive for the call even if a listener swaps it
    if (!source) return;
    SetupReconnect();

    AttemptRecord record;
    record.isHttp = isHttp;
    record.keyProtect = keyProtect;
    {
        std::lock_guard<std::mutex> lock(_clockMutex);
        const std::vector<std::string>& list = isHttp ? https : ntpLinks;
        int& index = isHttp ? indexHttps : indexNtp;
        if (index < 0 || static_cast<size_t>(index) >= list.size()) index = 0;
        if (!list.empty()) record.link = list[static_cast<size_t>(index)];
    }

    // The completion may come from any thread and more than once from a faulty source: the first report
    // is handed to the main thread, where a weak handle finds the manager only if it still lives.
    Ref<DateTimeManager> self(this);
    auto reported = std::make_shared<std::atomic<bool>>(false);
    TimeSource::Done done = [self, record, reported](TimeAttemptResult result) {
        if (reported->exchange(true)) {
            Debug::LogWarning("TimeManager - a second report of one attempt ignored - link: " + record.link);
            return;
        }
        MainThread::Post([self, record, result = std::move(result)] {
            if (DateTimeManager* manager = self.get()) manager->OnAttemptCompleted(record, result);
        });
    };

    if (record.link.empty()) {
        TimeAttemptResult failed;
        failed.message = "no source address";
        done(std::move(failed));
        return;
    }
    TimeAttempt attempt;
    attempt.kind = isHttp ? TimeSourceKind::Https : TimeSourceKind::NTP;
    attempt.link = record.link;
    attempt.timeOut = isHttp ? _webTimeOutSeconds : _timeOutPerRequest;
    try {
        source->Start(attempt, done);
    } catch (const std::exception& e) {
        Debug::LogException(e);
        TimeAttemptResult failed;
        failed.message = e.what();
        done(std::move(failed));
    } catch (...) {
        Debug::LogException(std::current_exception());
        TimeAttemptResult failed;
        failed.message = "unknown error";
        done(std::move(failed));
    }
}

void DateTimeManager::OnAttemptCompleted(const AttemptRecord& record, const TimeAttemptResult& result) {
    if (!result.success) {
        if (!result.webResult.empty()) {
            Debug::LogWarning(FormatText("TimeManager - Request failed - link: {0} - Web result: {1}",
                                         {record.link, result.webResult}));
        } else {
            Debug::LogWarning(FormatText("TimeManager - Request failed - link: {0} - message: {1}",
                                         {record.link, result.message}));
        }
    }
    // A later start or cancel raised the key: this attempt was superseded and its result is dropped.
    if (record.keyProtect != _callbackProtector.CurrentKeyProtect()) return;
    // A failed attempt carries the device time now: the time a used-up budget falls back to.
    OnDoneRequest(record.isHttp, result.success, result.success ? result.time : WallClock::Now(),
                  record.link);
}

void DateTimeManager::OnDoneRequest(bool isHttp, bool getted, DateTime netDateTime, const std::string& link) {
    enum class Next { Retry, Failed, Loaded };
    Next next = Next::Loaded;
    {
        std::lock_guard<std::mutex> lock(_clockMutex);
        int& index = isHttp ? indexHttps : indexNtp;
        index = NextIndex(index, isHttp ? https.size() : ntpLinks.size());
        if (!getted && _currentRequestTimes < _maxRequestTimes) {
            ++_currentRequestTimes;  // restored when the next cycle starts
            next = Next::Retry;
        } else if (!getted && !_useLocalDateTimeOnNetError) {
            next = Next::Failed;
        } else {
            index = 0;  // the next cycle starts again at the first source of this kind
        }
    }
    switch (next) {
        case Next::Retry: {
            if (!UsesNetworkTime()) break;  // switched to the device clock meanwhile
            const bool retryHttp = _typeRequestValue == TypeRequest::NetworkMixed ? !isHttp : isHttp;
            if (retryHttp) {
                StartRequestHttps();
            } else {
                StartRequestNTP();
            }
            break;
        }
        case Next::Failed:
            OnConnectTimeFailedEvent.Raise();
            break;
        case Next::Loaded:
            Debug::Log("TimeManager - DateTime requested: " + netDateTime.ToString() + " - link: " + link);
            SetTime(netDateTime);
            break;
    }
}

void DateTimeManager::SetTime(DateTime netDateTime) {
    {
        std::lock_guard<std::mutex> lock(_clockMutex);
        _nowNetWorkTime = netDateTime;
        _pendingTicks = 0;
        _loadedTime = true;
    }
    OnReConnectedTimeEvent.Raise();
}

}  // namespace QuorrinUlts::DateTimeScripts
