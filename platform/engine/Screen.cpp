/*
 * Derives the screen's state from its two sides.
 */
#include "platform/engine/Screen.h"

void Screen::SetSize(int width, int height) {
    _width = width > 0 ? width : ReferenceWidth;
    _height = height > 0 ? height : ReferenceHeight;
    // Replaces any earlier safe area, so SetSafeArea must follow SetSize.
    _safeArea = {0, 0, float(_width), float(_height)};
    _orientation = _width > _height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::Reset() {
    SetSize(ReferenceWidth, ReferenceHeight);
    _dpi = 420;
}
