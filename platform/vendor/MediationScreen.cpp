// What the simulated SDK shows and the input it takes: banners and medium rectangles as labelled
// rectangles at their place, above the game; a full-screen advertisement as an overlay over everything
// (its format, unit, seconds left and a close button) that takes all input.
#include <climits>
#include <cmath>
#include <optional>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/vendor/MediationSimulator.h"

namespace MediationDetail {

namespace {

// Sizes in dp, as a phone's SDK lays them out.
constexpr float kBannerWidthDp = 320, kBannerHeightDp = 50;
constexpr float kMRecWidthDp = 300, kMRecHeightDp = 250;

// Draw order: above every canvas, the overlay above the views.
constexpr int kViewOrder = INT_MAX - 1, kOverlayOrder = INT_MAX;

// Full alpha, so neither the game nor the views show through the overlay.
const Color kOverlayColor{0.05f, 0.05f, 0.08f, 1.0f};
const Color kCloseColor{0.92f, 0.92f, 0.92f, 1.0f};
const Color kCloseMarkColor{0.1f, 0.1f, 0.1f, 1.0f};

// The left and bottom edges belong to the rectangle, the right and top ones do not: with x 0 and
// width 10, 0 is inside and 10 is outside.
bool Contains(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// A rectangle and its label get the same key, so callers submit the rectangle first and the label
// after it.
SortKey KeyAt(int order) {
    SortKey key;
    key.band = SortKey::Band::Overlay;
    key.order = order;
    return key;
}

// Corners run from the bottom left along the bottom edge and back along the top; y grows upwards,
// as in ViewRect.
void SubmitRect(const Rect& r, Color color, int order) {
    DrawQuad q;
    q.corners[0] = {r.x, r.y};
    q.corners[1] = {r.x + r.width, r.y};
    q.corners[2] = {r.x + r.width, r.y + r.height};
    q.corners[3] = {r.x, r.y + r.height};
    q.color = color;
    q.key = KeyAt(order);
    Renderer::Get().Submit(q);
}

/// A line of text centred in `r`.
void SubmitText(const std::string& text, const Rect& r, int fontSize, Color color, int order) {
    // The picture has whole pixels, so the size is rounded down and the rest is split between both
    // sides: a width of 100.5 gives 100 pixels, moved in by 0.25. Below one pixel nothing is
    // drawn.
    const int w = int(std::floor(r.width)), h = int(std::floor(r.height));
    if (w < 1 || h < 1 || text.empty()) return;
    TextStyle style;
    style.fontSize = fontSize;
    style.color = color;
    style.alignX = TextAlignX::Center;
    style.alignY = TextAlignY::Middle;
    // Unit ids come from the caller, so markup in them is shown as plain characters.
    style.richText = false;
    TexturePtr picture = TextRasterizer::Get().Render(text, style, w, h);
    if (!picture) return;
    DrawQuad q;
    q.texture = picture.get();
    const float x = r.x + (r.width - float(w)) / 2, y = r.y + (r.height - float(h)) / 2;
    q.corners[0] = {x, y};
    q.corners[1] = {x + float(w), y};
    q.corners[2] = {x + float(w), y + float(h)};
    q.corners[3] = {x, y + float(h)};
    q.key = KeyAt(order);
    Renderer::Get().Submit(q);
}

// Interstitial leaves the switch and shares the last return with values outside the enum.
const char* OverlayTitle(MediationAdFormat format) {
    switch (format) {
        case MediationAdFormat::Rewarded:
            return "Rewarded";
        case MediationAdFormat::AppOpen:
            return "App open";
        case MediationAdFormat::Banner:
            return "Banner";
        case MediationAdFormat::MRec:
            return "MREC";
        case MediationAdFormat::Interstitial:
            break;
    }
    return "Interstitial";
}

// Copies what is to be drawn under the lock and draws after releasing it, so rendering text does
// not hold up other threads that need the state.
void DrawAdvertisements() {
    struct Picture {
        Rect rect;
        Color color;
        std::string label;
    };
    std::vector<Picture> views;
    struct Overlay {
        MediationAdFormat format;
        std::string unit;
        int secondsLeft;
    };
    std::optional<Overlay> overlay;
    {
        State& s = S();
        std::lock_guard lock(s.mutex);
        for (const AdView& v : s.views)
            if (v.shown && v.ad)
                views.push_back(
                    {ViewRect(v), v.background,
                     std::string(v.format == MediationAdFormat::Banner ? "Banner: " : "MREC: ") + v.unit});
        if (s.showing) {
            // Rounded up, so 4.8 s left reads 5 and the count reaches 0 at the end. The tiny
            // subtraction keeps a rounding error just above 5 from reading 6. The limits come
            // before the conversion, since a double outside int's range must not be converted.
            double left = std::ceil(s.showing->end - Now() - 1e-9);
            overlay = Overlay{s.showing->format, s.showing->unit, int(std::max(0.0, std::min(left, 1e6)))};
        }
    }
    for (const Picture& p : views) {
        SubmitRect(p.rect, p.color, kViewOrder);
        // Three tenths of the height within 8 to 64: a banner 131.25 pixels high gets size 39, an
        // MREC 656.25 high gets 64.
        SubmitText(p.label, p.rect, int(std::clamp(p.rect.height * 0.3f, 8.0f, 64.0f)), Color::white(),
                   kViewOrder);
    }
    if (!overlay) return;
    const float W = float(Screen::width()), H = float(Screen::height());
    SubmitRect({0, 0, W, H}, kOverlayColor, kOverlayOrder);
    const int big = int(std::clamp(W * 0.07f, 8.0f, 160.0f)), small = int(std::clamp(W * 0.04f, 8.0f, 96.0f));
    SubmitText(OverlayTitle(overlay->format), {0, H * 0.55f, W, H * 0.08f}, big, Color::white(),
               kOverlayOrder);
    SubmitText(overlay->unit, {0, H * 0.48f, W, H * 0.05f}, small, Color::white(), kOverlayOrder);
    SubmitText(std::to_string(overlay->secondsLeft) + " s", {0, H * 0.40f, W, H * 0.06f}, big, Color::white(),
               kOverlayOrder);
    const Rect close = CloseButtonRect();
    SubmitRect(close, kCloseColor, kOverlayOrder);
    SubmitText("X", close, int(std::clamp(close.height * 0.6f, 8.0f, 160.0f)), kCloseMarkColor,
               kOverlayOrder);
}

/// Takes the input an advertisement covers: everything while the overlay shows (its close button and the
/// back key close it), and a press that starts on a banner or MREC (a click on it).
bool TakeInput(Input::PointerEvent kind, Vector2 position, bool backKey) {
    // Works on the same state as the steps and the drawing, and changes the showing itself
    // nowhere: it schedules a step, so the events leave through Pump and the worker.
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (s.showing) {
        if (backKey || (kind == Input::PointerEvent::Down && Contains(CloseButtonRect(), position))) {
            const uint64_t id = s.showing->id;
            Schedule(Now(), [id](std::vector<Delivery>& out) {
                // The id is compared again when the step runs, as the advertisement may have ended
                // by then. Ending it with false means that no reward is given.
                if (S().showing && S().showing->id == id) EndShowing(out, false);
            });
        }
        // Remembers a press that began on the overlay. If the overlay goes while the finger is
        // down, the moves and the release are still taken below and do not reach the game as half
        // a press.
        if (!backKey && kind != Input::PointerEvent::Move) s.pressTaken = kind == Input::PointerEvent::Down;
        return true;
    }
    if (backKey) return false;
    if (s.pressTaken) {
        if (kind == Input::PointerEvent::Up) s.pressTaken = false;
        return true;
    }
    if (kind != Input::PointerEvent::Down) return false;
    // Views are drawn in list order, so the search runs backwards and the topmost of overlapping
    // views gets the click.
    for (auto it = s.views.rbegin(); it != s.views.rend(); ++it) {
        if (!it->shown || !it->ad || !Contains(ViewRect(*it), position)) continue;
        MediationAdEvent e = MakeEvent(it->format, MediationAdEventKind::Clicked, it->unit, it->ad);
        Schedule(Now(), [e](std::vector<Delivery>& out) {
            Delivery d;
            d.kind = Delivery::Kind::Event;
            d.event = e;
            out.push_back(std::move(d));
        });
        s.pressTaken = true;
        return true;
    }
    return false;
}

}  // namespace

// Pixels per dp, where 160 dpi is one to one: 320 dpi gives 2. A dpi that is zero, negative or not
// finite falls back to 420 dpi, which gives 2.625.
float Density() {
    const float dpi = Screen::dpi();
    return std::isfinite(dpi) && dpi > 0 ? dpi / 160.0f : 420.0f / 160.0f;
}

// Gives the place in pixels for drawing and for hit tests alike. On a 1080 by 1920 screen at
// density 2.625, a BottomCenter banner is 840 by 131.25 with left 120 and top 1788.75, which comes
// out as y 0. A view at a point is not kept within the screen.
Rect ViewRect(const AdView& view) {
    const float d = Density();
    const float W = float(Screen::width()), H = float(Screen::height());
    const bool banner = view.format == MediationAdFormat::Banner;
    const float w = (banner ? kBannerWidthDp : kMRecWidthDp) * d,
                h = (banner ? kBannerHeightDp : kMRecHeightDp) * d;
    float left = 0, top = 0;  // from the screen's top-left corner, as a phone counts
    if (view.atPoint) {
        left = view.xDp * d;
        top = view.yDp * d;
    } else {
        // Columns and rows of the nine positions, in their order.
        static const int column[] = {0, 1, 2, 1, 0, 2, 0, 1, 2};
        static const int row[] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
        const int i = std::clamp(int(view.position), 0, 8);
        left = column[i] == 0 ? 0 : column[i] == 1 ? (W - w) / 2 : W - w;
        top = row[i] == 0 ? 0 : row[i] == 1 ? (H - h) / 2 : H - h;
    }
    // Turns the distance from the top into a y that counts from the bottom.
    return {left, H - top - h, w, h};
}

// Drawing and TakeInput share this rectangle. Both sizes follow the width, so a width of 1080
// gives a side of 108 and a margin of 43.2 from the top and the right.
Rect CloseButtonRect() {
    const float W = float(Screen::width()), H = float(Screen::height());
    const float side = W * 0.1f, margin = W * 0.04f;
    return {W - margin - side, H - margin - side, side, side};
}

// Adds a pass with each call, so it belongs inside the call_once of EnsureInstalled.
void InstallScreen() {
    Renderer::Get().AddPass(DrawAdvertisements);
    Input::SetFilter(TakeInput);
}

}  // namespace MediationDetail
