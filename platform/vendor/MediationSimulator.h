// Inside the mediation SDK simulator: its state, its timeline of what falls due, and its worker thread.
// MediationSdk.cpp holds the SDK's calls, MediationScreen.cpp what it shows and the input it takes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Screen.h"
#include "platform/vendor/MediationSdk.h"

namespace MediationDetail {

/// One thing the worker does, in order: raise an event, report the initialisation, or hand work to the
/// main thread (the pause and focus around a full-screen advertisement).
struct Delivery {
    enum class Kind { Event, Initialized, MainThread };
    Kind kind = Kind::Event;
    MediationAdEvent event;
    MediationSdkConfiguration configuration;
    /// Initialized: the subscriptions that were there when the SDK initialised (later ones get the replay).
    std::vector<int> subscribers;
    std::function<void()> work;
};

struct Subscription {
    int id = 0;
    bool initialized = false;  ///< an "initialised" subscription, else one of `format`'s events
    MediationAdFormat format = MediationAdFormat::Interstitial;
    std::function<void(const MediationAdEvent&)> onEvent;
    std::function<void(const MediationSdkConfiguration&)> onInitialized;
};

/// A full-screen unit's load state.
struct FullscreenUnit {
    bool loading = false;
    std::shared_ptr<const MediationAdRecord> ready;  ///< the loaded advertisement, until a show takes it
    uint64_t loadId = 0;                             ///< the pending load's answer must match
};

/// A banner or medium rectangle.
struct AdView {
    MediationAdFormat format = MediationAdFormat::Banner;
    std::string unit;
    bool atPoint = false;
    MediationAdPosition position = MediationAdPosition::BottomCenter;
    float xDp = 0, yDp = 0;
    Color background{0.18f, 0.18f, 0.2f, 1.0f};
    bool shown = false;
    std::shared_ptr<const MediationAdRecord> ad;  ///< what it shows once loaded
    bool revenuePaid = false;                     ///< this load's impression was paid
    uint64_t generation = 0;                      ///< a load answer for a destroyed view is dropped
};

/// The full-screen advertisement on screen.
struct Showing {
    uint64_t id = 0;
    MediationAdFormat format = MediationAdFormat::Interstitial;
    std::string unit;
    std::shared_ptr<const MediationAdRecord> ad;
    MediationUnitScript script;
    double start = 0, end = 0;  ///< real time
};

/// The worker thread that calls the subscribers. The main thread hands it a batch and waits for it.
class Worker {
public:
    ~Worker() { Stop(); }
    /// Runs `batch` on the worker (started on first use) and returns once it is done.
    void Run(std::vector<Delivery> batch, const std::function<void(const Delivery&)>& deliver);
    /// Ends and joins the thread (nothing when it is not running). Not from the worker itself.
    void Stop();
    bool IsWorkerThread() const { return std::this_thread::get_id() == _id.load(); }

private:
    void Loop();
    std::thread _thread;
    std::atomic<std::thread::id> _id{};
    std::mutex _mutex;
    std::condition_variable _wake, _finished;
    std::vector<Delivery> _batch;
    const std::function<void(const Delivery&)>* _deliver = nullptr;
    bool _pending = false, _stop = false;
};

struct State {
    std::recursive_mutex mutex;

    // Subscriptions, in subscription order; `running` is the one being called on the worker.
    std::vector<Subscription> subscriptions;
    int nextSubscription = 1;
    int running = 0;
    std::condition_variable_any runningChanged;

    // Initialisation.
    MediationInitScript initScript;
    bool initStarted = false, initialized = false;
    MediationConsentFlowUserGeography geography = MediationConsentFlowUserGeography::Unknown;
    bool consent = false, creativeDebugger = false, verboseLogging = false;
    int debuggerShown = 0;

    // Scripts.
    MediationUnitScript defaultScript;
    std::map<std::string, MediationUnitScript> unitScripts;

    // Advertisements.
    std::map<std::pair<MediationAdFormat, std::string>, FullscreenUnit> fullscreen;
    std::vector<AdView> views;  ///< in creation order (later ones draw above)
    std::optional<Showing> showing;
    uint64_t nextShow = 1, nextLoad = 1, nextGeneration = 1, creatives = 0;
    /// The press the pointer started on a banner or the overlay (its moves and release are taken too).
    bool pressTaken = false;

    // The timeline: what falls due at a real time, in the order it was scheduled.
    std::map<std::pair<double, uint64_t>, std::function<void(std::vector<Delivery>&)>> timeline;
    uint64_t nextSequence = 1;

    std::vector<MediationCall> calls;
    /// Raised by every Reset: work handed to the main thread before it is dropped.
    uint64_t epoch = 0;
};

State& S();
Worker& TheWorker();

/// Schedules `fire` at real time `due`; it runs under the lock at the first frame start at or after it
/// and adds what the worker must do.
void Schedule(double due, std::function<void(std::vector<Delivery>&)> fire);
/// Now, on the simulator's clock (the engine's real time).
double Now();

/// The script of a unit (its own, else the default).
const MediationUnitScript& ScriptOf(const std::string& unit);

/// What the SDK's event of a format and kind carries; a record built from the unit's script.
MediationAdEvent MakeEvent(MediationAdFormat format, MediationAdEventKind kind, const std::string& unit,
                           std::shared_ptr<const MediationAdRecord> ad);

/// Ends the full-screen advertisement on screen (under the lock): reward when earned, hidden, then the
/// app comes back. Nothing when none is shown.
void EndShowing(std::vector<Delivery>& out, bool watchedToEnd);

/// Pixels per dp of the screen.
float Density();
/// Where a view is on the reference screen (pixels, y up, origin bottom left).
Rect ViewRect(const AdView& view);
/// The full-screen overlay's close button (pixels, y up).
Rect CloseButtonRect();

/// Draws the overlay and the views, and takes the input they cover (installed on first use).
void InstallScreen();

}  // namespace MediationDetail
