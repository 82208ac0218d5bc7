// The screen as the game sees it: the 1080x1920 portrait reference in every mode, and its safe area.
#pragma once

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
public:
    /// Portrait unless a test or the start-up sets another orientation (SetSize picks it from the sides).
    static ScreenOrientation orientation() { return _orientation; }
    static void SetOrientation(ScreenOrientation o) { _orientation = o; }
    static int width() { return _width; }
    static int height() { return _height; }
    static float dpi() { return _dpi; }
    /// The part of the screen not covered by notches and bars (pixels, origin bottom left).
    static Rect safeArea() { return _safeArea; }
    /// Tests and the start-up set the size and safe area of a run.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area) { _safeArea = area; }
    static void SetDpi(float dpi) { _dpi = dpi; }
    static void Reset();

    static constexpr int ReferenceWidth = 1080;
    static constexpr int ReferenceHeight = 1920;

private:
    static inline int _width = ReferenceWidth, _height = ReferenceHeight;
    static inline float _dpi = 420;
    static inline Rect _safeArea{0, 0, float(ReferenceWidth), float(ReferenceHeight)};
    static inline ScreenOrientation _orientation = ScreenOrientation::Portrait;
};
