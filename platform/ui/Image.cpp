/*
 * Builds the mesh of an image from its rectangle, sprite and fill settings. The rectangle is first
 * fitted to the sprite's shape if asked, then the image type picks a single quad, up to nine
 * patches or a partial fill. Partial fills are worked out in a unit square and mapped to positions
 * and texture coordinates together, so the picture is cropped rather than squeezed. The setters
 * keep the fill amount within 0..1 and the origin within 0..3, and the mesh code relies on both
 * without checking again.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

// Direction parts smaller than this count as zero, so a ray nearly parallel to a side is not
// divided by almost nothing.
constexpr float kEps = 1e-5f;

/// A point of the unit square mapped into the rectangle, with its texture coordinate.
UIVertex Map(Vector2 n, Rect r, Rect uv) {
    return {{r.x + n.x * r.width, r.y + n.y * r.height}, {uv.x + n.x * uv.width, uv.y + n.y * uv.height}};
}

/// Angle of a direction in degrees, 0..360, counter-clockwise from +x.
float AngleOf(Vector2 d) {
    float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    // atan2 returns negative angles for the lower half: straight down is -90 and becomes 270.
    return a < 0 ? a + 360.0f : a;
}

/// Where a ray from `c` (inside or on the unit square) in direction `d` leaves the square.
Vector2 ExitPoint(Vector2 c, Vector2 d) {
    // Takes the smallest step that reaches a side lying ahead. From (0.5, 0.5) towards +x the
    // right side is 0.5 away, which gives (1, 0.5).
    float t = Mathf::Infinity;
    if (d.x > kEps) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -kEps) t = std::min(t, -c.x / d.x);
    if (d.y > kEps) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -kEps) t = std::min(t, -c.y / d.y);
    // No side lies ahead when the direction is zero; the point itself is then returned.
    if (!std::isfinite(t)) t = 0;
    return {Mathf::Clamp01(c.x + d.x * t), Mathf::Clamp01(c.y + d.y * t)};
}

Vector2 Direction(float degrees) {
    return {std::cos(degrees * Mathf::Deg2Rad), std::sin(degrees * Mathf::Deg2Rad)};
}

}  // namespace

void Image::SetFillOrigin(int origin) {
    // The radial fills use the origin as an index into tables of four, so nothing outside 0..3 may
    // be stored.
    if (origin < 0 || origin > 3) {
        Debug::LogError("Image: ignored the fill origin " + std::to_string(origin) + " on '" + name() + "'");
        return;
    }
    _fillOrigin = origin;
}

void Image::SetFillAmount(float amount) {
    if (!std::isfinite(amount)) {
        Debug::LogError("Image: ignored a non-finite fill amount on '" + name() + "'");
        return;
    }
    _fillAmount = Mathf::Clamp01(amount);
}

const Texture* Image::mainTexture() const {
    return _sprite ? _sprite->texture().get() : nullptr;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!_sprite || !rt) return;
    Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    // A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 pixels become
    // 32 units.
    float ppu = _sprite->pixelsPerUnit() / reference;
    // Written this way to catch NaN as well as zero, and placed before the anchors are touched so
    // that a failure leaves the rectangle as it was.
    if (!(ppu > 0)) return;
    // The size delta is measured against the distance between the anchors, so it equals the size
    // only once they coincide.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({_sprite->rect().width / ppu, _sprite->rect().height / ppu});
}

Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // Empty rectangles leave here, ahead of the divisions by height below.
    if (!_preserveAspect || !_sprite || _type == Type::Sliced || r.width <= 0 || r.height <= 0) return r;
    Rect sr = _sprite->rect();
    if (sr.width <= 0 || sr.height <= 0) return r;
    float spriteRatio = sr.width / sr.height, rectRatio = r.width / r.height;
    Vector2 pivot = rt->pivot();
    // A 2:1 sprite in a 100 by 100 rectangle gets height 50, and a pivot of 0.5 moves it up by 25.
    // A narrower sprite is treated the same way along x.
    if (spriteRatio > rectRatio) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    if (!rectTransform()) return;
    Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return;
    Rect uv = _sprite ? _sprite->uv() : Rect{0, 0, 1, 1};
    switch (_type) {
        case Type::Simple:
            SimpleMesh(mesh, r, uv);
            break;
        case Type::Sliced:
            SlicedMesh(mesh, r, uv);
            break;
        case Type::Filled:
            FilledMesh(mesh, r, uv);
            break;
    }
}

void Image::SimpleMesh(UIMesh& mesh, Rect r, Rect uv) const {
    mesh.AddQuad({r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y},
                 {uv.x, uv.y}, {uv.x + uv.width, uv.y + uv.height});
}

void Image::SlicedMesh(UIMesh& mesh, Rect r, Rect uv) const {
    // Without borders or a texture there is nothing to slice, and the texture is needed below to
    // turn border pixels into coordinates.
    if (!_sprite || _sprite->border().IsZero() || !_sprite->texture()) {
        SimpleMesh(mesh, r, uv);
        return;
    }
    SpriteBorder b = _sprite->border();
    Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    float ppu = _sprite->pixelsPerUnit() / reference;
    if (!(ppu > 0)) ppu = 1;
    float l = b.left / ppu, rr = b.right / ppu, bt = b.bottom / ppu, tp = b.top / ppu;
    // Borders wider than the rectangle shrink together so the corners still meet.
    if (l + rr > r.width && l + rr > 0) {
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, leaving the middle
        // column with no width.
        float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (bt + tp > r.height && bt + tp > 0) {
        float k = r.height / (bt + tp);
        bt *= k;
        tp *= k;
    }
    float tw = float(_sprite->texture()->width()), th = float(_sprite->texture()->height());
    float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    float ys[4] = {r.y, r.y + bt, r.y + r.height - tp, r.y + r.height};
    // Texture coordinates use the full border in pixels even when the drawn border was shrunk, so
    // the whole border picture is squeezed instead of cut.
    float us[4] = {uv.x, uv.x + b.left / tw, uv.x + uv.width - b.right / tw, uv.x + uv.width};
    float vs[4] = {uv.y, uv.y + b.bottom / th, uv.y + uv.height - b.top / th, uv.y + uv.height};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !_fillCenter) continue;
            // Patches without area are left out, such as those on a side with no border or a
            // middle squeezed to nothing.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x], ys[y + 1]}, {xs[x + 1], ys[y + 1]}, {xs[x + 1], ys[y]},
                         {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
}

void Image::FilledMesh(UIMesh& mesh, Rect r, Rect uv) const {
    float f = _fillAmount;
    if (f <= 0) return;
    // A full fill is a plain quad, so the code below only meets amounts strictly between 0 and 1.
    if (f >= 1) {
        SimpleMesh(mesh, r, uv);
        return;
    }
    Vector2 n0{0, 0}, n1{1, 1};  // the shown part of the unit square
    switch (_fillMethod) {
        case FillMethod::Horizontal:
            // An even origin keeps the left part and an odd one the right: amount 0.25 with origin
            // 1 shows x from 0.75 to 1.
            if (_fillOrigin % 2 == 0)
                n1.x = f;
            else
                n0.x = 1 - f;
            break;
        case FillMethod::Vertical:
            if (_fillOrigin % 2 == 0)
                n1.y = f;
            else
                n0.y = 1 - f;
            break;
        default:
            RadialMesh(mesh, r, uv);
            return;
    }
    UIVertex bl = Map(n0, r, uv), tr = Map(n1, r, uv);
    mesh.AddQuad(bl.position, {bl.position.x, tr.position.y}, tr.position, {tr.position.x, bl.position.y},
                 bl.uv, tr.uv);
}

void Image::RadialMesh(UIMesh& mesh, Rect r, Rect uv) const {
    // The centre the fill turns around and the direction it starts from (clockwise), in the unit square.
    Vector2 centre{0.5f, 0.5f};
    float startCw = 270.0f, sweep = 360.0f;
    int o = _fillOrigin;
    if (_fillMethod == FillMethod::Radial360) {
        static constexpr float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left
        startCw = starts[o];
    } else if (_fillMethod == FillMethod::Radial180) {
        static constexpr Vector2 centres[4] = {
            {0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
        // For the bottom edge the sweep starts at 180 (left) and turns clockwise over the top to 0
        // (right); the other edges follow the same pattern.
        static constexpr float starts[4] = {180, 90, 0, 270};
        centre = centres[o];
        startCw = starts[o];
        sweep = 180.0f;
    } else {
        static constexpr Vector2 centres[4] = {
            {0, 0}, {0, 1}, {1, 1}, {1, 0}};  // the corners from bottom-left
        static constexpr float starts[4] = {90, 0, 270, 180};
        centre = centres[o];
        startCw = starts[o];
        sweep = 90.0f;
    }
    // Counter-clockwise fills start where a full clockwise sweep ends.
    float start = _fillClockwise ? startCw : std::fmod(startCw - sweep + 720.0f, 360.0f);
    // Measured in degrees from the start, whichever way the fill turns: a half-turn fill at 0.25
    // ends at 45.
    float end = sweep * _fillAmount;
    auto param = [&](Vector2 d) {  // how far along the sweep a direction lies, in degrees
        float a = AngleOf(d);
        float p = _fillClockwise ? start - a : a - start;
        // The difference may be negative and fmod keeps the sign, so 720 is added first: start 0
        // clockwise and angle 315 give -315, which becomes 45.
        p = std::fmod(p + 720.0f, 360.0f);
        return p;
    };
    auto along = [&](float p) { return Direction(_fillClockwise ? start - p : start + p); };

    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 k : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        Vector2 d = k - centre;
        // A corner that is itself the centre has no direction.
        if (d.sqrMagnitude() < kEps) continue;
        float p = param(d);
        // Keeps corners strictly inside the sweep; the margin stops a corner on either end ray
        // from being added twice. A full-circle fill from the bottom, clockwise at 0.5, ends at
        // 180 and keeps bottom-left (45) and top-left (135).
        if (p > 0.01f && p < end - 0.01f) corners.push_back({p, k});
    }
    // The corners were visited in a fixed order, but the fan's outline has to follow the turn.
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // The centre comes first, then the outline from the start ray to the end ray. A quarter fill
    // around the bottom-left corner at 0.5 gives the centre, (0, 1) and (1, 1): a single triangle.
    std::vector<UIVertex> fan{Map(centre, r, uv), Map(ExitPoint(centre, along(0)), r, uv)};
    for (auto& [p, k] : corners)
        fan.push_back(Map(k, r, uv));
    fan.push_back(Map(ExitPoint(centre, along(end)), r, uv));
    mesh.AddFan(fan);
}
