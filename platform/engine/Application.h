// The application's state as the game sees it: platform, editor switch, focus, pause and quitting.
#pragma once

#include <string>

enum class RuntimePlatform { Android, IPhonePlayer, LinuxEditor, LinuxPlayer };

class Application {
public:
    /// True when the game runs with --editor (it takes the paths it takes inside its editor).
    static bool isEditor();
    /// The desktop build takes the phone's code paths: Android, or the editor platform with --editor.
    static RuntimePlatform platform();
    static bool isMobilePlatform() { return platform() == RuntimePlatform::Android; }
    static bool isFocused() { return _focused; }
    static bool isPaused() { return _paused; }
    /// Asks the frame loop to end after this frame.
    static void Quit() { _quitRequested = true; }
    static bool isQuitRequested() { return _quitRequested; }
    /// True once the application has begun to shut its world down.
    static bool isQuitting();
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    static std::string version() { return "1.0.0"; }
    static std::string identifier() { return "com.orchard.game"; }
    static std::string productName() { return "Orchard"; }

    /// Delivers focus to every enabled behaviour, as the phone does (skipped when unchanged).
    static void SendFocus(bool focused);
    /// Delivers pause to every enabled behaviour (skipped when unchanged).
    static void SendPause(bool paused);
    /// Leaving the app: focus lost, then pause on. Coming back: pause off, then focus gained.
    static void SendToBackground();
    static void BringToForeground();
    /// While held (a full-screen advertisement holds it), the window's focus and restore events do not end
    /// the pause; the one holding it ends it. Engine::Init lets go.
    static void HoldPause(bool held) { _pauseHeld = held; }
    static bool isPauseHeld() { return _pauseHeld; }

private:
    friend class Engine;
    static inline bool _focused = true, _paused = false, _quitRequested = false, _pauseHeld = false;
    static inline int _targetFrameRate = 60;
};
