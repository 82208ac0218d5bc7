/*
 * Simulates an advertising SDK on a timeline of scheduled steps. A typical public call records
 * itself, changes the shared state under its mutex and schedules a step for a due time. Pump, at
 * the frame's start, runs the steps that are due, and these fill a batch of deliveries. The worker
 * thread raises the batch to the subscribers while the main thread waits; work for the main thread
 * goes through its queue. Steps run with the mutex held, handlers without it. Helpers lock the
 * mutex again on the same thread, so it has to be recursive.
 */
#include "platform/vendor/MediationSdk.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "platform/vendor/MediationSimulator.h"

namespace MediationDetail {

// Both live as long as the program: a handle destroyed late at exit may still unsubscribe. The worker is
// joined at exit all the same.
State& S() {
    static State* state = new State;
    return *state;
}

// The joiner stops the thread at exit but leaves the object, so a Run after that would simply
// start a new thread.
Worker& TheWorker() {
    static Worker* worker = new Worker;
    static struct Joiner {
        ~Joiner() { worker->Stop(); }
    } joiner;
    return *worker;
}

// Hands a batch to the worker thread and blocks until it has been delivered. The thread starts
// with the first batch, and again with the first one after Stop. A handler must not wait for work
// on the main thread, which is standing here meanwhile.
void Worker::Run(std::vector<Delivery> batch, const std::function<void(const Delivery&)>& deliver) {
    std::unique_lock lock(_mutex);
    if (!_thread.joinable()) {
        _stop = false;
        _thread = std::thread([this] { Loop(); });
        // Set while the mutex is held: the new thread cannot pass its first lock until the wait
        // below lets go, so the id is there before a handler runs.
        _id = _thread.get_id();
    }
    _batch = std::move(batch);
    // A bare pointer is enough, because Run does not return before the worker has finished with
    // the function.
    _deliver = &deliver;
    _pending = true;
    _wake.notify_one();
    _finished.wait(lock, [this] { return !_pending; });
    _deliver = nullptr;
}

void Worker::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _pending || _stop; });
        // A pending batch goes before a stop. The loop then comes round once more, finds nothing
        // pending and leaves.
        if (!_pending) return;
        std::vector<Delivery> batch = std::move(_batch);
        _batch.clear();
        const std::function<void(const Delivery&)>* deliver = _deliver;
        // Deliveries run unlocked. _pending stays true until the last one is done, and that is
        // what keeps Run waiting.
        lock.unlock();
        for (const Delivery& d : batch)
            (*deliver)(d);
        batch.clear();  // what the deliveries hold goes on this thread, before the frame goes on
        lock.lock();
        _pending = false;
        _finished.notify_all();
    }
}

// Ends the thread and returns at once if there is none. It must not be called on the worker
// itself, which cannot join its own thread; Reset checks for that.
void Worker::Stop() {
    {
        std::lock_guard lock(_mutex);
        if (!_thread.joinable()) return;
        _stop = true;
    }
    _wake.notify_one();
    // Joined with the mutex released, since Loop has to take it again to see _stop and leave its
    // wait.
    _thread.join();
    // Back to the state before the first Run, with no joinable thread, no id and no stop, so the
    // next batch can start a fresh one.
    std::lock_guard lock(_mutex);
    _thread = std::thread();
    _id = std::thread::id();
    _stop = false;
}

namespace {
// The clock as the main thread last read it, for calls from other threads (the worker reads it while the
// main thread waits for it, so it is the frame's time).
std::atomic<double> g_clock{0};
}  // namespace

double Now() {
    // Before the main thread has read the clock for the first time, other threads get 0 here.
    if (!MainThread::IsMainThread()) return g_clock.load();
    const double now = Time::realtimeSinceStartupAsDouble();
    g_clock.store(now);
    return now;
}

// Puts a step on the timeline. It runs in a later Pump, with the mutex held, and adds what it
// wants raised to the batch it is given. The lock is taken here too, so callers may hold it or
// not.
void Schedule(double due, std::function<void(std::vector<Delivery>&)> fire) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Sorted by due time and then by sequence number, so steps due at the same moment run in the
    // order they were scheduled. ShowFullscreen relies on that for Displayed before Hidden.
    s.timeline.emplace(std::make_pair(due, s.nextSequence++), std::move(fire));
}

// Takes no lock and returns a reference into the state, so call it with the mutex held and copy
// the result. A unit without a script of its own gets the default as it stands at that moment.
const MediationUnitScript& ScriptOf(const std::string& unit) {
    State& s = S();
    auto it = s.unitScripts.find(unit);
    return it != s.unitScripts.end() ? it->second : s.defaultScript;
}

MediationAdEvent MakeEvent(MediationAdFormat format, MediationAdEventKind kind, const std::string& unit,
                           std::shared_ptr<const MediationAdRecord> ad) {
    MediationAdEvent e;
    e.format = format;
    e.kind = kind;
    e.adUnitId = unit;
    e.adInfo = std::move(ad);
    return e;
}

namespace {

Delivery EventDelivery(MediationAdEvent event) {
    Delivery d;
    d.kind = Delivery::Kind::Event;
    d.event = std::move(event);
    return d;
}

/// Work for the main thread, dropped when a Reset comes before it runs. Made under the lock.
Delivery MainThreadDelivery(std::function<void()> work) {
    Delivery d;
    d.kind = Delivery::Kind::MainThread;
    // The epoch at the time of making is kept in the work. If Reset has raised it by the time the
    // main thread gets there, the work does nothing.
    const uint64_t epoch = S().epoch;
    d.work = [epoch, work = std::move(work)] {
        {
            State& s = S();
            std::lock_guard lock(s.mutex);
            if (s.epoch != epoch) return;
        }
        // Run after the lock is released, so the work may take its time or call the simulator
        // again.
        work();
    };
    return d;
}

// These names go into the records of advertisements and into the list of calls. A value outside
// the enum ends as "UNKNOWN".
const char* FormatName(MediationAdFormat format) {
    switch (format) {
        case MediationAdFormat::Banner:
            return "BANNER";
        case MediationAdFormat::MRec:
            return "MREC";
        case MediationAdFormat::Interstitial:
            return "INTER";
        case MediationAdFormat::Rewarded:
            return "REWARDED";
        case MediationAdFormat::AppOpen:
            return "APPOPEN";
    }
    return "UNKNOWN";
}

// The table follows the enum's order, as do the column and row tables in ViewRect; a new position
// has to go into all three. Values outside 0 to 8 are named "Unknown", so they can still be
// recorded and logged.
const char* PositionName(MediationAdPosition position) {
    static const char* const names[] = {"TopLeft",    "TopCenter",    "TopRight",
                                        "Centered",   "CenterLeft",   "CenterRight",
                                        "BottomLeft", "BottomCenter", "BottomRight"};
    int i = int(position);
    return i >= 0 && i < 9 ? names[i] : "Unknown";
}

// to_chars writes the shortest text that reads back as the same value and ignores the locale. 64
// characters are ample for that, and non-finite values get a text as well, which the warnings
// need.
std::string Text(double v) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

// Kept apart from the double version so that 0.1f is recorded as "0.1"; widened to double first it
// would read 0.10000000149011612.
std::string Text(float v) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

// Callers record before they check their arguments, so ignored calls appear in the list too. The
// time is that of Now, which is the last reading of the main thread when called from elsewhere.
void Record(std::string operation, std::vector<std::string> arguments) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.calls.push_back({Now(), std::move(operation), std::move(arguments)});
}

// Rounds to the nearest millisecond: 1.25 s gives 1250 and 0.0006 s gives 1. The value must be
// finite, which the script setters see to.
int64_t Millis(double seconds) {
    return int64_t(std::llround(seconds * 1000.0));
}

// Apart from the name, all simulated networks look the same.
std::shared_ptr<const MediationNetworkRecord> Network(const std::string& name) {
    auto n = std::make_shared<MediationNetworkRecord>();
    n->name = name;
    n->adapterClassName = "SimulatedAdapter";
    n->adapterVersion = "1.0.0.0";
    n->sdkVersion = "1.0.0";
    n->initializationStatus = 1;
    return n;
}

std::shared_ptr<const MediationErrorRecord> NoFill(int64_t latency) {
    auto e = std::make_shared<MediationErrorRecord>();
    e->code = 204;
    e->message = "No Fill";
    e->mediatedNetworkErrorCode = 204;
    e->mediatedNetworkErrorMessage = "No Fill";
    e->latencyMillis = latency;
    return e;
}

/// The auction of a filled request: a backfill network that had nothing, then the unit's network.
std::shared_ptr<const MediationWaterfallRecord> FilledWaterfall(const std::string& unit,
                                                                const MediationUnitScript& script) {
    const int64_t latency = Millis(script.latencySeconds);
    auto w = std::make_shared<MediationWaterfallRecord>();
    w->name = "Simulated Waterfall";
    w->testName = "Control";
    w->latencyMillis = latency;
    MediationNetworkResponseRecord missed;
    missed.adLoadState = MediationLoadState::FailedToLoad;
    missed.mediatedNetwork = Network("Simulated Backfill");
    // The backfill answers after half the time, in whole milliseconds: 1500 gives 750, and 1 gives
    // 0.
    missed.latencyMillis = latency / 2;
    missed.error = NoFill(latency / 2);
    MediationNetworkResponseRecord served;
    served.adLoadState = MediationLoadState::AdLoaded;
    served.mediatedNetwork = Network(script.networkName);
    // The same text as networkPlacement in MakeAd, so the waterfall and the advertisement name one
    // placement; change both together.
    served.credentials = std::map<std::string, std::string>{{"placement_id", "sim-placement-" + unit}};
    served.isBidding = true;
    served.latencyMillis = latency;
    w->networkResponses = std::vector<MediationNetworkResponseRecord>{missed, served};
    return w;
}

/// The auction of a failed request: the unit's network with the scripted error.
std::shared_ptr<const MediationWaterfallRecord> FailedWaterfall(const MediationUnitScript& script) {
    // Repeats the code and message that LoadFailure puts at the top level, so the two describe the
    // same failure.
    const int64_t latency = Millis(script.latencySeconds);
    auto w = std::make_shared<MediationWaterfallRecord>();
    w->name = "Simulated Waterfall";
    w->testName = "Control";
    w->latencyMillis = latency;
    MediationNetworkResponseRecord failed;
    failed.adLoadState = MediationLoadState::FailedToLoad;
    failed.mediatedNetwork = Network(script.networkName);
    failed.latencyMillis = latency;
    auto error = std::make_shared<MediationErrorRecord>();
    error->code = script.errorCode;
    error->message = script.errorMessage;
    error->mediatedNetworkErrorCode = script.errorCode;
    error->mediatedNetworkErrorMessage = script.errorMessage;
    error->latencyMillis = latency;
    failed.error = error;
    w->networkResponses = std::vector<MediationNetworkResponseRecord>{failed};
    return w;
}

// Needs the mutex, as it counts up `creatives`. The load steps call it while Pump holds the lock.
// The first advertisement after a Reset is "sim-creative-1", and each further load that fills
// takes the next number.
std::shared_ptr<const MediationAdRecord> MakeAd(MediationAdFormat format, const std::string& unit,
                                                const MediationUnitScript& script) {
    State& s = S();
    auto ad = std::make_shared<MediationAdRecord>();
    ad->adUnitIdentifier = unit;
    ad->adFormat = FormatName(format);
    ad->networkName = script.networkName;
    ad->networkPlacement = "sim-placement-" + unit;
    ad->creativeIdentifier = "sim-creative-" + std::to_string(++s.creatives);
    ad->revenue = script.revenue;
    ad->revenuePrecision = "exact";
    ad->waterfall = FilledWaterfall(unit, script);
    ad->latencyMillis = Millis(script.latencySeconds);
    return ad;
}

MediationAdEvent LoadFailure(MediationAdFormat format, const std::string& unit,
                             const MediationUnitScript& script) {
    auto error = std::make_shared<MediationErrorRecord>();
    error->code = script.errorCode;
    error->message = script.errorMessage;
    error->mediatedNetworkErrorCode = script.errorCode;
    error->mediatedNetworkErrorMessage = script.errorMessage;
    error->adLoadFailureInfo = "Simulated failure: " + script.errorMessage;
    error->latencyMillis = Millis(script.latencySeconds);
    // The waterfall is attached only when the script asks for it, so subscribers can be tried with
    // an error that has none.
    if (script.errorWaterfall) error->waterfall = FailedWaterfall(script);
    MediationAdEvent e = MakeEvent(format, MediationAdEventKind::LoadFailed, unit, nullptr);
    e.error = error;
    return e;
}

/// A bare record of a unit that had nothing to show.
std::shared_ptr<const MediationAdRecord> BareAd(MediationAdFormat format, const std::string& unit) {
    auto ad = std::make_shared<MediationAdRecord>();
    ad->adUnitIdentifier = unit;
    ad->adFormat = FormatName(format);
    return ad;
}

/// A script whose times are usable: a negative or non-finite latency or watch time becomes 0 (logged).
MediationUnitScript Checked(MediationUnitScript script, const std::string& who) {
    // Goes over pointers to the two fields so that the copy itself is corrected. NaN is not below
    // 0, which is why finiteness is tested as well.
    for (double* seconds : {&script.latencySeconds, &script.watchSeconds}) {
        if (!std::isfinite(*seconds) || *seconds < 0) {
            Debug::LogWarning("MediationSdk: the script of " + who + " has a time of " + Text(*seconds) +
                              " s; 0 s is used");
            *seconds = 0;
        }
    }
    return script;
}

// Calls one subscriber on the worker, with either an event or a configuration; the other pointer
// is null. The handlers are copied under the lock and called without it, so they may use the SDK
// and even unsubscribe themselves without destroying the function that is running.
void CallSubscriber(int id, const MediationAdEvent* event, const MediationSdkConfiguration* configuration) {
    State& s = S();
    std::function<void(const MediationAdEvent&)> onEvent;
    std::function<void(const MediationSdkConfiguration&)> onInitialized;
    {
        std::lock_guard lock(s.mutex);
        auto it = std::find_if(s.subscriptions.begin(), s.subscriptions.end(),
                               [id](const Subscription& x) { return x.id == id; });
        if (it == s.subscriptions.end()) return;  // unsubscribed meanwhile
        onEvent = it->onEvent;
        onInitialized = it->onInitialized;
        // Unsubscribe on another thread waits for this mark to go. It is set under the same lock
        // as the lookup, so an id is either gone before the call or seen as running.
        s.running = id;
    }
    if (event && onEvent) SafeCall([&] { onEvent(*event); });
    if (configuration && onInitialized) SafeCall([&] { onInitialized(*configuration); });
    {
        std::lock_guard lock(s.mutex);
        s.running = 0;
    }
    // Wakes a thread that waits in Unsubscribe for this handler to return.
    s.runningChanged.notify_all();
}

/// On the worker: one delivery.
void Deliver(const Delivery& d) {
    State& s = S();
    // Only queued here. The main thread is waiting for this batch, so the work runs after the
    // batch's handlers have returned.
    if (d.kind == Delivery::Kind::MainThread) {
        MainThread::Post(d.work);
        return;
    }
    if (d.kind == Delivery::Kind::Initialized) {
        // The ids were chosen by the step that finished the initialisation; one that has
        // unsubscribed since is skipped by CallSubscriber.
        for (int id : d.subscribers)
            CallSubscriber(id, nullptr, &d.configuration);
        return;
    }
    // Ids are collected first and called afterwards, because a handler may change the subscription
    // list. The list is read when the event's turn comes, so a handler subscribed by an earlier
    // delivery of the same batch gets this event.
    std::vector<int> ids;
    {
        std::lock_guard lock(s.mutex);
        for (const Subscription& sub : s.subscriptions)
            if (!sub.initialized && sub.format == d.event.format) ids.push_back(sub.id);
    }
    for (int id : ids)
        CallSubscriber(id, &d.event, nullptr);
}

/// The frame's start: everything due goes to the worker, and the frame waits until it has been raised.
void Pump() {
    State& s = S();
    std::vector<Delivery> batch;
    {
        std::lock_guard lock(s.mutex);
        const double now = Now() + 1e-9;  // a due time summed from frame steps may sit a hair above
        while (!s.timeline.empty() && s.timeline.begin()->first.first <= now) {
            // Taken off the timeline before it runs, so a step could schedule others; one that is
            // already due would then run in this same loop.
            auto fire = std::move(s.timeline.begin()->second);
            s.timeline.erase(s.timeline.begin());
            fire(batch);
        }
    }
    // The lock is released by now, and has to be: the worker takes the state's mutex for each
    // handler, and this thread will be waiting for the worker.
    if (batch.empty()) return;
    static const std::function<void(const Delivery&)> deliver = Deliver;
    TheWorker().Run(std::move(batch), deliver);
}

// The hooks go in with the first call that needs them, once for the whole program. Reset clears
// the state but leaves them in place.
void EnsureInstalled() {
    static std::once_flag once;
    std::call_once(once, [] {
        Engine::SetServiceSteps(Pump, [] { MediationSdk::Reset(); });
        InstallScreen();
    });
}

// Starts a load for a full-screen unit; the answer comes as Loaded or LoadFailed from the Pump at
// or after the script's latency. Loading again while an advertisement is ready is allowed and
// replaces it when the new load fills.
void LoadFullscreen(MediationAdFormat format, const char* operation, const std::string& unit) {
    EnsureInstalled();
    Record(operation, {unit});
    if (unit.empty()) {
        Debug::LogWarning(std::string("MediationSdk: ") + operation + " without an ad unit id is ignored");
        return;
    }
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The first load creates the unit's entry, which stays for later loads. A format and a unit id
    // make the key together, so one id can serve two formats.
    FullscreenUnit& u = s.fullscreen[{format, unit}];
    if (u.loading) return;  // one answer per load in flight, as the SDK gives
    u.loading = true;
    const uint64_t id = u.loadId = s.nextLoad++;
    // A copy, carried by the step below, so a script changed during the load affects the next load
    // and not this one.
    const MediationUnitScript script = ScriptOf(unit);
    Schedule(Now() + script.latencySeconds, [format, unit, id, script](std::vector<Delivery>& out) {
        FullscreenUnit& unitState = S().fullscreen[{format, unit}];
        // The step answers just the load it was made for; a unit that is no longer loading, or is
        // on another load id, is left alone.
        if (!unitState.loading || unitState.loadId != id) return;
        unitState.loading = false;
        if (script.fill) {
            unitState.ready = MakeAd(format, unit, script);
            out.push_back(
                EventDelivery(MakeEvent(format, MediationAdEventKind::Loaded, unit, unitState.ready)));
        } else {
            // An advertisement that was ready before stays ready after a failed reload.
            out.push_back(EventDelivery(LoadFailure(format, unit, script)));
        }
    });
}

// Becomes true in the Pump that finishes the load, so it already holds inside the Loaded handler,
// and turns false when a show takes the advertisement.
bool IsFullscreenReady(MediationAdFormat format, const char* operation, const std::string& unit) {
    EnsureInstalled();
    Record(operation, {unit});
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Looked up with find, so asking about an unknown unit does not create an entry.
    auto it = s.fullscreen.find({format, unit});
    return it != s.fullscreen.end() && it->second.ready != nullptr;
}

// Shows a loaded advertisement, or reports DisplayFailed. Either way the events come with a later
// Pump and not inside this call. customData goes into the list of calls and is not used further.
void ShowFullscreen(MediationAdFormat format, const char* operation, const std::string& unit,
                    const std::string& placement, const std::string& customData) {
    EnsureInstalled();
    Record(operation, {unit, placement, customData});
    State& s = S();
    std::lock_guard lock(s.mutex);
    const double now = Now();
    // Builds the failure now and schedules it for the present moment; the step holds its own copy
    // of the event, as the references here end with the call.
    auto fail = [&](int code, const std::string& message, std::shared_ptr<const MediationAdRecord> ad) {
        auto error = std::make_shared<MediationErrorRecord>();
        error->code = code;
        error->message = message;
        MediationAdEvent e = MakeEvent(format, MediationAdEventKind::DisplayFailed, unit, std::move(ad));
        e.error = error;
        Schedule(now, [e](std::vector<Delivery>& out) { out.push_back(EventDelivery(e)); });
    };
    auto it = s.fullscreen.find({format, unit});
    if (it == s.fullscreen.end() || !it->second.ready) {
        Debug::LogWarning(std::string("MediationSdk: ") + operation + " of '" + unit +
                          "', which is not ready");
        fail(-24, "Ad not ready to be shown", BareAd(format, unit));
        return;
    }
    // A copy, because the loaded record was already handed to the Loaded subscribers and must not
    // gain a placement afterwards.
    auto shown = std::make_shared<MediationAdRecord>(*it->second.ready);
    it->second.ready = nullptr;  // a show takes the loaded advertisement
    shown->placement = placement;
    const MediationUnitScript script = ScriptOf(unit);
    // The advertisement is used up by this point. With A on screen, showing a loaded B fails with
    // -23 and B has to be loaded again; a scripted display failure costs it in the same way.
    if (s.showing) {
        Debug::LogWarning(std::string("MediationSdk: ") + operation + " of '" + unit +
                          "' while another full-screen advertisement is on screen");
        fail(-23, "Another ad is already showing", shown);
        return;
    }
    if (script.displayFails) {
        fail(script.displayErrorCode, script.displayErrorMessage, shown);
        return;
    }
    Showing showing;
    showing.id = s.nextShow++;
    showing.format = format;
    showing.unit = unit;
    showing.ad = shown;
    showing.script = script;
    showing.start = now;
    showing.end = now + script.watchSeconds;
    // Set at once, so the overlay is drawn and takes input before the Displayed event has been
    // raised.
    s.showing = showing;
    std::shared_ptr<const MediationAdRecord> ad = shown;
    // Scheduled before the step that ends the showing. With a watch time of 0 both are due
    // together, and the sequence number still puts Displayed and RevenuePaid ahead of Hidden.
    Schedule(now, [format, unit, ad](std::vector<Delivery>& out) {
        out.push_back(MainThreadDelivery([] {
            Application::HoldPause(true);
            Application::SendToBackground();
        }));
        out.push_back(EventDelivery(MakeEvent(format, MediationAdEventKind::Displayed, unit, ad)));
        out.push_back(EventDelivery(MakeEvent(format, MediationAdEventKind::RevenuePaid, unit, ad)));
    });
    const uint64_t id = showing.id;
    // Ends the showing when its time is up, unless it has ended already. If advertisement 1 is
    // closed after 2 of its 5 seconds and advertisement 2 is on screen at 5, the ids differ and 2
    // stays.
    Schedule(showing.end, [id](std::vector<Delivery>& out) {
        if (S().showing && S().showing->id == id) EndShowing(out, true);
    });
}

}  // namespace

// The one way a showing ends with events, whether by time, by the close button, the back key or
// CloseFullscreen. Call it from a timeline step: it needs the mutex, and `out` has to reach the
// worker.
void EndShowing(std::vector<Delivery>& out, bool watchedToEnd) {
    State& s = S();
    if (!s.showing) return;
    const Showing shown = *s.showing;
    s.showing.reset();
    // The reward needs all three conditions and is raised before Hidden, so a subscriber knows
    // about it when the advertisement goes.
    if (shown.format == MediationAdFormat::Rewarded && watchedToEnd && shown.script.rewardGiven) {
        auto reward = std::make_shared<MediationRewardRecord>();
        reward->label = shown.script.rewardLabel;
        reward->amount = shown.script.rewardAmount;
        MediationAdEvent e =
            MakeEvent(shown.format, MediationAdEventKind::ReceivedReward, shown.unit, shown.ad);
        e.reward = reward;
        out.push_back(EventDelivery(e));
    }
    out.push_back(EventDelivery(MakeEvent(shown.format, MediationAdEventKind::Hidden, shown.unit, shown.ad)));
    // Queued behind what the hidden subscribers handed to the main thread.
    out.push_back(MainThreadDelivery([] {
        Application::HoldPause(false);
        Application::BringToForeground();
    }));
}

// ---- Banners and medium rectangles ---------------------------------------------------------------------

namespace {

// Call with the mutex held. CreateView refuses a second view of the same format and unit, so there
// is at most one match. The pointer is good until the list of views changes.
AdView* FindView(MediationAdFormat format, const std::string& unit) {
    for (AdView& v : S().views)
        if (v.format == format && v.unit == unit) return &v;
    return nullptr;
}

const char* ViewName(MediationAdFormat format) {
    return format == MediationAdFormat::Banner ? "banner" : "MREC";
}

// Marks the view as paid before the event is queued. The mark stays for the life of the view, so
// hiding and showing it again pays nothing more.
void PayImpression(AdView& view, std::vector<Delivery>& out) {
    view.revenuePaid = true;
    out.push_back(
        EventDelivery(MakeEvent(view.format, MediationAdEventKind::RevenuePaid, view.unit, view.ad)));
}

/// Schedules the impression of a view that shows a loaded advertisement for the first time.
void ScheduleImpression(const AdView& view) {
    const MediationAdFormat format = view.format;
    const std::string unit = view.unit;
    const uint64_t generation = view.generation;
    // The step carries names and a generation instead of a pointer, since the view may be
    // destroyed or moved in memory before it runs.
    Schedule(Now(), [format, unit, generation](std::vector<Delivery>& out) {
        AdView* v = FindView(format, unit);
        // Everything is checked again. Show, Hide and Show within one frame schedule two steps:
        // the first pays and the second finds revenuePaid set. A view hidden by now pays nothing.
        if (v && v->generation == generation && v->shown && v->ad && !v->revenuePaid) PayImpression(*v, out);
    });
}

// Creates a banner or MREC and starts its single load. Without a position the view goes to the
// point xDp, yDp; with one the two numbers are stored but not used. Refused calls create nothing
// and raise no event, they just log.
void CreateView(MediationAdFormat format, const char* operation, const std::string& unit,
                std::optional<MediationAdPosition> position, float xDp, float yDp) {
    EnsureInstalled();
    if (position)
        Record(operation, {unit, PositionName(*position)});
    else
        Record(operation, {unit, Text(xDp), Text(yDp)});
    if (unit.empty()) {
        Debug::LogWarning(std::string("MediationSdk: ") + operation + " without an ad unit id is ignored");
        return;
    }
    if (!position) {
        if (!Application::isMobilePlatform()) {
            Debug::LogWarning(std::string("MediationSdk: placing a ") + ViewName(format) +
                              " at a point works only on a phone; '" + unit + "' is not created");
            return;
        }
        if (!std::isfinite(xDp) || !std::isfinite(yDp)) {
            Debug::LogWarning(std::string("MediationSdk: the ") + ViewName(format) + " '" + unit +
                              "' cannot be placed at a point that is not a number; it is not created");
            return;
        }
    } else if (int(*position) < 0 || int(*position) > 8) {
        // An unknown position is replaced here, while MoveView refuses it. Position 12 for a
        // banner is recorded as "Unknown" above and becomes BottomCenter.
        const MediationAdPosition fallback = format == MediationAdFormat::Banner
                                                 ? MediationAdPosition::BottomCenter
                                                 : MediationAdPosition::Centered;
        Debug::LogWarning(std::string("MediationSdk: unknown position ") + std::to_string(int(*position)) +
                          " for the " + ViewName(format) + " '" + unit + "'; " + PositionName(fallback) +
                          " is used");
        position = fallback;
    }
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Checked under the same lock that adds the view, so two threads cannot both create it.
    if (FindView(format, unit)) {
        Debug::LogWarning(std::string("MediationSdk: the ") + ViewName(format) + " '" + unit +
                          "' exists already; destroy it first");
        return;
    }
    AdView view;
    view.format = format;
    view.unit = unit;
    view.atPoint = !position;
    if (position) view.position = *position;
    view.xDp = xDp;
    view.yDp = yDp;
    // Banners keep the default background of AdView.
    if (format == MediationAdFormat::MRec) view.background = Color(0.16f, 0.36f, 0.62f, 1.0f);
    // Tells this view from an earlier or later one of the same name, so steps left over from a
    // destroyed view do not touch its successor.
    view.generation = s.nextGeneration++;
    s.views.push_back(view);
    const MediationUnitScript script = ScriptOf(unit);
    const uint64_t generation = view.generation;
    Schedule(Now() + script.latencySeconds, [format, unit, generation, script](std::vector<Delivery>& out) {
        AdView* v = FindView(format, unit);
        if (!v || v->generation != generation) return;  // destroyed meanwhile
        // The view remains without an advertisement: it is not drawn and takes no press. Nothing
        // loads it again, so a new attempt means destroying and creating it.
        if (!script.fill) {
            out.push_back(EventDelivery(LoadFailure(format, unit, script)));
            return;
        }
        v->ad = MakeAd(format, unit, script);
        out.push_back(EventDelivery(MakeEvent(format, MediationAdEventKind::Loaded, unit, v->ad)));
        // A view that is already showing earns its impression right after Loaded. One shown later
        // gets it through ShowView.
        if (v->shown) PayImpression(*v, out);
    });
}

/// Runs `change` on an existing view (under the lock); an unknown one is logged.
template <class F>
void WithView(MediationAdFormat format, const char* operation, const std::string& unit, F&& change) {
    // `change` runs while the mutex is held, and may call helpers that lock it again, such as
    // Schedule. The reference it receives must not be kept.
    State& s = S();
    std::lock_guard lock(s.mutex);
    AdView* v = FindView(format, unit);
    if (!v) {
        Debug::LogWarning(std::string("MediationSdk: ") + operation + " of '" + unit + "', which is no " +
                          ViewName(format) + " that was created");
        return;
    }
    change(*v);
}

// Showing a view before its load has finished is fine: it appears, and pays, once the load fills.
void ShowView(MediationAdFormat format, const char* operation, const std::string& unit) {
    EnsureInstalled();
    Record(operation, {unit});
    WithView(format, operation, unit, [](AdView& v) {
        v.shown = true;
        if (v.ad && !v.revenuePaid) ScheduleImpression(v);
    });
}

// The view keeps its advertisement and its load in flight, so a later ShowView needs no new load.
void HideView(MediationAdFormat format, const char* operation, const std::string& unit) {
    EnsureInstalled();
    Record(operation, {unit});
    WithView(format, operation, unit, [](AdView& v) { v.shown = false; });
}

// Removes the view and raises no event. Steps already on the timeline stay there and find by name
// and generation that their view is gone.
void DestroyView(MediationAdFormat format, const char* operation, const std::string& unit) {
    EnsureInstalled();
    Record(operation, {unit});
    State& s = S();
    std::lock_guard lock(s.mutex);
    WithView(format, operation, unit, [&](AdView& v) {
        // Compared by address, which picks out exactly this element. Once the erase is done `v` no
        // longer refers to the destroyed view, so nothing may use it after that.
        const AdView* target = &v;
        s.views.erase(std::remove_if(s.views.begin(), s.views.end(),
                                     [target](const AdView& x) { return &x == target; }),
                      s.views.end());
    });
}

// Moves a view in place, keeping its advertisement and payment. Unlike CreateView it needs a phone
// for named positions too, and on a bad position or point it changes nothing.
void MoveView(MediationAdFormat format, const char* operation, const std::string& unit,
              std::optional<MediationAdPosition> position, float xDp, float yDp) {
    EnsureInstalled();
    if (position)
        Record(operation, {unit, PositionName(*position)});
    else
        Record(operation, {unit, Text(xDp), Text(yDp)});
    if (!Application::isMobilePlatform()) {
        Debug::LogWarning(std::string("MediationSdk: moving a ") + ViewName(format) +
                          " works only on a phone; '" + unit + "' stays where it is");
        return;
    }
    if (position && (int(*position) < 0 || int(*position) > 8)) {
        Debug::LogWarning(std::string("MediationSdk: unknown position ") + std::to_string(int(*position)) +
                          " for the " + ViewName(format) + " '" + unit + "'; it stays where it is");
        return;
    }
    if (!position && (!std::isfinite(xDp) || !std::isfinite(yDp))) {
        Debug::LogWarning(std::string("MediationSdk: the ") + ViewName(format) + " '" + unit +
                          "' cannot move to a point that is not a number; it stays where it is");
        return;
    }
    // Both kinds of place are written together, and atPoint decides which one ViewRect reads.
    WithView(format, operation, unit, [&](AdView& v) {
        v.atPoint = !position;
        if (position) v.position = *position;
        v.xDp = xDp;
        v.yDp = yDp;
    });
}

}  // namespace

}  // namespace MediationDetail

using namespace MediationDetail;

// ---- Initialisation
// ----------------------------------------------------------------------------------------

void MediationSdk::InitializeSdk() {
    EnsureInstalled();
    Record("InitializeSdk", {});
    State& s = S();
    // Copied under the lock and acted on after it, so the exception of a throwing script does not
    // leave with the mutex held.
    MediationInitScript script;
    {
        std::lock_guard lock(s.mutex);
        if (s.initStarted) return;  // the SDK starts once a process
        script = s.initScript;
        // A start that throws does not count, so the caller may try again, perhaps with another
        // script. Outcome Never does count: the SDK has started, later calls return early and the
        // event does not come.
        if (script.outcome != MediationInitScript::Outcome::Throw) s.initStarted = true;
    }
    if (script.outcome == MediationInitScript::Outcome::Throw) throw std::runtime_error(script.throwMessage);
    if (script.outcome == MediationInitScript::Outcome::Never) return;
    const MediationConsentFlowUserGeography geography = script.userGeography;
    Schedule(Now() + script.latencySeconds, [geography](std::vector<Delivery>& out) {
        State& state = S();
        // Set in the step, so IsInitialized is already true when the handlers run.
        state.initialized = true;
        state.geography = geography;
        Delivery d;
        d.kind = Delivery::Kind::Initialized;
        // Read when the step runs, so consent given during the latency is included; the geography
        // comes from the script as it was at the call.
        d.configuration.hasUserConsent = state.consent;
        d.configuration.consentFlowUserGeography = geography;
        // Chosen in the same step that sets `initialized`. A handler subscribed later takes the
        // late path in SubscribeInitialized, so none is told twice.
        for (const Subscription& sub : state.subscriptions)
            if (sub.initialized) d.subscribers.push_back(sub.id);
        out.push_back(std::move(d));
    });
}

bool MediationSdk::IsInitialized() {
    EnsureInstalled();
    Record("IsInitialized", {});
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.initialized;
}

MediationSdk::SubscriptionId MediationSdk::SubscribeInitialized(
    std::function<void(const MediationSdkConfiguration&)> handler) {
    EnsureInstalled();
    Record("SubscribeInitialized", {});
    if (!handler) {
        Debug::LogWarning("MediationSdk: an empty handler for the initialised event is ignored");
        // 0 stands for no subscription, and Unsubscribe accepts it.
        return 0;
    }
    State& s = S();
    std::lock_guard lock(s.mutex);
    Subscription sub;
    sub.id = s.nextSubscription++;
    sub.initialized = true;
    sub.onInitialized = std::move(handler);
    s.subscriptions.push_back(std::move(sub));
    const int id = s.subscriptions.back().id;
    if (s.initialized) {
        // Too late for the event itself: it comes once through the main-thread queue, behind what the
        // earlier deliveries queued.
        MediationSdkConfiguration configuration;
        // The answers are those of the moment of subscribing; consent changed before the queue
        // runs is not seen in this call.
        configuration.hasUserConsent = s.consent;
        configuration.consentFlowUserGeography = s.geography;
        // The handler is looked up by id when the work runs, so one that was unsubscribed in
        // between, or cleared by a Reset, is not called. The call itself happens after the lock is
        // released.
        MainThread::Post([id, configuration] {
            std::function<void(const MediationSdkConfiguration&)> call;
            {
                State& state = S();
                std::lock_guard inner(state.mutex);
                for (const Subscription& x : state.subscriptions)
                    if (x.id == id) call = x.onInitialized;
            }
            if (call) call(configuration);
        });
    }
    return id;
}

bool MediationSdk::HasUserConsent() {
    EnsureInstalled();
    Record("HasUserConsent", {});
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.consent;
}

// Unlike HasUserConsent this is not recorded. It gives the scripted geography once the
// initialisation step has run.
MediationConsentFlowUserGeography MediationSdk::ConsentFlowUserGeography() {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.geography;
}

// Stored and reported back, including in the initialised configuration, but the answers to loads
// do not depend on it.
void MediationSdk::SetHasUserConsent(bool consent) {
    EnsureInstalled();
    Record("SetHasUserConsent", {consent ? "true" : "false"});
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.consent = consent;
}

void MediationSdk::SetCreativeDebuggerEnabled(bool enabled) {
    EnsureInstalled();
    Record("SetCreativeDebuggerEnabled", {enabled ? "true" : "false"});
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.creativeDebugger = enabled;
}

void MediationSdk::SetVerboseLogging(bool enabled) {
    EnsureInstalled();
    Record("SetVerboseLogging", {enabled ? "true" : "false"});
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.verboseLogging = enabled;
}

void MediationSdk::ShowMediationDebugger() {
    EnsureInstalled();
    Record("ShowMediationDebugger", {});
    State& s = S();
    std::lock_guard lock(s.mutex);
    ++s.debuggerShown;
}

// ---- Events
// ------------------------------------------------------------------------------------------------

MediationSdk::SubscriptionId MediationSdk::Subscribe(MediationAdFormat format,
                                                     std::function<void(const MediationAdEvent&)> handler) {
    // A handler gets the events of its one format, in the order of subscription, on the worker
    // thread. Events raised before it subscribed are not repeated.
    EnsureInstalled();
    Record("Subscribe", {FormatName(format)});
    if (!handler) {
        Debug::LogWarning(std::string("MediationSdk: an empty handler for the ") + FormatName(format) +
                          " events is ignored");
        return 0;
    }
    State& s = S();
    std::lock_guard lock(s.mutex);
    Subscription sub;
    sub.id = s.nextSubscription++;
    sub.format = format;
    sub.onEvent = std::move(handler);
    s.subscriptions.push_back(std::move(sub));
    return s.subscriptions.back().id;
}

// On return to a thread other than the worker, the handler is neither running there nor called
// there again. An unknown id is harmless.
void MediationSdk::Unsubscribe(SubscriptionId id) {
    EnsureInstalled();
    Record("Unsubscribe", {std::to_string(id)});
    State& s = S();
    std::unique_lock lock(s.mutex);
    // Removed first, so no new call can start, and then a call in progress is waited for; the wait
    // releases the mutex, which CallSubscriber needs to clear `running`. When idle `running` is 0,
    // so waiting for id 0 might not end, hence the test below.
    s.subscriptions.erase(std::remove_if(s.subscriptions.begin(), s.subscriptions.end(),
                                         [id](const Subscription& x) { return x.id == id; }),
                          s.subscriptions.end());
    // A handler that unsubscribes itself on the worker cannot wait for its own return.
    if (id != 0 && !TheWorker().IsWorkerThread())
        s.runningChanged.wait(lock, [&] { return s.running != id; });
}

// ---- Full-screen formats ----------------------------------------------------------------------------------

void MediationSdk::LoadInterstitial(const std::string& adUnitId) {
    LoadFullscreen(MediationAdFormat::Interstitial, "LoadInterstitial", adUnitId);
}

bool MediationSdk::IsInterstitialReady(const std::string& adUnitId) {
    return IsFullscreenReady(MediationAdFormat::Interstitial, "IsInterstitialReady", adUnitId);
}

void MediationSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                    const std::string& customData) {
    ShowFullscreen(MediationAdFormat::Interstitial, "ShowInterstitial", adUnitId, placement, customData);
}

void MediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    LoadFullscreen(MediationAdFormat::Rewarded, "LoadRewardedAd", adUnitId);
}

bool MediationSdk::IsRewardedAdReady(const std::string& adUnitId) {
    return IsFullscreenReady(MediationAdFormat::Rewarded, "IsRewardedAdReady", adUnitId);
}

void MediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) {
    ShowFullscreen(MediationAdFormat::Rewarded, "ShowRewardedAd", adUnitId, placement, customData);
}

void MediationSdk::LoadAppOpenAd(const std::string& adUnitId) {
    LoadFullscreen(MediationAdFormat::AppOpen, "LoadAppOpenAd", adUnitId);
}

bool MediationSdk::IsAppOpenAdReady(const std::string& adUnitId) {
    return IsFullscreenReady(MediationAdFormat::AppOpen, "IsAppOpenAdReady", adUnitId);
}

void MediationSdk::ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                                 const std::string& customData) {
    ShowFullscreen(MediationAdFormat::AppOpen, "ShowAppOpenAd", adUnitId, placement, customData);
}

// ---- Banners and medium rectangles ---------------------------------------------------------------------

void MediationSdk::CreateBanner(const std::string& adUnitId, MediationAdPosition position) {
    CreateView(MediationAdFormat::Banner, "CreateBanner", adUnitId, position, 0, 0);
}

void MediationSdk::CreateBanner(const std::string& adUnitId, float xDp, float yDp) {
    CreateView(MediationAdFormat::Banner, "CreateBanner", adUnitId, std::nullopt, xDp, yDp);
}

// Takes the colour whole or not at all: one component that is not finite rejects the others too.
// The view must exist, but it need not have loaded yet.
void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a) {
    EnsureInstalled();
    Record("SetBannerBackgroundColor", {adUnitId, Text(r), Text(g), Text(b), Text(a)});
    for (float c : {r, g, b, a}) {
        if (!std::isfinite(c)) {
            Debug::LogWarning("MediationSdk: a banner colour that is not a number is ignored ('" + adUnitId +
                              "')");
            return;
        }
    }
    // Brings a finite component into 0 to 1, so 1.5 becomes 1. NaN would pass through clamp
    // unchanged, which is why it was turned away above.
    auto unit = [](float c) { return std::clamp(c, 0.0f, 1.0f); };
    WithView(MediationAdFormat::Banner, "SetBannerBackgroundColor", adUnitId,
             [&](AdView& v) { v.background = Color(unit(r), unit(g), unit(b), unit(a)); });
}

void MediationSdk::ShowBanner(const std::string& adUnitId) {
    ShowView(MediationAdFormat::Banner, "ShowBanner", adUnitId);
}

void MediationSdk::HideBanner(const std::string& adUnitId) {
    HideView(MediationAdFormat::Banner, "HideBanner", adUnitId);
}

void MediationSdk::DestroyBanner(const std::string& adUnitId) {
    DestroyView(MediationAdFormat::Banner, "DestroyBanner", adUnitId);
}

void MediationSdk::UpdateBannerPosition(const std::string& adUnitId, MediationAdPosition position) {
    MoveView(MediationAdFormat::Banner, "UpdateBannerPosition", adUnitId, position, 0, 0);
}

void MediationSdk::UpdateBannerPosition(const std::string& adUnitId, float xDp, float yDp) {
    MoveView(MediationAdFormat::Banner, "UpdateBannerPosition", adUnitId, std::nullopt, xDp, yDp);
}

float MediationSdk::GetAdaptiveBannerHeight() {
    EnsureInstalled();
    Record("GetAdaptiveBannerHeight", {});
    // The same 50 dp that ViewRect uses for a banner's height; the two have to agree for layouts
    // built around it.
    return 50.0f;
}

float MediationSdk::GetScreenDensity() {
    EnsureInstalled();
    Record("GetScreenDensity", {});
    // The factor that places the views, so dp times this value matches the pixels on screen.
    return Density();
}

void MediationSdk::CreateMRec(const std::string& adUnitId, MediationAdPosition position) {
    CreateView(MediationAdFormat::MRec, "CreateMRec", adUnitId, position, 0, 0);
}

void MediationSdk::CreateMRec(const std::string& adUnitId, float xDp, float yDp) {
    CreateView(MediationAdFormat::MRec, "CreateMRec", adUnitId, std::nullopt, xDp, yDp);
}

void MediationSdk::ShowMRec(const std::string& adUnitId) {
    ShowView(MediationAdFormat::MRec, "ShowMRec", adUnitId);
}

void MediationSdk::HideMRec(const std::string& adUnitId) {
    HideView(MediationAdFormat::MRec, "HideMRec", adUnitId);
}

void MediationSdk::DestroyMRec(const std::string& adUnitId) {
    DestroyView(MediationAdFormat::MRec, "DestroyMRec", adUnitId);
}

void MediationSdk::UpdateMRecPosition(const std::string& adUnitId, MediationAdPosition position) {
    MoveView(MediationAdFormat::MRec, "UpdateMRecPosition", adUnitId, position, 0, 0);
}

void MediationSdk::UpdateMRecPosition(const std::string& adUnitId, float xDp, float yDp) {
    MoveView(MediationAdFormat::MRec, "UpdateMRecPosition", adUnitId, std::nullopt, xDp, yDp);
}

// ---- Scripts and records
// -----------------------------------------------------------------------------------

void MediationSdk::SetInitScript(const MediationInitScript& script) {
    // The script counts from the next InitializeSdk that gets through; an initialisation already
    // under way keeps its own copy.
    EnsureInstalled();
    MediationInitScript checked = script;
    if (!std::isfinite(checked.latencySeconds) || checked.latencySeconds < 0) {
        Debug::LogWarning("MediationSdk: an initialisation latency of " + Text(checked.latencySeconds) +
                          " s; 0 s is used");
        checked.latencySeconds = 0;
    }
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.initScript = checked;
}

// Applies to units without a script of their own, from their next load or show on.
void MediationSdk::SetDefaultUnitScript(const MediationUnitScript& script) {
    EnsureInstalled();
    MediationUnitScript checked = Checked(script, "the default unit");
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.defaultScript = checked;
}

void MediationSdk::SetUnitScript(const std::string& adUnitId, const MediationUnitScript& script) {
    EnsureInstalled();
    MediationUnitScript checked = Checked(script, "the unit '" + adUnitId + "'");
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Replaces the unit's script as a whole; members left at their built-in values are not filled
    // in from the default script.
    s.unitScripts[adUnitId] = checked;
}

// Returns a copy and installs nothing, so looking at the records does not count as use of the SDK.
std::vector<MediationCall> MediationSdk::Calls() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

bool MediationSdk::IsShowingFullscreen() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.showing.has_value();
}

// Ends the showing with the next Pump, as the user would. With `skipped` false a rewarded
// advertisement counts as watched to the end, even before its time is up. A second call in the
// same frame finds the showing gone and does nothing.
void MediationSdk::CloseFullscreen(bool skipped) {
    EnsureInstalled();
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.showing) return;
    const uint64_t id = s.showing->id;
    Schedule(Now(), [id, skipped](std::vector<Delivery>& out) {
        if (S().showing && S().showing->id == id) EndShowing(out, !skipped);
    });
}

// The event goes to the subscribers of its format like a real one, but no unit, view or showing
// changes with it.
void MediationSdk::RaiseForTest(const MediationAdEvent& event) {
    EnsureInstalled();
    Schedule(Now(), [event](std::vector<Delivery>& out) { out.push_back(EventDelivery(event)); });
}

// Brings the simulator back to its first state, with no subscribers, scripts or units. The hooks
// stay, and the worker starts again with the next batch.
void MediationSdk::Reset() {
    EnsureInstalled();
    if (TheWorker().IsWorkerThread()) {
        Debug::LogError("MediationSdk: Reset from inside one of its event handlers is ignored");
        return;
    }
    // Stopped before the lock is taken: a delivery in progress may need the mutex to finish, and
    // joining while holding it would block both threads.
    TheWorker().Stop();
    State& s = S();
    {
        // The counters for subscriptions, loads, showings and view generations are left to run on,
        // so an id from before the Reset does not match anything made after it.
        std::lock_guard lock(s.mutex);
        s.subscriptions.clear();
        s.running = 0;
        s.initScript = {};
        s.initStarted = s.initialized = false;
        s.geography = MediationConsentFlowUserGeography::Unknown;
        s.consent = s.creativeDebugger = s.verboseLogging = false;
        s.debuggerShown = 0;
        s.defaultScript = {};
        s.unitScripts.clear();
        s.fullscreen.clear();
        s.views.clear();
        s.showing.reset();
        s.pressTaken = false;
        s.creatives = 0;
        // Drops the steps that have not run, so no answer to an old load arrives later.
        s.timeline.clear();
        s.calls.clear();
        // Work already in the main thread's queue cannot be taken back, but it carries the old
        // epoch: made at 3, it now finds 4 and returns.
        ++s.epoch;
    }
    // `running` was set to 0 above, so a thread still waiting in Unsubscribe has to look again.
    s.runningChanged.notify_all();
    // An advertisement forgotten on screen lets the app come back.
    if (MainThread::IsMainThread() && Application::isPauseHeld()) {
        // The work that EndShowing would have queued for this does not come for a showing that was
        // just dropped, so the pause is released here, in the same order.
        Application::HoldPause(false);
        Application::BringToForeground();
    }
}
