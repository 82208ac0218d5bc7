/*
 * Sizes pages to the screen, with the reference width as the minimum.
 */
#include "framework/canvas/ScrollSnapRect3.h"

#include <algorithm>

#include "platform/engine/Screen.h"

PageSizeInt ScrollSnapRect3::PageSize() const {
    return {std::max(Screen::width(), Screen::ReferenceWidth), Screen::height()};
}
