// The desktop window: a portrait SDL2 window showing the renderer's picture (drawn through SDL's accelerated
// renderer where the system has one, else rasterized in software and shown as one picture), and the translation of its
// events (mouse as the one finger, Escape as the back key, focus and minimise as a phone's focus and pause).
#pragma once

#include <SDL.h>

#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"

/// What an event asks of the frame loop.
enum class WindowRequest { None, Quit };

/// Window pixels (origin top left) to reference screen pixels (y up, origin bottom left), clamped to the
/// screen. An empty window gives the screen's centre.
Vector2 WindowToReference(float x, float y, int windowWidth, int windowHeight);

/// Whether an OpenGL device name (GL_RENDERER) names a software rasterizer standing in for a GPU.
bool EmulatedGpu(const std::string& glRenderer);

/// The largest window of the reference screen's shape that fits `fraction` of the usable display area
/// (at least 90x160 pixels).
SDL_Point FitWindowToDisplay(int usableWidth, int usableHeight, float fraction = 0.9f);

/// Applies one SDL event: the left button and the mouse's moves go to Input as the pointer, Escape (and the
/// back key) as the back key, F12, Backspace and Return (or Enter) as those keys, typed text as text, focus
/// and minimise to Application in a phone's order (focus lost, then pause on; pause off, then focus
/// gained). Closing the window asks to quit. `windowWidth`/`windowHeight` are the window's size in the
/// event's pixels.
WindowRequest HandleWindowEvent(const SDL_Event& event, int windowWidth, int windowHeight);

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow() { Close(); }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Opens the portrait window, sized to fit 90% of the usable display, with SDL's accelerated renderer
    /// where there is one (else its software renderer). SDL's video must be initialised; a failure carries
    /// SDL's message.
    RenderResult Open(const std::string& title);
    /// Whether the window's SDL renderer is accelerated (the frames are then drawn through it).
    bool accelerated() const { return _accelerated; }
    /// The window's SDL renderer (nullptr when not open).
    SDL_Renderer* sdlRenderer() const { return _renderer; }
    /// Makes `renderer` draw for this window: its output the drawable size, its frames drawn through the
    /// window's renderer when that is accelerated.
    RenderResult Attach(Renderer& renderer);
    /// Shows the renderer's last frame: presents what it drew through the window, or shows its surface.
    /// Turns the system's text entry on or off as Input says a text field is being edited.
    void Show(const Renderer& renderer);
    /// Closes the window and frees its renderer (nothing when not open).
    void Close();
    bool isOpen() const { return _window != nullptr; }

    /// The window's size in event pixels (what HandleWindowEvent takes).
    int width() const { return _width; }
    int height() const { return _height; }
    /// The size of the window's drawable area in pixels (the renderer's output size to use).
    int drawableWidth() const { return _drawableWidth; }
    int drawableHeight() const { return _drawableHeight; }

    /// Shows a frame (not owned) scaled to the whole window. A null frame shows nothing.
    void Present(SDL_Surface* frame);
    /// Reads back the pixels the window shows now, as a new ARGB8888 surface of the drawable size (the
    /// caller frees it); nullptr (logged) when the window is not open or SDL cannot read it.
    SDL_Surface* ReadBack() const;
    /// Applies an event (see HandleWindowEvent) with this window's size.
    WindowRequest Handle(const SDL_Event& event) const { return HandleWindowEvent(event, _width, _height); }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    int _textureWidth = 0, _textureHeight = 0;
    Uint32 _textureFormat = 0;
    bool _textureFailed = false;  // logged once, not every frame
    bool _accelerated = false;
    int _width = 0, _height = 0, _drawableWidth = 0, _drawableHeight = 0;
};
