// The renderer: draws the screen (the 1080x1920 reference unless a test set another Screen size; y up,
// origin bottom left) scaled to an offscreen software surface, which the window shows and the PNG capture
// writes. Headless runs need no display. Each frame's items are sorted by SortKey, then submission order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Screen.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Texture.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

/// The outcome of a renderer call that can fail: ok, or the error message (already logged).
struct RenderResult {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
    static RenderResult Success() { return {}; }
    static RenderResult Failure(std::string message) { return {false, std::move(message)}; }
};

/// One filled axis-aligned rectangle in screen pixels (origin bottom left); lower `order` draws first
/// (in the "Default" layer of the world band).
struct DrawRect {
    Rect rect;
    Color color = Color::white();
    int order = 0;
};

/// One textured (or solid) quadrilateral in screen pixels, y up.
struct DrawQuad {
    /// The picture (nullptr = solid colour). It must be owned by a TexturePtr; the frame keeps it alive.
    const Texture* texture = nullptr;
    /// Bottom-left, bottom-right, top-right, top-left, in screen pixels.
    Vector2 corners[4];
    /// The part of the texture, in texture coordinates (0..1, v up from the bottom row; a reversed span
    /// mirrors the picture; values outside 0..1 clamp, there is no tiling).
    Rect uv{0, 0, 1, 1};
    /// Multiplies the texture's colour and alpha (the solid colour without a texture).
    Color color = Color::white();
    SortKey key;
};

/// Triangles in screen pixels sharing one texture and colour (radial fills, sliced sprites).
struct DrawMesh {
    const Texture* texture = nullptr;
    std::vector<Vector2> vertices;
    /// One texture coordinate per vertex (0..1, v up); empty = (0, 0) everywhere.
    std::vector<Vector2> uvs;
    /// Three vertex indices per triangle; empty = a fan around vertex 0 (0,1,2, 0,2,3, ...).
    std::vector<int> indices;
    Color color = Color::white();
    SortKey key;
};

/// An offscreen ARGB surface the renderer's rasterizer draws into. Needs no SDL video. It keeps what it
/// learnt of each texture it drew (whether it is opaque), refreshed when the texture's pixels change.
class SoftwareTarget {
public:
    SoftwareTarget() = default;
    ~SoftwareTarget() { Destroy(); }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    /// Makes a fresh width x height target (replacing any earlier one); a failure carries SDL's message.
    RenderResult Create(int width, int height);
    /// Frees the surface, its renderer and its texture copies.
    void Destroy();
    bool valid() const { return _surface != nullptr; }
    /// The pixels (owned by the target; nullptr when not created).
    SDL_Surface* surface() const { return _surface; }
    int width() const { return _width; }
    int height() const { return _height; }
    /// What the target knows of a texture it draws: whether it is fully opaque (learnt on first use and
    /// again after each change of its pixels). nullptr for a texture without RGBA pixels (logged once).
    struct Cached {
        std::weak_ptr<const Texture> source;
        unsigned version = 0;
        bool known = false;
        bool opaque = false;
        bool failed = false;
    };
    const Cached* Describe(const Texture& texture);
    /// What the target's pixels hold, so that the next frame is drawn again only where it differs: the
    /// items of the last frame drawn into it, each with what it draws (a signature) and the output pixels
    /// it may touch (inclusive; x0 > x1 when none). `valid` is false until a frame was drawn whole.
    struct DrawnItem {
        uint64_t signature = 0;
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    };
    struct History {
        bool valid = false;
        int screenWidth = 0, screenHeight = 0;
        std::vector<DrawnItem> items;
    };
    History history;
    /// A picture of the first items of a frame alone, over the whole output, kept while those items stay
    /// the same (the background and the box, say), so that a part drawn again starts from it instead of
    /// drawing those items once more. It holds the signatures of its items.
    struct Kept {
        std::vector<uint64_t> held;
        std::vector<uint32_t> pixels;
    };
    Kept base;
    /// The kept picture taken further: `base` with the items after it that stood still too (all that lies
    /// under a shade fading in over a held game, say), taken when a frame is drawn whole anyway. It falls
    /// back to `base` when one of its items changes.
    Kept upper;
    /// Forgets the textures that no longer exist.
    void DropUnusedTextures();
    /// How many textures the target knows.
    size_t cachedTextureCount() const { return _textures.size(); }

private:
    SDL_Surface* _surface = nullptr;
    int _width = 0, _height = 0;
    std::unordered_map<uint64_t, Cached> _textures;
};

/// A window's SDL renderer the frames are drawn through (SDL_RenderGeometry, with a tint per vertex), and
/// its copies of the textures: each uploaded on first use and again after a change of its pixels, in one
/// copy sampled at the nearest texel and, for pictures drawn enlarged, one filtered.
class AcceleratedTarget {
public:
    AcceleratedTarget() = default;
    ~AcceleratedTarget() { Detach(); }
    AcceleratedTarget(const AcceleratedTarget&) = delete;
    AcceleratedTarget& operator=(const AcceleratedTarget&) = delete;

    /// Draws through `sdl` (not owned) from now on, dropping the copies made for an earlier one.
    void Attach(SDL_Renderer* sdl);
    /// Frees the texture copies; draws through nothing.
    void Detach();
    SDL_Renderer* sdl() const { return _sdl; }
    /// The SDL texture of `texture`, filtered or not; nullptr (logged once per texture) when SDL cannot
    /// make it or the texture has no RGBA pixels.
    SDL_Texture* TextureFor(const Texture& texture, bool filtered);
    /// Frees the copies of the textures that no longer exist.
    void DropUnusedTextures();
    size_t cachedTextureCount() const { return _textures.size(); }
    /// Logs an SDL failure once per kind of failure.
    void FailOnce(const std::string& what);

private:
    struct Copy {
        std::weak_ptr<const Texture> source;
        unsigned version[2] = {0, 0};
        SDL_Texture* sdl[2] = {nullptr, nullptr};  // nearest, filtered
        bool failed = false;
    };
    SDL_Renderer* _sdl = nullptr;
    std::unordered_map<uint64_t, Copy> _textures;
    std::vector<std::string> _failures;
};

class Renderer {
public:
    /// The camera background used until something sets another: a dark blue-grey.
    static constexpr Color DefaultClearColor{0.16f, 0.19f, 0.25f, 1.0f};

    /// The one renderer of the program.
    static Renderer& Get();

    /// Sets the size of the output surface in pixels (the screen is scaled to it).
    RenderResult SetOutputSize(int width, int height);
    int outputWidth() const { return _output.width(); }
    int outputHeight() const { return _output.height(); }
    /// The surface holding the last drawn frame (owned by the renderer; nullptr before SetOutputSize). While
    /// the frames are drawn through a window's renderer it is drawn only for a capture.
    SDL_Surface* surface() const { return _output.surface(); }

    /// Draws every frame through `sdl` (a window's accelerated renderer) instead of the software
    /// rasterizer, which stays for the PNG capture; nullptr goes back to the rasterizer. The textures are
    /// uploaded once each (again after their pixels change) and freed by the next call or by Reset, which
    /// must come before `sdl` is destroyed.
    void DrawThrough(SDL_Renderer* sdl);
    /// The SDL renderer the frames are drawn through (nullptr: the software rasterizer).
    SDL_Renderer* drawingThrough() const { return _accelerated.sdl(); }

    /// Registers the frame's drawing as an EnginePhase::Render system of the running engine. Engine::Init
    /// drops every system, so call it after each Init. Calling it twice keeps one registration.
    void AttachToEngine();
    /// Removes the Render system again (nothing when not attached).
    void DetachFromEngine();

    /// The background every frame starts from when there is no main camera (with one, its background).
    void SetClearColor(Color color) { _clearColor = color; }
    Color clearColor() const { return _clearColor; }

    /// Adds a pass that submits its items at the start of every RenderFrame (after the sprite renderers),
    /// in the order added; returns an id for RemovePass. Passes stay registered through Reset.
    int AddPass(std::function<void()> pass);
    /// Removes a pass (an unknown id does nothing).
    void RemovePass(int id);

    /// Queues a rectangle for this frame; a non-finite rectangle is logged and dropped.
    void Submit(const DrawRect& rect);
    /// Queues a quad for this frame; non-finite corners, uv or colour are logged and dropped.
    void Submit(const DrawQuad& quad);
    /// Queues triangles for this frame; bad indices, a uv count that does not match or non-finite
    /// values are logged and dropped.
    void Submit(const DrawMesh& mesh);
    /// Draws the frame onto the output surface: the clear colour (the main camera's background), the
    /// sprite renderers and passes, then every queued item in draw order. The items are kept as the last
    /// frame (for the capture) and the queue starts empty again.
    void RenderFrame();
    /// How many frames were drawn since the last Reset.
    int framesDrawn() const { return _framesDrawn; }
    /// How many items the last frame drew.
    size_t lastFrameItemCount() const { return _lastFrame.items.size(); }

    /// Writes the output surface (the last drawn frame) as a PNG file.
    RenderResult SavePng(const std::string& path);
    /// Draws the last frame again at width x height and writes that as a PNG file.
    RenderResult SavePng(const std::string& path, int width, int height);

    /// Frees the surfaces, detaches from the engine, empties the queues and restores the clear colour.
    void Reset();

    /// Logs a warning once per `who` (a component's instance id), not every frame; true when it logged.
    bool WarnOnce(int who, const std::string& text);

private:
    struct Item {
        SortKey key;
        uint64_t sequence = 0;
        std::shared_ptr<const Texture> texture;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool quad = false;  // four corners in DrawQuad's order
    };
    struct Vertex {
        Vector2 position;  // screen pixels, y up
        Vector2 uv;        // 0..1, v up
        Color color;
    };
    struct Frame {
        std::vector<Item> items;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        Color clear = DefaultClearColor;
        int screenWidth = Screen::ReferenceWidth, screenHeight = Screen::ReferenceHeight;
        void Clear();
    };
    struct Pass {
        int id;
        std::function<void()> run;
    };

    Renderer() = default;
    /// A hash of what an item draws (picture, its version, vertices, indices), mixed with `seed`.
    static uint64_t Signature(const Frame& frame, const Item& item, uint64_t seed);
    /// Whether an item is an untinted, upright, opaque picture covering the whole output.
    template <class ToCorner>
    bool CoversOutputOpaquely(SoftwareTarget& target, const Frame& frame, const Item& item,
                              ToCorner&& corner) const;
    void Queue(const Texture* texture, const SortKey& key, const Vertex* vertices, size_t vertexCount,
               const int* indices, size_t indexCount, bool quad);
    void Draw(SoftwareTarget& target, const Frame& frame) const;
    void Draw(AcceleratedTarget& target, const Frame& frame) const;
    RenderResult Write(SDL_Surface* surface, const std::string& path) const;

    SoftwareTarget _output;
    AcceleratedTarget _accelerated;
    bool _outputStale = false;  // the output surface does not hold the last frame
    Color _clearColor = DefaultClearColor;
    Frame _queued, _lastFrame;
    uint64_t _sequence = 0;
    std::vector<Pass> _passes;
    int _nextPass = 1;
    std::vector<int> _warned;
    int _systemId = 0;
    int _framesDrawn = 0;
};
