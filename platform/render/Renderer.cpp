#include "platform/render/Renderer.h"

#include "platform/render/Rasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <climits>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {

/// A colour channel in [0, 1] as a byte; out-of-range values clamp and NaN reads as 0.
bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

/// How many frames pass between two sweeps of the texture copies whose textures are gone.
constexpr int kSweepEvery = 120;
/// The same for the copies uploaded to a window's renderer.
constexpr int kSweepAcceleratedEvery = 10;

/// A colour channel in [0, 1] as a byte, rounded as the rasterizer rounds it.
Uint8 ColourByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return Uint8(v * 255.0f + 0.5f);
}

const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

RenderResult SoftwareTarget::Create(int width, int height) {
    Destroy();
    if (width <= 0 || height <= 0)
        return RenderResult::Failure("an output of " + std::to_string(width) + "x" + std::to_string(height) +
                                     " pixels is empty");
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) return RenderResult::Failure(std::string("could not make the surface: ") + SDL_GetError());
    _width = width;
    _height = height;
    return RenderResult::Success();
}

void SoftwareTarget::Destroy() {
    _textures.clear();
    history = History{};
    base = Kept{};
    upper = Kept{};
    if (_surface) SDL_FreeSurface(_surface);
    _surface = nullptr;
    _width = _height = 0;
}

const SoftwareTarget::Cached* SoftwareTarget::Describe(const Texture& texture) {
    const SDL_Surface* pixels = texture.surface();
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(pixels)) {
        Cached& cached = _textures[texture.id()];
        if (!cached.failed) Debug::LogError("Renderer: a texture without RGBA pixels cannot be drawn");
        cached.failed = true;
        return nullptr;
    }
    Cached& cached = _textures[texture.id()];
    if (cached.known && cached.version == texture.version()) return &cached;
    cached.source = texture.weak_from_this();
    cached.version = texture.version();
    cached.known = true;
    cached.failed = false;
    // Fully opaque pictures are copied instead of blended.
    cached.opaque = true;
    const auto* rows = static_cast<const uint8_t*>(pixels->pixels);
    for (int y = 0; y < pixels->h && cached.opaque; ++y) {
        const uint8_t* p = rows + size_t(y) * size_t(pixels->pitch);
        for (int x = 0; x < pixels->w; ++x)
            if (p[size_t(x) * 4 + 3] != 255) {
                cached.opaque = false;
                break;
            }
    }
    return &cached;
}

void SoftwareTarget::DropUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.source.expired()) {
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void AcceleratedTarget::Attach(SDL_Renderer* sdl) {
    Detach();
    _sdl = sdl;
}

void AcceleratedTarget::Detach() {
    for (auto& entry : _textures)
        for (SDL_Texture* t : entry.second.sdl)
            if (t) SDL_DestroyTexture(t);
    _textures.clear();
    _failures.clear();
    _sdl = nullptr;
}

void AcceleratedTarget::FailOnce(const std::string& what) {
    if (std::find(_failures.begin(), _failures.end(), what) != _failures.end()) return;
    _failures.push_back(what);
    Debug::LogError("Renderer: " + what + ": " + std::string(SDL_GetError()));
}

namespace {

/// The pixels of an RGBA32 picture with every fully transparent texel given the mean colour of its
/// visible neighbours (its alpha stays 0), so that a filtered sample at a rim does not darken towards
/// the black of the empty texels.
std::vector<uint8_t> WithColouredRim(const SDL_Surface* rgba) {
    const int w = rgba->w, h = rgba->h;
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    auto at = [&](int x, int y) { return src + size_t(y) * size_t(rgba->pitch) + size_t(x) * 4; };
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[size_t(y) * size_t(w) * 4], at(0, y), size_t(w) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (at(x, y)[3] != 0) continue;
            unsigned sum[3] = {0, 0, 0}, count = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || at(nx, ny)[3] == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += at(nx, ny)[c];
                    ++count;
                }
            if (count == 0) continue;
            uint8_t* p = &out[(size_t(y) * size_t(w) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) p[c] = uint8_t(sum[c] / count);
        }
    return out;
}

}  // namespace

SDL_Texture* AcceleratedTarget::TextureFor(const Texture& texture, bool filtered) {
    if (!_sdl) return nullptr;
    Copy& copy = _textures[texture.id()];
    const int which = filtered ? 1 : 0;
    if (copy.sdl[which] && copy.version[which] == texture.version()) return copy.sdl[which];
    const SDL_Surface* pixels = texture.surface();
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(pixels)) {
        if (!copy.failed) Debug::LogError("Renderer: a texture without RGBA pixels cannot be drawn");
        copy.failed = true;
        return nullptr;
    }
    copy.source = texture.weak_from_this();
    SDL_Texture*& made = copy.sdl[which];
    if (!made) {
        made = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
        if (!made) {
            FailOnce("could not make a texture of " + std::to_string(pixels->w) + "x" + std::to_string(pixels->h));
            return nullptr;
        }
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    int updated = 0;
    if (filtered) {
        const std::vector<uint8_t> rim = WithColouredRim(pixels);
        updated = SDL_UpdateTexture(made, nullptr, rim.data(), pixels->w * 4);
    } else {
        updated = SDL_UpdateTexture(made, nullptr, pixels->pixels, pixels->pitch);
    }
    if (updated != 0) FailOnce("could not upload a texture");
    copy.version[which] = texture.version();
    return made;
}

void AcceleratedTarget::DropUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.source.expired()) {
            for (SDL_Texture* t : it->second.sdl)
                if (t) SDL_DestroyTexture(t);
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
    if (_accelerated.sdl()) {
        Draw(_accelerated, _lastFrame);
        _outputStale = true;
        // Texture copies live in the window's memory: the copies of pictures gone go soon.
        if ((_framesDrawn + 1) % kSweepAcceleratedEvery == 0) _accelerated.DropUnusedTextures();
    } else if (_output.valid()) {
        Draw(_output, _lastFrame);
        _outputStale = false;
        if ((_framesDrawn + 1) % kSweepEvery == 0) _output.DropUnusedTextures();
    }
    ++_framesDrawn;
}

uint64_t Renderer::Signature(const Frame& frame, const Item& item, uint64_t seed) {
    // FNV-1a over what the item draws: its picture (and that picture's version), vertices and indices.
    uint64_t h = 1469598103934665603ull ^ seed;
    auto mix = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    const uint64_t id = item.texture ? item.texture->id() : 0;
    const unsigned version = item.texture ? item.texture->version() : 0;
    mix(&id, sizeof id);
    mix(&version, sizeof version);
    mix(&frame.vertices[item.firstVertex], sizeof(Vertex) * item.vertexCount);
    if (item.indexCount) mix(&frame.indices[item.firstIndex], sizeof(int) * item.indexCount);
    return h;
}

namespace {

/// Whether a quad's four corners (in DrawQuad's order, turned to output pixels by `corner`) make an
/// upright rectangle reaching past every edge of a `width` x `height` output.
template <class Vertex, class ToCorner>
bool UprightOverWholeOutput(const Vertex* v, ToCorner& corner, int width, int height) {
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        const raster::Corner c = corner(v[i]);
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    const raster::Corner c0 = corner(v[0]), c1 = corner(v[1]), c2 = corner(v[2]);
    const bool upright = (c0.x == c1.x || c0.y == c1.y) && (c1.x == c2.x || c1.y == c2.y);
    return upright && x0 <= 0 && y0 <= 0 && x1 >= float(width) && y1 >= float(height);
}

}  // namespace

template <class ToCorner>
bool Renderer::CoversOutputOpaquely(SoftwareTarget& target, const Frame& frame, const Item& item,
                                    ToCorner&& corner) const {
    if (!item.quad || !item.texture) return false;
    const Vertex* v = &frame.vertices[item.firstVertex];
    for (int i = 0; i < 4; ++i)
        if (v[i].color != Color(1, 1, 1, 1)) return false;
    if (!UprightOverWholeOutput(v, corner, target.width(), target.height())) return false;
    // Its texture part must lie inside the picture (no clamped edge texels stretched over the output).
    for (int i = 0; i < 4; ++i)
        if (v[i].uv.x < 0 || v[i].uv.x > 1 || v[i].uv.y < 0 || v[i].uv.y > 1) return false;
    const SoftwareTarget::Cached* known = target.Describe(*item.texture);
    return known && known->opaque;
}

void Renderer::Draw(SoftwareTarget& target, const Frame& frame) const {
    // The frame is rasterized straight into the target's pixels: SDL's software renderer pays a fixed
    // cost on every copy that a frame of a hundred small sprites cannot afford.
    raster::Canvas canvas(target.surface());
    // Screen pixels are y up from the bottom left; the surface's rows run top down.
    const float sw = float(std::max(frame.screenWidth, 1)), sh = float(std::max(frame.screenHeight, 1));
    const float sx = float(target.width()) / sw, sy = float(target.height()) / sh;
    auto corner = [&](const Vertex& v) {
        raster::Corner c;
        c.x = v.position.x * sx;
        c.y = (sh - v.position.y) * sy;
        c.u = v.uv.x;
        c.v = v.uv.y;
        c.color = v.color;
        return c;
    };
    // Whatever lies under an opaque picture covering the whole output is never seen: drawing starts at
    // the last such picture (the game's background, say) instead of the clear colour.
    size_t first = 0;
    for (size_t i = frame.items.size(); i-- > 0;)
        if (CoversOutputOpaquely(target, frame, frame.items[i], corner)) {
            first = i;
            break;
        }
    // What each item draws and the pixels it may touch; the clear colour counts as a first item over the
    // whole output when nothing covers it.
    using Drawn = SoftwareTarget::DrawnItem;
    const int width = target.width(), height = target.height();
    const size_t lead = first == 0 ? 1 : 0;
    std::vector<Drawn> drawn;
    drawn.reserve(frame.items.size() - first + lead);
    if (lead) {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        const uint32_t bytes = (uint32_t(ColourByte(frame.clear.a)) << 24) | (uint32_t(ColourByte(frame.clear.r)) << 16) |
                               (uint32_t(ColourByte(frame.clear.g)) << 8) | uint32_t(ColourByte(frame.clear.b));
        h = (h ^ bytes) * 1099511628211ull;
        drawn.push_back({h, 0, 0, width - 1, height - 1});
    }
    auto toInt = [](float f) { return int(std::clamp(f, -1e6f, 1e6f)); };
    for (size_t i = first; i < frame.items.size(); ++i) {
        const Item& item = frame.items[i];
        Drawn d;
        d.signature = Signature(frame, item, 0);
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
        bool finite = true;
        for (uint32_t k = 0; k < item.vertexCount; ++k) {
            const raster::Corner c = corner(frame.vertices[item.firstVertex + k]);
            finite = finite && std::isfinite(c.x) && std::isfinite(c.y);
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        if (finite && item.vertexCount > 0) {
            d.x0 = std::max(0, toInt(std::floor(x0)) - 1);
            d.x1 = std::min(width - 1, toInt(std::ceil(x1)) + 1);
            d.y0 = std::max(0, toInt(std::floor(y0)) - 1);
            d.y1 = std::min(height - 1, toInt(std::ceil(y1)) + 1);
            if (d.x0 > d.x1 || d.y0 > d.y1) d.x0 = 0, d.x1 = -1, d.y0 = 0, d.y1 = -1;
        }
        drawn.push_back(d);
    }

    // The damaged part: where an item appeared, vanished, changed or moved in the order since the frame the
    // target holds. Elsewhere the same items draw the same pixels in the same order.
    SoftwareTarget::History& history = target.history;
    raster::DirtyRows damage;
    damage.Reset(height);
    auto mark = [&](const Drawn& d) {
        for (int y = d.y0; y <= d.y1; ++y) damage.Mark(y, d.x0, d.x1);
    };
    const bool known = history.valid && history.screenWidth == frame.screenWidth &&
                       history.screenHeight == frame.screenHeight;
    size_t same = 0;  // leading items as in the last frame
    // Whether the last frame's items all lead this one: the target's pixels then show those items alone.
    bool lastLeads = false;
    if (known) {
        const std::vector<Drawn>& before = history.items;
        while (same < drawn.size() && same < before.size() && drawn[same].signature == before[same].signature) ++same;
        lastLeads = same == before.size();
        std::vector<std::pair<uint64_t, size_t>> order;
        order.reserve(before.size());
        for (size_t k = 0; k < before.size(); ++k) order.emplace_back(before[k].signature, k);
        std::sort(order.begin(), order.end());
        std::vector<bool> used(before.size(), false);
        size_t lastKept = 0;
        bool anyKept = false;
        for (const Drawn& d : drawn) {
            auto it = std::lower_bound(order.begin(), order.end(), std::make_pair(d.signature, size_t(0)));
            while (it != order.end() && it->first == d.signature && used[it->second]) ++it;
            if (it != order.end() && it->first == d.signature) {
                used[it->second] = true;
                if (!anyKept || it->second > lastKept) {
                    lastKept = it->second;
                    anyKept = true;
                    continue;
                }
            }
            mark(d);
        }
        for (size_t k = 0; k < before.size(); ++k)
            if (!used[k]) mark(before[k]);
    }
    const int64_t damaged = damage.count();
    const bool full = !known || damaged * 10 > int64_t(width) * int64_t(height) * 7;
    history.items = drawn;
    history.screenWidth = frame.screenWidth;
    history.screenHeight = frame.screenHeight;
    history.valid = true;
    if (!full && damaged == 0) return;  // nothing changed

    // Draws entry j of `drawn` (the clear colour or an item) onto a canvas.
    auto drawEntry = [&](raster::Canvas& onto, size_t j) {
        if (j < lead) {
            onto.Clear(frame.clear);
            return;
        }
        const Item& item = frame.items[first + j - lead];
        raster::Picture picture;
        if (item.texture) {
            // The target keeps what it learnt of every texture it draws (refreshed when its pixels change).
            const SoftwareTarget::Cached* texture = target.Describe(*item.texture);
            if (!texture) return;  // logged by Describe
            picture = raster::PictureOf(item.texture->surface());
            picture.opaque = texture->opaque;
        }
        const Vertex* v = &frame.vertices[item.firstVertex];
        if (item.quad) {
            const raster::Corner corners[4] = {corner(v[0]), corner(v[1]), corner(v[2]), corner(v[3])};
            onto.Quad(picture, corners);
            return;
        }
        const int* indices = &frame.indices[item.firstIndex];
        for (uint32_t i = 0; i + 2 < item.indexCount; i += 3)
            onto.Triangle(picture, corner(v[indices[i]]), corner(v[indices[i + 1]]), corner(v[indices[i + 2]]));
    };

    // A picture of the first items that stay the same (the background and the box under what moves),
    // taken once over the whole output, so that a damaged part starts from it.
    uint32_t* pixels = static_cast<uint32_t*>(target.surface()->pixels);
    const int stride = target.surface()->pitch / 4;
    const size_t pixelCount = size_t(stride) * size_t(height);
    SoftwareTarget::Kept& base = target.base;
    auto fits = [&](const SoftwareTarget::Kept& level) {
        return !level.held.empty() && level.held.size() <= drawn.size() && level.pixels.size() == pixelCount &&
               std::equal(level.held.begin(), level.held.end(), drawn.begin(),
                          [](uint64_t h, const Drawn& d) { return h == d.signature; });
    };
    SoftwareTarget::Kept& upper = target.upper;
    if (!fits(base)) {
        base.held.clear();
        if (same > 0) {
            base.pixels.assign(pixelCount, 0);
            // The fuller picture's memory is taken (and touched) now, with the base's: taken first when a
            // popup opens, its pages would cost that frame more than drawing it.
            if (upper.pixels.size() != pixelCount) upper.pixels.assign(pixelCount, 0);
            raster::Canvas onto(base.pixels.data(), width, height, stride);
            for (size_t j = 0; j < same; ++j) {
                drawEntry(onto, j);
                base.held.push_back(drawn[j].signature);
            }
        }
    }
    // The picture the damaged part starts from: the fuller kept one while it still holds, else the base.
    const SoftwareTarget::Kept* from = fits(upper) ? &upper : fits(base) ? &base : nullptr;
    bool showsFrom = false;  // the target's pixels already are the kept picture's
    if (full && from && same > from->held.size()) {
        // The whole output is drawn again while more leading items stand still than the kept picture
        // holds: they are drawn into the fuller picture instead, once, and the next frames start above them.
        if (lastLeads) {
            // The target shows exactly those items (the last frame): that picture is the one to keep.
            upper.pixels.assign(pixels, pixels + pixelCount);
            upper.held.clear();
            for (size_t j = 0; j < same; ++j)
                upper.held.push_back(drawn[j].signature);
            showsFrom = true;
        } else {
            if (from != &upper) {
                upper.held = from->held;
                upper.pixels = from->pixels;
            }
            raster::Canvas onto(upper.pixels.data(), width, height, stride);
            for (size_t j = upper.held.size(); j < same; ++j) {
                drawEntry(onto, j);
                upper.held.push_back(drawn[j].signature);
            }
        }
        from = &upper;
    } else if (from != &upper) {
        upper.held.clear();  // its items changed (the memory stays for the next still spell)
    }
    const size_t start = from ? from->held.size() : 0;
    // A solid shade over the whole output right above the kept picture (a popup's dimming) is blended from
    // the kept picture's pixels as they are copied, in one pass, instead of copied and then drawn over.
    Color shade;
    bool shadeFirst = false;
    if (start > 0 && start >= lead && start < drawn.size()) {
        const Item& item = frame.items[first + start - lead];
        const Vertex* v = &frame.vertices[item.firstVertex];
        if (item.quad && !item.texture && v[1].color == v[0].color && v[2].color == v[0].color &&
            v[3].color == v[0].color) {
            shadeFirst = UprightOverWholeOutput(v, corner, width, height);
            shade = v[0].color;
        }
    }
    // The output is drawn in bands of rows, each band's pixels copied from the kept picture and drawn over
    // while they are still in the cache.
    constexpr int kBand = 16;
    for (int b0 = 0; b0 < height; b0 += kBand) {
        const int b1 = std::min(height - 1, b0 + kBand - 1);
        if (!full && !damage.Meets(b0, b1, 0, width - 1)) continue;
        if (start > 0 && (!showsFrom || shadeFirst)) {
            const uint32_t* kept = showsFrom ? pixels : from->pixels.data();
            for (int y = b0; y <= b1; ++y) {
                const int x0 = full ? 0 : damage.first(y), x1 = full ? width - 1 : damage.last(y);
                if (x0 > x1) continue;
                const size_t at = size_t(y) * size_t(stride) + size_t(x0);
                if (shadeFirst)
                    raster::ShadeRun(pixels + at, kept + at, x1 - x0 + 1, shade);
                else
                    std::memcpy(pixels + at, kept + at, size_t(x1 - x0 + 1) * 4);
            }
        }
        canvas.Clip(full ? nullptr : &damage, b0, b1);
        for (size_t j = start + (shadeFirst ? 1 : 0); j < drawn.size(); ++j) {
            const Drawn& d = drawn[j];
            if (d.x0 > d.x1 || d.y1 < b0 || d.y0 > b1) continue;
            if (!full && !damage.Meets(std::max(d.y0, b0), std::min(d.y1, b1), d.x0, d.x1)) continue;
            drawEntry(canvas, j);
        }
    }
}

void Renderer::DrawThrough(SDL_Renderer* sdl) {
    if (sdl == _accelerated.sdl()) return;
    if (sdl)
        _accelerated.Attach(sdl);
    else
        _accelerated.Detach();
    _outputStale = true;
}

void Renderer::Draw(AcceleratedTarget& target, const Frame& frame) const {
    SDL_Renderer* sdl = target.sdl();
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(sdl, &width, &height) != 0 || width <= 0 || height <= 0) {
        target.FailOnce("the window's drawing size is unknown");
        return;
    }
    const float sw = float(std::max(frame.screenWidth, 1)), sh = float(std::max(frame.screenHeight, 1));
    const float sx = float(width) / sw, sy = float(height) / sh;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, ColourByte(frame.clear.r), ColourByte(frame.clear.g), ColourByte(frame.clear.b),
                           ColourByte(frame.clear.a));
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    for (const Item& item : frame.items) {
        const Vertex* v = &frame.vertices[item.firstVertex];
        vertices.resize(item.vertexCount);
        for (uint32_t i = 0; i < item.vertexCount; ++i) {
            SDL_Vertex& out = vertices[i];
            out.position = {v[i].position.x * sx, (sh - v[i].position.y) * sy};
            out.color = {ColourByte(v[i].color.r), ColourByte(v[i].color.g), ColourByte(v[i].color.b),
                         ColourByte(v[i].color.a)};
            // SDL's texture rows run top down; the edge texels stand for coordinates beyond the picture.
            out.tex_coord = {std::clamp(v[i].uv.x, 0.0f, 1.0f), std::clamp(1.0f - v[i].uv.y, 0.0f, 1.0f)};
        }
        const int* indices = item.quad ? kQuadIndices : &frame.indices[item.firstIndex];
        const int indexCount = item.quad ? 6 : int(item.indexCount);
        if (indexCount < 3) continue;
        SDL_Texture* texture = nullptr;
        if (item.texture) {
            auto corner = [&](int index) {
                raster::Corner c;
                c.x = vertices[size_t(index)].position.x;
                c.y = vertices[size_t(index)].position.y;
                c.u = v[index].uv.x;
                c.v = v[index].uv.y;
                return c;
            };
            const bool filtered = raster::Magnified(corner(indices[0]), corner(indices[1]), corner(indices[2]),
                                                    item.texture->width(), item.texture->height());
            texture = target.TextureFor(*item.texture, filtered);
            if (!texture) continue;  // logged once
        }
        if (SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()), indices, indexCount) != 0)
            target.FailOnce("could not draw through the window's renderer");
    }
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
    if (_framesDrawn == 0) _lastFrame.clear = _clearColor;  // nothing drawn yet: the clear colour
    if (_framesDrawn == 0 || _outputStale) {
        Draw(_output, _lastFrame);
        _outputStale = false;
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
    _accelerated.Detach();
    _outputStale = false;
    _output.Destroy();
    _queued.Clear();
    _lastFrame.Clear();
    _queued.clear = _lastFrame.clear = DefaultClearColor;
    _clearColor = DefaultClearColor;
    _sequence = 0;
    _warned.clear();
    _framesDrawn = 0;
}
