#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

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
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    _renderer = nullptr;
    _surface = nullptr;
    _width = _height = 0;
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

void Renderer::Submit(const DrawRect& rect) {
    if (!Finite(rect.rect)) {
        Debug::LogWarning("Renderer: a rectangle with a non-finite position or size was not drawn");
        return;
    }
    _queued.push_back(rect);
}

void Renderer::RenderFrame() {
    std::stable_sort(_queued.begin(), _queued.end(),
                     [](const DrawRect& a, const DrawRect& b) { return a.order < b.order; });
    _lastFrame.swap(_queued);
    _queued.clear();
    if (_output.valid()) Draw(_output, _lastFrame);
    ++_framesDrawn;
}

void Renderer::Draw(const SoftwareTarget& target, const std::vector<DrawRect>& rects) const {
    SDL_Renderer* r = target.renderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, Channel(_clearColor.r), Channel(_clearColor.g), Channel(_clearColor.b),
                           Channel(_clearColor.a));
    SDL_RenderClear(r);
    // Reference pixels are y up from the bottom left; the surface's rows run top down.
    const float sx = float(target.width()) / float(Screen::ReferenceWidth);
    const float sy = float(target.height()) / float(Screen::ReferenceHeight);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const DrawRect& d : rects) {
        Rect q = d.rect;
        if (q.width < 0) {
            q.x += q.width;
            q.width = -q.width;
        }
        if (q.height < 0) {
            q.y += q.height;
            q.height = -q.height;
        }
        SDL_FRect out{q.x * sx, (float(Screen::ReferenceHeight) - q.y - q.height) * sy, q.width * sx,
                      q.height * sy};
        SDL_SetRenderDrawColor(r, Channel(d.color.r), Channel(d.color.g), Channel(d.color.b),
                               Channel(d.color.a));
        SDL_RenderFillRectF(r, &out);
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
    if (_framesDrawn == 0) Draw(_output, _lastFrame);  // nothing drawn yet: the clear colour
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
    Draw(capture, _lastFrame);
    return Write(capture.surface(), path);
}

void Renderer::Reset() {
    DetachFromEngine();
    _output.Destroy();
    _queued.clear();
    _lastFrame.clear();
    _clearColor = DefaultClearColor;
    _framesDrawn = 0;
}
