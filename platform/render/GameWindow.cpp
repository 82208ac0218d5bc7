/*
 * Opens a portrait SDL window, brings the renderer's frames to it and turns SDL events into input
 * and application state. Open must succeed before Attach, which picks one of two routes: the
 * renderer draws straight through the window's SDL renderer, or it keeps its own surface and Show
 * uploads that as a texture. Events take a separate path through HandleWindowEvent, which needs
 * only the window's size to map pointer positions to the reference screen. Close undoes everything
 * in dependency order and also serves Open, both for a reopen and after a renderer failure.
 */
#include "platform/render/GameWindow.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"

namespace {

constexpr int kMinWidth = 90, kMinHeight = 160;

/// The name of the current OpenGL context's device ("" when it cannot be asked).
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    // Asking SDL for the function avoids linking to OpenGL directly. The answer describes
    // whichever context is current, so this is called only just after an OpenGL renderer has been
    // made.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get) return "";
    const unsigned char* name = get(0x1F01);  // GL_RENDERER
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool EmulatedGpu(const std::string& glRenderer) {
    // A case-sensitive search anywhere in the name, since drivers add version details around it.
    // An empty name matches nothing and so counts as a real device.
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (glRenderer.find(software) != std::string::npos) return true;
    return false;
}

Vector2 WindowToReference(float x, float y, int windowWidth, int windowHeight) {
    const float refW = float(Screen::ReferenceWidth), refH = float(Screen::ReferenceHeight);
    // Guards the divisions below and keeps a NaN from reaching the clamp, which would pass it on.
    if (windowWidth <= 0 || windowHeight <= 0 || !std::isfinite(x) || !std::isfinite(y))
        return {refW / 2, refH / 2};
    float rx = x * refW / float(windowWidth);
    // SDL counts y downwards, so it is flipped here. In a 540x960 window with a 1080x1920
    // reference, the point (270, 240) becomes (540, 1920 - 480) = (540, 1440).
    float ry = refH - y * refH / float(windowHeight);
    return {std::clamp(rx, 0.0f, refW), std::clamp(ry, 0.0f, refH)};
}

SDL_Point FitWindowToDisplay(int usableWidth, int usableHeight, float fraction) {
    // Written as a negated comparison so that NaN also falls back to 0.9.
    if (!(fraction > 0.0f) || fraction > 1.0f) fraction = 0.9f;
    // Whole pixels; the small margin keeps float noise (0.9f is a hair under 0.9) from losing one.
    auto part = [&](int size) { return std::floor(std::max(size, 0) * double(fraction) + 1e-3); };
    // Height is tried first and width follows from it: a usable 1920x1040 gives 936 high and 526
    // wide (526.5 rounded down).
    double h = part(usableHeight);
    double w = std::floor(h * Screen::ReferenceWidth / Screen::ReferenceHeight);
    double maxW = part(usableWidth);
    // On a narrow display the width decides instead: a usable 400x1000 first gives 506x900, over
    // the 360 allowed, so the result becomes 360x640.
    if (w > maxW) {
        w = maxW;
        h = std::floor(w * Screen::ReferenceHeight / Screen::ReferenceWidth);
    }
    // The minimum wins even over the usable area, so an empty or tiny display still yields a
    // window of 90x160.
    if (w < kMinWidth || h < kMinHeight) return {kMinWidth, kMinHeight};
    return {int(w), int(h)};
}

WindowRequest HandleWindowEvent(const SDL_Event& event, int windowWidth, int windowHeight) {
    switch (event.type) {
        case SDL_QUIT:
            return WindowRequest::Quit;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other mouse buttons are dropped, as there is only one pointer to feed.
            if (event.button.button == SDL_BUTTON_LEFT)
                Input::FeedPointer(
                    event.type == SDL_MOUSEBUTTONDOWN ? Input::PointerEvent::Down : Input::PointerEvent::Up,
                    WindowToReference(float(event.button.x), float(event.button.y), windowWidth,
                                      windowHeight));
            return WindowRequest::None;
        case SDL_MOUSEMOTION:
            Input::FeedPointer(
                Input::PointerEvent::Move,
                WindowToReference(float(event.motion.x), float(event.motion.y), windowWidth, windowHeight));
            return WindowRequest::None;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    // SDL repeats key-down events while a key is held; taking only the first makes
                    // one long press count as one step back.
                    if (event.key.repeat == 0) Input::FeedBackKey();
                    break;
                case SDLK_F12:
                    if (event.key.repeat == 0) Input::FeedKey(KeyCode::F12);
                    break;
                case SDLK_BACKSPACE:  // held down, it goes on erasing
                    Input::FeedKey(KeyCode::Backspace);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (event.key.repeat == 0) Input::FeedKey(KeyCode::Return);
                    break;
                default:
                    break;
            }
            return WindowRequest::None;
        case SDL_TEXTINPUT:
            // SDL sends these events only while text input is on, which Show switches to follow
            // Input.
            Input::FeedText(event.text.text);
            return WindowRequest::None;
        case SDL_WINDOWEVENT:
            break;
        default:
            return WindowRequest::None;
    }
    // Application's senders skip repeats, so the order holds whichever of SDL's events comes first.
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return WindowRequest::Quit;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Losing focus alone does not pause: the window may still be in full view behind
            // another one.
            Application::SendFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (Application::isPauseHeld()) break;  // a full-screen advertisement still covers the app
            // The pause is lifted before focus returns, the reverse of the order for leaving.
            // While the pause is held, neither call is made.
            Application::SendPause(false);
            Application::SendFocus(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            Application::SendToBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // A window can be shown or restored without having been paused, so only a paused
            // application is brought back, and not while something else holds the pause.
            if (Application::isPaused() && !Application::isPauseHeld()) Application::BringToForeground();
            break;
        default:
            break;
    }
    return WindowRequest::None;
}

RenderResult GameWindow::Open(const std::string& title) {
    // Reopening first frees the earlier window, so its handles are not overwritten and leaked.
    Close();
    SDL_Rect usable{0, 0, 0, 0};
    SDL_Point size{Screen::ReferenceWidth / 2, Screen::ReferenceHeight / 2};
    // On failure the size stays at half the reference, set just above.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = FitWindowToDisplay(usable.w, usable.h);
    else
        Debug::LogWarning(std::string("GameWindow: the display's size is unknown, opening at 540x960: ") +
                          SDL_GetError());
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_SHOWN);
    if (!_window) return RenderResult::Failure(std::string("could not open the window: ") + SDL_GetError());
    // A frame is a hundred small draws: SDL may gather them into a few.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    // With no flags SDL may choose any renderer it has, including its software one.
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, 0);
    if (!_renderer) {
        // The message is copied before Close, whose SDL calls could replace the stored error.
        std::string message = std::string("could not make the window's renderer: ") + SDL_GetError();
        Close();
        return RenderResult::Failure(message);
    }
    // Making the renderer may hide and show the window again; those start-up events are not the player's.
    SDL_PumpEvents();
    // Flushing drops only what is already queued, hence the pump just before it. Only window
    // events go; a quit request or a key press stays in the queue.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    SDL_GetWindowSize(_window, &_width, &_height);
    // The drawable can differ in pixels from the window's event size; when SDL cannot tell, the
    // two are taken as equal.
    if (SDL_GetRendererOutputSize(_renderer, &_drawableWidth, &_drawableHeight) != 0) {
        _drawableWidth = _width;
        _drawableHeight = _height;
    }
    SDL_RendererInfo info{};
    bool known = SDL_GetRendererInfo(_renderer, &info) == 0;
    _accelerated = known && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // An OpenGL "GPU" that is itself a software rasterizer (Mesa's llvmpipe and softpipe, as under Xvfb)
    // draws and shows a frame slower than the rasterizer here with its kept pictures and SDL's software
    // renderer: the window then uses those.
    const std::string gl =
        _accelerated && info.name && std::string(info.name).rfind("opengl", 0) == 0 ? GlRendererName() : "";
    // For a renderer other than OpenGL the name is empty, so it is kept as it is.
    if (_accelerated && EmulatedGpu(gl)) {
        Debug::Log("GameWindow: the OpenGL device '" + gl + "' is a software rasterizer");
        // A window holds one renderer at a time.
        SDL_DestroyRenderer(_renderer);
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, 0);
        if (!_renderer) {
            std::string message = std::string("could not make the window's renderer: ") + SDL_GetError();
            Close();
            return RenderResult::Failure(message);
        }
        // Read again so that the log below names the replacement and not the destroyed renderer.
        known = SDL_GetRendererInfo(_renderer, &info) == 0;
        // Set without looking at the new flags, so Attach chooses the surface route whichever
        // renderer SDL gave.
        _accelerated = false;
    }
    Debug::Log("GameWindow: opened " + std::to_string(_width) + "x" + std::to_string(_height) + " on '" +
               std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + "'");
    Debug::Log(std::string("GameWindow: ") +
               (_accelerated ? "drawing through SDL's '" : "drawing in software, shown by SDL's '") +
               (known && info.name ? info.name : "?") + "' renderer");
    return RenderResult::Success();
}

RenderResult GameWindow::Attach(Renderer& renderer) {
    if (!_renderer) return RenderResult::Failure("there is no window to draw in");
    // Sized before the drawing route is set, so a failure here returns without changing where the
    // renderer draws.
    RenderResult sized = renderer.SetOutputSize(_drawableWidth, _drawableHeight);
    if (!sized) return sized;
    // A null target makes the renderer rasterize into its own surface, which Show then hands to
    // Present.
    renderer.DrawThrough(_accelerated ? _renderer : nullptr);
    return RenderResult::Success();
}

void GameWindow::Show(const Renderer& renderer) {
    if (!_renderer) return;
    // The system's text entry (and its input method) is on only while a text field is being edited.
    const bool wanted = Input::textInputActive();
    // SDL's state is compared first, so text entry is started or stopped only on a change and not
    // on every frame.
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    // The pointers match only after Attach chose the direct route; the frame is then already in
    // the window's renderer and needs just presenting.
    if (renderer.drawingThrough() == _renderer) {
        SDL_RenderPresent(_renderer);
        return;
    }
    Present(renderer.surface());
}

void GameWindow::Close() {
    // The renderer's texture copies belong to this window's renderer: they go first.
    if (_renderer && Renderer::Get().drawingThrough() == _renderer) Renderer::Get().DrawThrough(nullptr);
    // Destroying an SDL renderer also frees its textures, so the texture must go first or its
    // handle would already be dead. The window goes last because the renderer draws into it.
    if (_texture) SDL_DestroyTexture(_texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    _texture = nullptr;
    _renderer = nullptr;
    _window = nullptr;
    _textureWidth = _textureHeight = 0;
    _textureFormat = 0;
    // Cleared so that a window opened later can log its own texture failure.
    _textureFailed = false;
    _accelerated = false;
    _width = _height = _drawableWidth = _drawableHeight = 0;
}

void GameWindow::Present(SDL_Surface* frame) {
    if (!_renderer || !frame) return;
    // The texture is kept between frames and remade only when the frame's size or pixel format
    // changes, since the upload below needs both to match.
    if (!_texture || _textureWidth != frame->w || _textureHeight != frame->h ||
        _textureFormat != frame->format->format) {
        if (_texture) SDL_DestroyTexture(_texture);
        _texture = SDL_CreateTexture(_renderer, frame->format->format, SDL_TEXTUREACCESS_STREAMING, frame->w,
                                     frame->h);
        if (!_texture) {
            if (!_textureFailed)
                Debug::LogError(std::string("GameWindow: could not make the frame's texture: ") +
                                SDL_GetError());
            _textureFailed = true;
            // With no texture left, the next frame tries again; the flag silences only the
            // repeated log line.
            _textureWidth = _textureHeight = 0;
            return;
        }
        _textureWidth = frame->w;
        _textureHeight = frame->h;
        _textureFormat = frame->format->format;
    }
    // The surface's pitch is passed because its rows may be padded beyond the width.
    SDL_UpdateTexture(_texture, nullptr, frame->pixels, frame->pitch);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    // Null rectangles stretch the whole frame over the whole window, without keeping its
    // proportions if the two shapes differ.
    SDL_RenderCopy(_renderer, _texture, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

SDL_Surface* GameWindow::ReadBack() const {
    if (!_renderer) {
        Debug::LogError("GameWindow: there is no window to read back");
        return nullptr;
    }
    int w = 0, h = 0;
    // Asked afresh instead of using the stored drawable size, so the surface matches the
    // renderer's output at this moment.
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Debug::LogError(std::string("GameWindow: the window's size is unknown: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        Debug::LogError(std::string("GameWindow: could not make a surface to read into: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
        Debug::LogError(std::string("GameWindow: could not read the window's pixels: ") + SDL_GetError());
        // The caller gets nullptr on this path and could not free the surface itself.
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}
