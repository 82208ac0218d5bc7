/*
 * Drives the game one frame at a time and keeps the engine's state in one object, reached through
 * E(). Init resets the world, clocks, input, screen, scenes and main-thread queue, then runs the
 * services' init steps. Frame carries control from the clocks through input, queued work, fixed
 * steps, update hooks and rendering to destroys and scene loads. Systems last until they are
 * removed or the next Init or Shutdown, while service steps outlive both.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {

struct System {
    int id;
    EnginePhase phase;
    std::function<void()> run;
};

struct EngineState {
    EngineConfig config;
    bool running = false;
    std::vector<System> systems;
    // Not reset by Init, so an id left over from an earlier run can't remove a newer system.
    int nextSystem = 1;
    std::chrono::steady_clock::time_point start, last;
    // Kept across Init and Shutdown: one slot per platform service, in the order first set.
    struct Service {
        std::string name;
        std::function<void()> beforeDrain, onInit;
    };
    std::vector<Service> services;
};

EngineState& E() {
    static EngineState e;
    return e;
}

/// The slots' steps of one kind, copied so that a step may set a slot.
std::vector<std::function<void()>> ServiceSteps(bool beforeDrain) {
    std::vector<std::function<void()>> steps;
    for (const auto& service : E().services) {
        const std::function<void()>& step = beforeDrain ? service.beforeDrain : service.onInit;
        if (step) steps.push_back(step);
    }
    return steps;
}

// The functions are copied out before any of them runs, so a system may add or remove systems
// without breaking the loop. One added for the same phase first runs at that phase's next turn;
// one removed midway still runs this time.
void RunSystems(EnginePhase phase) {
    std::vector<std::function<void()>> run;
    for (auto& s : E().systems)
        if (s.phase == phase) run.push_back(s.run);
    for (auto& f : run)
        SafeCall(f);
}

constexpr int kMaxFixedStepsPerFrame = 50;

}  // namespace

void Engine::Init(const EngineConfig& config) {
    if (E().running) Shutdown();
    World::Get().Reset();
    E().config = config;
    E().systems.clear();
    E().running = true;
    E().start = E().last = std::chrono::steady_clock::now();
    Time::_time = Time::_deltaTime = Time::_unscaledTime = Time::_unscaledDeltaTime = Time::_realtime = 0;
    Time::_timeScale = 1;
    Time::_fixedDeltaTime = 0.02;
    Time::_fixedTime = 0;
    Time::_fixedUnscaledTime = 0;
    Time::_frameCount = 0;
    Time::_inFixedStep = false;
    Application::_focused = true;
    Application::_paused = false;
    Application::_quitRequested = false;
    Application::_pauseHeld = false;
    Input::Reset();
    Screen::Reset();
    SceneManager::Reset();
    MainThread::Adopt();
    MainThread::Clear();
    // Runs last, when the old systems are already cleared, so a system that a step adds here
    // stays.
    for (auto& step : ServiceSteps(false))
        SafeCall(step);
}

void Engine::SetServiceSteps(std::function<void()> beforeDrain, std::function<void()> onInit) {
    SetServiceSteps(std::string(), std::move(beforeDrain), std::move(onInit));
}

void Engine::SetServiceSteps(const std::string& service, std::function<void()> beforeDrain,
                             std::function<void()> onInit) {
    auto& services = E().services;
    auto it =
        std::find_if(services.begin(), services.end(), [&](const auto& s) { return s.name == service; });
    // Clearing erases the slot, so a service set again later moves to the end of the order.
    if (!beforeDrain && !onInit) {
        if (it != services.end()) services.erase(it);
        return;
    }
    // Inserting may move the vector's storage, so the iterator it returns replaces the old one.
    if (it == services.end()) it = services.insert(services.end(), EngineState::Service{service, {}, {}});
    it->beforeDrain = std::move(beforeDrain);
    it->onInit = std::move(onInit);
}

void Engine::Shutdown() {
    if (!E().running) return;
    World::Get().Reset();
    E().systems.clear();
    SceneManager::Reset();
    MainThread::Clear();
    E().running = false;
}

bool Engine::IsRunning() {
    return E().running;
}

const EngineConfig& Engine::Config() {
    return E().config;
}

int Engine::AddSystem(EnginePhase phase, std::function<void()> system) {
    int id = E().nextSystem++;
    E().systems.push_back({id, phase, std::move(system)});
    return id;
}

void Engine::RemoveSystem(int id) {
    auto& s = E().systems;
    s.erase(std::remove_if(s.begin(), s.end(), [id](const System& x) { return x.id == id; }), s.end());
}

void Engine::FlushDestroys() {
    World::Get().FlushDestroys();
}

void Engine::Frame() {
    World& world = World::Get();
    // Clocks.
    double step = E().config.frameStep;
    auto now = std::chrono::steady_clock::now();
    if (step > 0) {
        Time::_realtime += step;
    } else {
        step = std::chrono::duration<double>(now - E().last).count();
        Time::_realtime = std::chrono::duration<double>(now - E().start).count();
    }
    // Updated in paused frames too, so the first real-clock frame after a pause doesn't count the
    // whole pause as its step.
    E().last = now;
    ++Time::_frameCount;
    // While the app is paused (a full-screen advertisement, a minimised window) the game clock stands
    // still: scaled and unscaled time hold, and so do the fixed steps; real time goes on.
    Time::_unscaledDeltaTime =
        Application::isPaused() ? 0.0 : std::min(std::max(step, 0.0), Time::maximumDeltaTime);
    Time::_unscaledTime += Time::_unscaledDeltaTime;
    Time::_deltaTime = Time::_unscaledDeltaTime * Time::_timeScale;
    Time::_time += Time::_deltaTime;

    // Input, platform events and work from other threads.
    Input::BeginFrame();
    for (auto& step : ServiceSteps(true))
        SafeCall(step);
    MainThread::Drain();
    RunSystems(EnginePhase::FrameStart);
    world.StartPass();

    // Fixed steps as many as the elapsed game time needs.
    int steps = 0;
    // The small tolerance absorbs rounding. With 1/60 s frames, 0.02 s steps and a time scale of
    // 1, the first frame owes no step and the next five owe one each; the sixth lands on 0.1,
    // where a rounding error could otherwise delay its step.
    while (Time::_fixedTime + Time::_fixedDeltaTime <= Time::_time + 1e-9) {
        // A frame that owes 75 steps runs 50, then drops the other 25 by moving fixed time up to
        // game time. Without the cap, slow steps could make each frame owe more than the last.
        if (++steps > kMaxFixedStepsPerFrame) {
            Time::_fixedTime = Time::_time;
            break;
        }
        Time::_fixedTime += Time::_fixedDeltaTime;
        Time::_fixedUnscaledTime = Time::_unscaledTime;
        Time::_inFixedStep = true;
        world.HookPass(World::Hook::FixedUpdate);
        RunSystems(EnginePhase::FixedStep);
        Time::_inFixedStep = false;
    }

    world.StartPass();
    world.HookPass(World::Hook::Update);
    world.RunRoutines();
    RunSystems(EnginePhase::AfterUpdate);
    world.HookPass(World::Hook::LateUpdate);
    RunSystems(EnginePhase::Render);
    // Destroys asked for during this frame are carried out before a pending scene load is applied.
    world.FlushDestroys();
    SceneManager::ApplyPendingLoad();
    world.FlushDestroys();  // what the new scene's build destroyed goes before the next frame
}

void Engine::Frames(int n) {
    for (int i = 0; i < n; ++i)
        Frame();
}
