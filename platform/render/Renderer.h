// The renderer: draws the 1080x1920 reference screen (y up, origin bottom left) scaled to an offscreen
// software surface, which the window shows and the PNG capture writes. Headless runs need no display.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Screen.h"

struct SDL_Surface;
struct SDL_Renderer;

/// The outcome of a renderer call that can fail: ok, or the error message (already logged).
struct RenderResult {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
    static RenderResult Success() { return {}; }
    static RenderResult Failure(std::string message) { return {false, std::move(message)}; }
};

/// One filled rectangle of a frame, in reference pixels (origin bottom left); lower `order` draws first.
struct DrawRect {
    Rect rect;
    Color color = Color::white();
    int order = 0;
};

/// An offscreen RGBA surface with a software SDL renderer drawing into it. Needs no SDL video.
class SoftwareTarget {
public:
    SoftwareTarget() = default;
    ~SoftwareTarget() { Destroy(); }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    /// Makes a fresh width x height target (replacing any earlier one); a failure carries SDL's message.
    RenderResult Create(int width, int height);
    /// Frees the surface and its renderer.
    void Destroy();
    bool valid() const { return _surface != nullptr && _renderer != nullptr; }
    /// The pixels (owned by the target; nullptr when not created).
    SDL_Surface* surface() const { return _surface; }
    /// The software renderer drawing into the surface (owned by the target).
    SDL_Renderer* renderer() const { return _renderer; }
    int width() const { return _width; }
    int height() const { return _height; }

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    int _width = 0, _height = 0;
};

class Renderer {
public:
    /// The camera background used until something sets another: a dark blue-grey.
    static constexpr Color DefaultClearColor{0.16f, 0.19f, 0.25f, 1.0f};

    /// The one renderer of the program.
    static Renderer& Get();

    /// Sets the size of the output surface in pixels (the reference screen is scaled to it).
    RenderResult SetOutputSize(int width, int height);
    int outputWidth() const { return _output.width(); }
    int outputHeight() const { return _output.height(); }
    /// The surface holding the last drawn frame (owned by the renderer; nullptr before SetOutputSize).
    SDL_Surface* surface() const { return _output.surface(); }

    /// Registers the frame's drawing as an EnginePhase::Render system of the running engine. Engine::Init
    /// drops every system, so call it after each Init. Calling it twice keeps one registration.
    void AttachToEngine();
    /// Removes the Render system again (nothing when not attached).
    void DetachFromEngine();

    /// The camera background every frame starts from.
    void SetClearColor(Color color) { _clearColor = color; }
    Color clearColor() const { return _clearColor; }

    /// Queues a rectangle for this frame's picture; a non-finite rectangle is logged and dropped.
    void Submit(const DrawRect& rect);
    /// Draws the frame onto the output surface: the clear colour, then this frame's rectangles by order.
    /// The rectangles are kept as the last frame and the queue starts empty again.
    void RenderFrame();
    /// How many frames were drawn since the last Reset.
    int framesDrawn() const { return _framesDrawn; }

    /// Writes the output surface (the last drawn frame) as a PNG file.
    RenderResult SavePng(const std::string& path);
    /// Draws the last frame again at width x height and writes that as a PNG file.
    RenderResult SavePng(const std::string& path, int width, int height);

    /// Frees the surfaces, detaches from the engine, empties the queues and restores the clear colour.
    void Reset();

private:
    Renderer() = default;
    void Draw(const SoftwareTarget& target, const std::vector<DrawRect>& rects) const;
    RenderResult Write(SDL_Surface* surface, const std::string& path) const;

    SoftwareTarget _output;
    Color _clearColor = DefaultClearColor;
    std::vector<DrawRect> _queued, _lastFrame;
    int _systemId = 0;
    int _framesDrawn = 0;
};
