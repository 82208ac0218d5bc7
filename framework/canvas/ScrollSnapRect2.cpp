#include "framework/canvas/ScrollSnapRect2.h"

#include <algorithm>

#include "framework/data/GameDataHooks.h"
#include "platform/engine/Math.h"

using LoomkitSample::GameDataScripts::Scripts::AnalyticsParameters;
using LoomkitSample::GameDataScripts::Scripts::GameDataHooks;

void ScrollSnapRect2::ReportPageRequest(int aPageIndex) {
    // Only the shop and the collection pages are reported, for every request of exactly those pages.
    const char* screen = aPageIndex == 0 ? "shop" : aPageIndex == 2 ? "collection" : nullptr;
    if (!screen) return;
    AnalyticsParameters parameters{{"screen_name", screen}};
    GameDataHooks::TrackFirebaseEvent("screen_reach", parameters);
}

int ScrollSnapRect2::GetShowingOtherCurrentPage() const {
    int current = CurrentPageIndex();
    int nearest = GetNearestPage();
    if (nearest != current) return nearest;
    if (PagePositions().empty()) return current;
    // Compared along the axis the view scrolls. The pages run toward smaller x side by side and toward
    // larger y when stacked, so "past the page" points to the next page in both.
    Vector2 at = ContentPosition(), page = CurrentPagePosition();
    bool horizontal = IsHorizontal();
    float a = horizontal ? at.x : at.y, p = horizontal ? page.x : page.y;
    if (Mathf::Approximately(a, p)) return current;
    bool towardNext = horizontal ? a < p : a > p;
    return std::clamp(towardNext ? current + 1 : current - 1, 0, int(PagePositions().size()) - 1);
}
