// The frame loop: one call per frame runs input, fixed steps, updates, routines, systems and destroys.
#pragma once

#include <functional>
#include <string>

/// Points in the frame where platform systems (physics, tweens, animators, rendering) hook in.
enum class EnginePhase {
    FrameStart,   ///< after input and queued main-thread work, before any hook of the frame
    FixedStep,    ///< once per fixed step, after FixedUpdate (physics steps and dispatches contacts here)
    AfterUpdate,  ///< after Update and routines (tweens and animators)
    Render,       ///< after LateUpdate
};

struct EngineConfig {
    /// Headless: every frame advances real and unscaled time by this step. 0: follow the real clock.
    double frameStep = 1.0 / 60.0;
    bool editor = false;
};

class Engine {
public:
    /// Starts a fresh world (tests call it per test). Clears objects, routines, time and systems.
    static void Init(const EngineConfig& config = {});
    /// Destroys every object (persistent ones too) and stops every routine.
    static void Shutdown();
    static bool IsRunning();

    /// Runs one frame. In real-clock mode the frame's step is measured from the previous frame.
    static void Frame();
    /// Runs n frames.
    static void Frames(int n);

    /// Adds a platform system at a phase; returns an id for RemoveSystem. Systems run in the order added.
    static int AddSystem(EnginePhase phase, std::function<void()> system);
    static void RemoveSystem(int id);

    /// Runs the deferred destroys now (the end-of-frame step; tests use it between frames).
    static void FlushDestroys();

    static const EngineConfig& Config();

    /// The steps of a platform service that lives across Init and Shutdown (one slot; setting it again
    /// replaces it, empty functions clear it): `beforeDrain` runs at the start of every frame, after input
    /// and before the main-thread queue is drained; `onInit` runs at the end of every Init.
    static void SetServiceSteps(std::function<void()> beforeDrain, std::function<void()> onInit);
    /// The same for a named service: one slot per name, run in the order the names were first set (the
    /// unnamed slot above is the one named ""). Empty functions clear the slot.
    static void SetServiceSteps(const std::string& service, std::function<void()> beforeDrain,
                                std::function<void()> onInit);
};
