#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {

/// A colour channel in [0, 1] as a byte; out-of-range values clamp and NaN reads as 0.
Uint8 Channel(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return Uint8(std::lround(v * 255.0f));
}

bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

/// How many frames pass between two sweeps of the texture copies whose textures are gone.
constexpr int kSweepEvery = 120;

const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

/// Turns below this (degrees) count as none, so an unturned quad keeps SDL's exact rectangle copy.
constexpr double kMinAngle = 0.01;

/// Draws a quad whose corners (in output pixels) form a rectangle with SDL's rectangle calls: a fill for
/// a solid axis-aligned one, a (turned, flipped) copy for a textured one. False when the corners do not
/// form a rectangle or a solid one is turned (the caller draws triangles then).
template <class VertexT, class ToOutput>
bool DrawRectangle(SDL_Renderer* r, SDL_Texture* texture, const Texture* source, const VertexT* v,
                   ToOutput&& toOutput) {
    const Vector2 p0 = toOutput(v[0].position), p1 = toOutput(v[1].position), p2 = toOutput(v[2].position),
                  p3 = toOutput(v[3].position);
    const Vector2 e1 = p1 - p0, e2 = p3 - p0;  // along the texture's u and v
    const float w = e1.magnitude(), h = e2.magnitude();
    if (w < 1e-4f || h < 1e-4f) return true;  // nothing to cover
    const Vector2 far = p1 + e2 - p2;
    if (far.magnitude() > 0.01f * std::max(w, h) || std::fabs(Vector2::Dot(e1, e2)) > 1e-3f * w * h)
        return false;
    const Color c = v[0].color;
    double angle = std::atan2(double(e1.y), double(e1.x)) * 180.0 / 3.14159265358979323846;
    // A half turn is a flip both ways, which SDL copies exactly.
    const bool halfTurn = std::fabs(std::fabs(angle) - 180.0) <= kMinAngle;
    const bool turned = std::fabs(angle) > kMinAngle && !halfTurn;
    const Vector2 centre = (p0 + p2) * 0.5f;
    if (!texture) {
        if (turned) return false;
        const float x0 = std::min(p0.x, p2.x), y0 = std::min(p0.y, p2.y);
        SDL_FRect out{x0, y0, std::fabs(p2.x - p0.x), std::fabs(p2.y - p0.y)};
        SDL_SetRenderDrawColor(r, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        SDL_RenderFillRectF(r, &out);
        return true;
    }
    // The texture's part: uv corners 0 and 2 span it; a reversed span flips that way.
    const Vector2 uv0 = v[0].uv, uv2 = v[2].uv;
    int flip = SDL_FLIP_NONE;
    if (uv2.x < uv0.x) flip ^= SDL_FLIP_HORIZONTAL;
    if (uv2.y < uv0.y) flip ^= SDL_FLIP_VERTICAL;
    // Output rows run down: an unmirrored quad has its v edge turning counter-clockwise from its u edge.
    if (e1.x * e2.y - e1.y * e2.x > 0) flip ^= SDL_FLIP_VERTICAL;
    if (halfTurn) flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    const float tw = float(source->width()), th = float(source->height());
    const float u0 = std::clamp(std::min(uv0.x, uv2.x), 0.0f, 1.0f),
                u1 = std::clamp(std::max(uv0.x, uv2.x), 0.0f, 1.0f);
    const float v0 = std::clamp(std::min(uv0.y, uv2.y), 0.0f, 1.0f),
                v1 = std::clamp(std::max(uv0.y, uv2.y), 0.0f, 1.0f);
    SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround((1.0f - v1) * th)),
                 int(std::lround((u1 - u0) * tw)), int(std::lround((v1 - v0) * th))};
    src.w = std::max(src.w, 1);
    src.h = std::max(src.h, 1);
    src.x = std::min(src.x, source->width() - src.w);
    src.y = std::min(src.y, source->height() - src.h);
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
    SDL_RenderCopyExF(r, texture, &src, &dst, turned ? angle : 0.0, nullptr, SDL_RendererFlip(flip));
    return true;
}

}  // namespace

RenderResult SoftwareTarget::Create(int width, int height) {
    Destroy();
    if (width <= 0 || height <= 0)
        return RenderResult::Failure("an output of " + std::to_string(width) + "x" + std::to_string(height) +
                                     " pixels is empty");
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) return RenderResult::Failure(std::string("could not make the surface: ") + SDL_GetError());
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        std::string message = std::string("could not make the software renderer: ") + SDL_GetError();
        Destroy();
        return RenderResult::Failure(message);
    }
    _width = width;
    _height = height;
    return RenderResult::Success();
}

void SoftwareTarget::Destroy() {
    for (auto& [id, cached] : _textures)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
    _textures.clear();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    _renderer = nullptr;
    _surface = nullptr;
    _width = _height = 0;
}

SDL_Texture* SoftwareTarget::TextureFor(const Texture& texture) {
    if (!_renderer || !texture.surface()) return nullptr;
    Cached& cached = _textures[texture.id()];
    if (cached.texture && cached.version == texture.version()) return cached.texture;
    if (cached.failed && cached.version == texture.version()) return nullptr;
    if (cached.texture) {
        // The same texture with new pixels: its size never changes, so the copy is updated in place.
        if (SDL_UpdateTexture(cached.texture, nullptr, texture.surface()->pixels, texture.surface()->pitch) ==
            0) {
            cached.version = texture.version();
            return cached.texture;
        }
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    cached.source = texture.weak_from_this();
    cached.version = texture.version();
    cached.texture = SDL_CreateTextureFromSurface(_renderer, texture.surface());
    if (!cached.texture) {
        if (!cached.failed)
            Debug::LogError(std::string("Renderer: could not copy a texture for drawing: ") + SDL_GetError());
        cached.failed = true;
        return nullptr;
    }
    cached.failed = false;
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    return cached.texture;
}

void SoftwareTarget::DropUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Frame::Clear() {
    items.clear();
    vertices.clear();
    indices.clear();
}

Renderer& Renderer::Get() {
    static Renderer renderer;
    return renderer;
}

RenderResult Renderer::SetOutputSize(int width, int height) {
    if (_output.valid() && _output.width() == width && _output.height() == height)
        return RenderResult::Success();
    RenderResult result = _output.Create(width, height);
    if (!result) Debug::LogError("Renderer: " + result.error);
    return result;
}

void Renderer::AttachToEngine() {
    DetachFromEngine();
    _systemId = Engine::AddSystem(EnginePhase::Render, [this] { RenderFrame(); });
}

void Renderer::DetachFromEngine() {
    if (_systemId != 0) Engine::RemoveSystem(_systemId);
    _systemId = 0;
}

int Renderer::AddPass(std::function<void()> pass) {
    int id = _nextPass++;
    _passes.push_back({id, std::move(pass)});
    return id;
}

void Renderer::RemovePass(int id) {
    _passes.erase(std::remove_if(_passes.begin(), _passes.end(), [id](const Pass& p) { return p.id == id; }),
                  _passes.end());
}

bool Renderer::WarnOnce(int who, const std::string& text) {
    if (std::find(_warned.begin(), _warned.end(), who) != _warned.end()) return false;
    _warned.push_back(who);
    Debug::LogWarning(text);
    return true;
}

void Renderer::Queue(const Texture* texture, const SortKey& key, const Vertex* vertices, size_t vertexCount,
                     const int* indices, size_t indexCount, bool quad) {
    std::shared_ptr<const Texture> owned;
    if (texture) {
        owned = texture->weak_from_this().lock();
        if (!owned) {
            Debug::LogWarning("Renderer: a texture not owned by a TexturePtr was not drawn");
            return;
        }
    }
    if (_queued.vertices.size() + vertexCount > size_t(INT_MAX) ||
        _queued.indices.size() + indexCount > size_t(INT_MAX)) {
        Debug::LogWarning("Renderer: the frame holds too many vertices; an item was not drawn");
        return;
    }
    Item item;
    item.key = key;
    item.sequence = _sequence++;
    item.texture = std::move(owned);
    item.firstVertex = uint32_t(_queued.vertices.size());
    item.vertexCount = uint32_t(vertexCount);
    item.firstIndex = uint32_t(_queued.indices.size());
    item.indexCount = uint32_t(indexCount);
    item.quad = quad;
    _queued.vertices.insert(_queued.vertices.end(), vertices, vertices + vertexCount);
    _queued.indices.insert(_queued.indices.end(), indices, indices + indexCount);
    _queued.items.push_back(std::move(item));
}

void Renderer::Submit(const DrawRect& rect) {
    if (!Finite(rect.rect)) {
        Debug::LogWarning("Renderer: a rectangle with a non-finite position or size was not drawn");
        return;
    }
    const float x0 = std::min(rect.rect.x, rect.rect.x + rect.rect.width);
    const float x1 = std::max(rect.rect.x, rect.rect.x + rect.rect.width);
    const float y0 = std::min(rect.rect.y, rect.rect.y + rect.rect.height);
    const float y1 = std::max(rect.rect.y, rect.rect.y + rect.rect.height);
    SortKey key;
    key.order = rect.order;
    const Vertex v[4] = {{{x0, y0}, {0, 0}, rect.color},
                         {{x1, y0}, {1, 0}, rect.color},
                         {{x1, y1}, {1, 1}, rect.color},
                         {{x0, y1}, {0, 1}, rect.color}};
    Queue(nullptr, key, v, 4, kQuadIndices, 6, true);
}

void Renderer::Submit(const DrawQuad& quad) {
    const Vector2 uv[4] = {{quad.uv.x, quad.uv.y},
                           {quad.uv.x + quad.uv.width, quad.uv.y},
                           {quad.uv.x + quad.uv.width, quad.uv.y + quad.uv.height},
                           {quad.uv.x, quad.uv.y + quad.uv.height}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        if (!quad.corners[i].IsFinite() || !uv[i].IsFinite()) {
            Debug::LogWarning(
                "Renderer: a quad with a non-finite corner or texture coordinate was not drawn");
            return;
        }
        v[i] = {quad.corners[i], uv[i], quad.color};
    }
    Queue(quad.texture, quad.key, v, 4, kQuadIndices, 6, true);
}

void Renderer::Submit(const DrawMesh& mesh) {
    const size_t n = mesh.vertices.size();
    if (n < 3) {
        if (n > 0) Debug::LogWarning("Renderer: a mesh of fewer than three vertices was not drawn");
        return;
    }
    if (!mesh.uvs.empty() && mesh.uvs.size() != n) {
        Debug::LogWarning(
            "Renderer: a mesh whose texture coordinates do not match its vertices was not drawn");
        return;
    }
    if (mesh.indices.size() % 3 != 0) {
        Debug::LogWarning("Renderer: a mesh whose index count is not a multiple of three was not drawn");
        return;
    }
    for (int i : mesh.indices)
        if (i < 0 || size_t(i) >= n) {
            Debug::LogWarning("Renderer: a mesh with an index out of range was not drawn");
            return;
        }
    std::vector<Vertex> v(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 uv = mesh.uvs.empty() ? Vector2{} : mesh.uvs[i];
        if (!mesh.vertices[i].IsFinite() || !uv.IsFinite()) {
            Debug::LogWarning(
                "Renderer: a mesh with a non-finite vertex or texture coordinate was not drawn");
            return;
        }
        v[i] = {mesh.vertices[i], uv, mesh.color};
    }
    if (!mesh.indices.empty()) {
        Queue(mesh.texture, mesh.key, v.data(), n, mesh.indices.data(), mesh.indices.size(), false);
        return;
    }
    std::vector<int> fan;
    fan.reserve((n - 2) * 3);
    for (size_t i = 1; i + 1 < n; ++i) {
        fan.push_back(0);
        fan.push_back(int(i));
        fan.push_back(int(i + 1));
    }
    Queue(mesh.texture, mesh.key, v.data(), n, fan.data(), fan.size(), false);
}

void Renderer::RenderFrame() {
    if (Camera* camera = Camera::main()) {
        _clearColor = camera->backgroundColor();
        RendererComponent::SubmitAll(*camera);
    }
    std::vector<std::function<void()>> passes;
    for (const Pass& p : _passes)
        passes.push_back(p.run);
    for (auto& pass : passes)
        SafeCall(pass);

    _queued.clear = _clearColor;
    _queued.screenWidth = Screen::width();
    _queued.screenHeight = Screen::height();
    std::sort(_queued.items.begin(), _queued.items.end(), [](const Item& a, const Item& b) {
        if (a.key < b.key) return true;
        if (b.key < a.key) return false;
        return a.sequence < b.sequence;
    });
    std::swap(_lastFrame, _queued);
    _queued.Clear();
    _sequence = 0;
    if (_output.valid()) {
        Draw(_output, _lastFrame);
        if ((_framesDrawn + 1) % kSweepEvery == 0) _output.DropUnusedTextures();
    }
    ++_framesDrawn;
}

void Renderer::Draw(SoftwareTarget& target, const Frame& frame) const {
    SDL_Renderer* r = target.renderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, Channel(frame.clear.r), Channel(frame.clear.g), Channel(frame.clear.b),
                           Channel(frame.clear.a));
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Screen pixels are y up from the bottom left; the surface's rows run top down.
    const float sw = float(std::max(frame.screenWidth, 1)), sh = float(std::max(frame.screenHeight, 1));
    const float sx = float(target.width()) / sw, sy = float(target.height()) / sh;
    auto toOutput = [&](Vector2 p) { return Vector2{p.x * sx, (sh - p.y) * sy}; };

    std::vector<SDL_Vertex> vertices;
    for (const Item& item : frame.items) {
        SDL_Texture* texture = nullptr;
        if (item.texture) {
            texture = target.TextureFor(*item.texture);
            if (!texture) continue;  // logged by TextureFor
        }
        const Vertex* v = &frame.vertices[item.firstVertex];
        if (item.quad && DrawRectangle(r, texture, item.texture.get(), v, toOutput)) continue;
        // Anything else goes through SDL's triangles (the software triangles sample textures less exactly
        // than its rectangle copies, so rectangles never come here).
        vertices.clear();
        for (uint32_t i = 0; i < item.vertexCount; ++i) {
            SDL_Vertex out;
            Vector2 p = toOutput(v[i].position);
            out.position = {p.x, p.y};
            out.color = {Channel(v[i].color.r), Channel(v[i].color.g), Channel(v[i].color.b),
                         Channel(v[i].color.a)};
            out.tex_coord = {v[i].uv.x, 1.0f - v[i].uv.y};
            vertices.push_back(out);
        }
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(r, texture, vertices.data(), int(vertices.size()), &frame.indices[item.firstIndex],
                           int(item.indexCount));
    }
    SDL_RenderFlush(r);
}

RenderResult Renderer::Write(SDL_Surface* surface, const std::string& path) const {
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        RenderResult failed =
            RenderResult::Failure("could not write the PNG '" + path + "': " + std::string(SDL_GetError()));
        Debug::LogError("Renderer: " + failed.error);
        return failed;
    }
    Debug::Log("Renderer: wrote '" + path + "' (" + std::to_string(surface->w) + "x" +
               std::to_string(surface->h) + ")");
    return RenderResult::Success();
}

RenderResult Renderer::SavePng(const std::string& path) {
    if (!_output.valid()) {
        RenderResult failed =
            RenderResult::Failure("could not write the PNG '" + path + "': no output surface");
        Debug::LogError("Renderer: " + failed.error);
        return failed;
    }
    if (_framesDrawn == 0) {  // nothing drawn yet: the clear colour
        _lastFrame.clear = _clearColor;
        Draw(_output, _lastFrame);
    }
    return Write(_output.surface(), path);
}

RenderResult Renderer::SavePng(const std::string& path, int width, int height) {
    if (_output.valid() && _output.width() == width && _output.height() == height) return SavePng(path);
    SoftwareTarget capture;
    RenderResult made = capture.Create(width, height);
    if (!made) {
        RenderResult failed = RenderResult::Failure("could not write the PNG '" + path + "': " + made.error);
        Debug::LogError("Renderer: " + failed.error);
        return failed;
    }
    if (_framesDrawn == 0) _lastFrame.clear = _clearColor;
    Draw(capture, _lastFrame);
    return Write(capture.surface(), path);
}

void Renderer::Reset() {
    DetachFromEngine();
    _output.Destroy();
    _queued.Clear();
    _lastFrame.Clear();
    _queued.clear = _lastFrame.clear = DefaultClearColor;
    _clearColor = DefaultClearColor;
    _sequence = 0;
    _warned.clear();
    _framesDrawn = 0;
}
