// The interface's pictures: combo banners, buttons, panels, the picker's tabs, frame and coming-soon
// mark, and small icons.
#include <algorithm>
#include <cmath>

#include "game/art/ArtKit.h"
#include "game/art/ArtMakers.h"
#include "game/art/GameArt.h"

namespace LoomkitSample::Art::Makers {

using namespace Kit;

namespace {

/// A frame drawn as a rounded-rectangle stroke (straight edges and quarter arcs), `width` thick.
void Frame(SpritePainter& p, Rect r, float radius, float width, Color c) {
    // A line is painted to both sides of its path, so the path runs half a width inside r and the
    // stroke's outer edge lands on r. For a 140 px square and width 10 the path runs from 5 to
    // 135.
    const float h = width / 2, x0 = r.x + h, y0 = r.y + h, x1 = r.x + r.width - h, y1 = r.y + r.height - h;
    // The corner radius of the path, not of the outer edge: radius 30 and width 10 give 25. It
    // stops at 0 when the radius is less than half the width.
    const float k = std::max(radius - h, 0.0f);
    p.Line({x0 + k, y0}, {x1 - k, y0}, width, c);
    p.Line({x0 + k, y1}, {x1 - k, y1}, width, c);
    p.Line({x0, y0 + k}, {x0, y1 - k}, width, c);
    p.Line({x1, y0 + k}, {x1, y1 - k}, width, c);
    // With no radius left the four edges already meet at the corners, so there is nothing for the
    // arcs to join.
    if (k <= 0) return;
    // Angles run counter-clockwise from the right with y upwards, so the quarters are lower left,
    // lower right, upper right and upper left.
    Arc(p, {x0 + k, y0 + k}, k, 180, 270, width, c, 6);
    Arc(p, {x1 - k, y0 + k}, k, 270, 360, width, c, 6);
    Arc(p, {x1 - k, y1 - k}, k, 0, 90, width, c, 6);
    Arc(p, {x0 + k, y1 - k}, k, 90, 180, width, c, 6);
}

/// A raised rounded block: a darker lip under the face, a soft shine on the upper half.
void Raised(SpritePainter& p, Rect r, float radius, Color c) {
    // The lip is 8 px whatever the block's height, while the shine scales with it: on a 120 px
    // button the face starts at y 8 and the shine covers about y 66 to 104. A 9-slice border must
    // therefore hold the radius plus those 8 px.
    p.FillRoundedRect(r, radius, Shade(c, 0.68f));
    p.FillRoundedRect({r.x, r.y + 8, r.width, r.height - 8}, radius, c);
    p.FillRoundedRect({r.x + r.width * 0.1f, r.y + r.height * 0.55f, r.width * 0.8f, r.height * 0.32f},
                      radius * 0.5f, WithAlpha(Color::white(), 0.25f));
}

// The disc, at 0.8 of r, just covers the star's notches at 0.78, so only the eight tips stand out
// as teeth. The hole is painted rather than cut through, so the caller passes the colour that lies
// behind the gear.
void Gear(SpritePainter& p, Vector2 c, float r, Color fill, Color hole) {
    p.FillPolygon(StarPoints(c, r, r * 0.78f, 8, 0), fill);
    p.FillCircle(c, r * 0.8f, fill);
    p.FillCircle(c, r * 0.36f, hole);
}

}  // namespace

SpritePtr MakeCombo(const std::string& name, int index) {
    // Words and colours are paired by index. Raising ComboCount without adding a word would leave
    // a null pointer here for Caption to draw.
    static constexpr const char* kWords[ComboCount] = {
        "Nice!", "Good!", "Great!", "Cool!", "Super!", "Awesome!", "Amazing!", "Excellent!", "Fantastic!"};
    static constexpr Color kColours[ComboCount] = {Rgb(90, 190, 250),  Rgb(100, 200, 110), Rgb(255, 170, 40),
                                                   Rgb(70, 200, 200),  Rgb(240, 90, 90),   Rgb(170, 110, 230),
                                                   Rgb(255, 120, 170), Rgb(250, 200, 40),  Rgb(255, 110, 60)};
    // An index out of range shows the nearest banner: -1 gives "Nice!" and 9 gives "Fantastic!".
    index = std::clamp(index, 0, ComboCount - 1);
    const Color c = kColours[index];
    SpritePainter p(360, 128);
    // Tails behind the band, then the band, then the word.
    p.FillPolygon({{4, 30}, {64, 30}, {64, 84}, {4, 84}, {24, 57}}, Shade(c, 0.62f));
    // The left tail mirrored about x 180 (each x becomes 360 - x). Both tails reach 34 px under
    // the band, which hides where they join.
    p.FillPolygon({{356, 30}, {296, 30}, {296, 84}, {356, 84}, {336, 57}}, Shade(c, 0.62f));
    p.FillRoundedRect({30, 20, 300, 84}, 24, Shade(c, 0.75f));
    p.FillRoundedRect({30, 26, 300, 78}, 24, c);
    p.FillRoundedRect({46, 70, 268, 22}, 11, WithAlpha(Color::white(), 0.25f));
    Caption(p, kWords[index], {30, 26, 300, 78}, 46, Color::white(), Shade(c, 0.45f), 4);
    p.FillPolygon(StarPoints({22, 108}, 14, 6, 5), Rgb(255, 236, 120));
    p.FillPolygon(StarPoints({338, 110}, 12, 5, 5), Rgb(255, 236, 120));
    // The middle star has little room: with radius 9 at y 118 it stays above the band's top at 104
    // and below the sprite's edge at 128.
    p.FillPolygon(StarPoints({180, 118}, 9, 4, 5), Rgb(255, 255, 200));
    return p.Register(name);
}

// The 48 px border is the 40 px corner radius plus the 8 px lip of Raised, so the face's lower
// corners also keep their shape when the button is stretched.
SpritePtr MakeButton(const std::string& name, Color colour) {
    SpritePainter p(120, 120);
    Raised(p, {0, 0, 120, 120}, 40, colour);
    return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {48, 48, 48, 48});
}

SpritePtr MakeIconButton(const std::string& name, IconButton kind) {
    // Looked up by the numeric value of kind, so the colours must stay in the order of the
    // IconButton enum, and a new kind needs its colour at the matching place.
    static constexpr Color kFaces[] = {Rgb(90, 170, 250), Rgb(240, 80, 80),   Rgb(170, 120, 230),
                                       Rgb(90, 170, 250), Rgb(100, 200, 110), Rgb(100, 200, 110),
                                       Rgb(255, 170, 40), Rgb(140, 150, 170)};
    const Color face = kFaces[int(kind)];
    const Color ink = Color::white();
    SpritePainter p(128, 128);
    // The face sits higher than this disc and covers its top, so the darker colour shows mainly as
    // a crescent along the bottom.
    p.FillCircle({64, 60}, 62, Shade(face, 0.68f));
    p.FillCircle({64, 66}, 60, face);
    p.FillEllipse({64, 96}, {40, 16}, WithAlpha(Color::white(), 0.25f));
    // The symbols are placed around the face's centre, which is 2 px above the sprite's own.
    const Vector2 c{64, 66};
    switch (kind) {
        case IconButton::Pause:
            p.FillRoundedRect({44, 42, 14, 48}, 5, ink);
            p.FillRoundedRect({70, 42, 14, 48}, 5, ink);
            break;
        case IconButton::Close:
            p.Line({44, 46}, {84, 86}, 14, ink);
            p.Line({44, 86}, {84, 46}, 14, ink);
            break;
        case IconButton::Skin:  // a painter's palette
            p.FillEllipse(c, {36, 28}, ink);
            // The thumb hole is a spot in the face's colour, so it looks cut out of the palette.
            p.FillCircle({78, 54}, 7, face);
            p.FillCircle({48, 74}, 6, Rgb(240, 80, 80));
            p.FillCircle({62, 84}, 6, Rgb(255, 200, 50));
            p.FillCircle({78, 78}, 6, Rgb(90, 190, 90));
            p.FillCircle({48, 56}, 6, Rgb(80, 140, 240));
            break;
        case IconButton::Home:
            p.FillPolygon({{64, 98}, {100, 66}, {28, 66}}, ink);
            // The walls reach y 70, 4 px into the roof, so no gap shows between the two shapes.
            p.FillRect({38, 36, 52, 34}, ink);
            p.FillRoundedRect({57, 36, 14, 20}, 3, face);
            break;
        case IconButton::Replay:
            Arc(p, c, 24, 60, 330, 10, ink, 14);
            p.FillPolygon({OnCircle(c, 12, 60), OnCircle(c, 36, 60), OnCircle(c, 26, 100)}, ink);
            break;
        case IconButton::Play:
            // The corners average to (64, 66), the face's centre, so the triangle looks balanced
            // although its box sits right of the middle.
            p.FillPolygon({{50, 40}, {50, 92}, {92, 66}}, ink);
            break;
        case IconButton::Ads:
            p.FillRoundedRect({32, 44, 64, 44}, 10, ink);
            p.FillPolygon({{56, 54}, {56, 78}, {76, 66}}, face);
            break;
        case IconButton::Settings:
            Gear(p, c, 34, ink, face);
            break;
    }
    return p.Register(name);
}

// The panels differ in size, so each case makes its own painter and returns from inside its
// braces.
SpritePtr MakePanel(const std::string& name, Panel kind) {
    switch (kind) {
        case Panel::Popup: {
            SpritePainter p(160, 160);
            p.FillRoundedRect({0, 0, 160, 160}, 44, Rgb(150, 96, 60));
            p.FillRoundedRect({6, 10, 148, 144}, 38, Rgb(255, 246, 228));
            // This tint ends at y 60, exactly at the lower border, so a taller popup doesn't
            // stretch it upwards.
            p.FillRoundedRect({18, 20, 124, 40}, 20, WithAlpha(Rgb(240, 222, 196), 0.6f));
            return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {60, 60, 60, 60});
        }
        case Panel::Title: {
            SpritePainter p(200, 90);
            Raised(p, {0, 0, 200, 90}, 30, Rgb(255, 150, 60));
            return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {44, 40, 44, 40});
        }
        case Panel::Bar: {
            SpritePainter p(120, 120);
            p.FillRoundedRect({0, 0, 120, 120}, 40, Rgb(20, 24, 40, 0.3f));
            return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {48, 48, 48, 48});
        }
        case Panel::Cell: {
            SpritePainter p(140, 140);
            p.FillRoundedRect({0, 0, 140, 140}, 30, Rgb(214, 196, 170));
            p.FillRoundedRect({4, 6, 132, 130}, 26, Color::white());
            return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {40, 40, 40, 40});
        }
        case Panel::Toast: {
            SpritePainter p(120, 80);
            p.FillRoundedRect({0, 0, 120, 80}, 40, Rgb(30, 30, 44, 0.82f));
            // Borders of 39 px leave 2 of the 80 rows to stretch, while the round ends keep almost
            // their whole shape.
            return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {40, 39, 40, 39});
        }
        case Panel::Booster: {
            SpritePainter p(120, 120);
            p.FillRoundedRect({0, 0, 120, 120}, 36, Rgb(255, 255, 255, 0.55f));
            p.FillRoundedRect({4, 4, 112, 112}, 32, Rgb(255, 250, 240, 0.6f));
            return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {44, 44, 44, 44});
        }
        case Panel::Count: {
            SpritePainter p(48, 48);
            p.FillRoundedRect({0, 0, 48, 48}, 24, Color::white());
            p.FillRoundedRect({4, 4, 40, 40}, 20, Rgb(235, 60, 60));
            // The badge is a full disc, so the borders take all but the middle 2 x 2 px; it can
            // widen into a pill for longer numbers.
            return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {23, 23, 23, 23});
        }
        case Panel::White: {
            SpritePainter p(8, 8);
            p.Fill(Color::white());
            // One flat colour has no corners to protect, so it needs no borders.
            return p.Register(name);
        }
    }
    // Reached only by a value that is no named panel; nothing is registered then.
    return nullptr;
}

// Both looks share size and borders and differ only in colour, so switching between them moves
// nothing.
SpritePtr MakeTab(const std::string& name, bool selected) {
    SpritePainter p(120, 96);
    const Color c = selected ? Rgb(255, 150, 60) : Rgb(226, 210, 186);
    p.FillRoundedRect({0, 0, 120, 96}, 32, Shade(c, 0.8f));
    p.FillRoundedRect({0, 6, 120, 90}, 32, c);
    // This also paints over the darker lip, so the tab meets its list without a line.
    p.FillRect({0, 0, 120, 20}, c);  // square lower corners: the tab sits on its list
    return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {40, 24, 40, 40});
}

SpritePtr MakeSelectFrame(const std::string& name) {
    SpritePainter p(140, 140);
    Frame(p, {0, 0, 140, 140}, 30, 10, Rgb(70, 200, 90));
    // A thin light line inside the green stroke: it covers 3 to 6 px from the edge, while the
    // green reaches 10. Its radius is 3 px smaller for its 3 px inset, so the curves of both share
    // their centres.
    Frame(p, {3, 3, 134, 134}, 27, 3, WithAlpha(Color::white(), 0.6f));
    return p.Register(name, {0.5f, 0.5f}, Sprite::DefaultPixelsPerUnit, {40, 40, 40, 40});
}

SpritePtr MakeComingSoon(const std::string& name) {
    SpritePainter p(132, 52);
    p.FillRoundedRect({0, 0, 132, 52}, 26, Rgb(50, 50, 64, 0.9f));
    // The padlock's body ends at x 30, before the caption's box starts at 34. Its shackle is
    // centred on the middle of the body's top edge, at (22, 28).
    p.FillRoundedRect({14, 14, 16, 14}, 3, Color::white());
    Arc(p, {22, 28}, 6, 0, 180, 3, Color::white(), 6);
    Caption(p, "SOON", {34, 4, 92, 44}, 24, Color::white(), Color::clear(), 0);
    return p.Register(name);
}

SpritePtr MakeIcon(const std::string& name, Icon kind) {
    SpritePainter p(64, 64);
    const Vector2 c{32, 32};
    const Color ink = Rgb(80, 70, 90);
    switch (kind) {
        case Icon::Plus:
            p.FillCircle(c, 30, Rgb(60, 170, 70));
            p.FillCircle(c + Vector2{0, 2}, 28, Rgb(90, 205, 100));
            p.FillRoundedRect({14, 27, 36, 10}, 4, Color::white());
            p.FillRoundedRect({27, 14, 10, 36}, 4, Color::white());
            break;
        case Icon::Star:
            p.FillPolygon(StarPoints(c, 30, 13, 5), Rgb(230, 150, 20));
            // Moved up by 1 px, so the darker star behind shows a little more below than above.
            p.FillPolygon(StarPoints(c + Vector2{0, 1}, 26, 11, 5), Rgb(255, 214, 60));
            break;
        case Icon::StarEmpty:
            // The outer star is the same as in Star, so filling or emptying a star doesn't change
            // its outline.
            p.FillPolygon(StarPoints(c, 30, 13, 5), Rgb(150, 150, 160));
            p.FillPolygon(StarPoints(c + Vector2{0, 1}, 24, 10, 5), Rgb(210, 210, 218));
            break;
        case Icon::Lock:
            // Centred on the body's top edge at y 38; the body, drawn next, covers the lower ends
            // of the shackle.
            Arc(p, {32, 38}, 12, 0, 180, 6, ink, 10);
            p.FillRoundedRect({14, 6, 36, 32}, 6, ink);
            p.FillCircle({32, 24}, 4, Color::white());
            break;
        case Icon::Music:
            p.FillEllipse({22, 16}, {10, 8}, ink);
            p.Line({30, 16}, {30, 54}, 5, ink);
            p.FillPolygon({{30, 56}, {48, 48}, {48, 38}, {30, 46}}, ink);
            break;
        case Icon::Sound:
            p.FillPolygon({{8, 24}, {20, 24}, {34, 12}, {34, 52}, {20, 40}, {8, 40}}, ink);
            // Both waves spread from the speaker's mouth at (34, 32). The wider one reaches about
            // x 56 with its stroke, inside the 64 px sprite.
            Arc(p, {34, 32}, 10, -45, 45, 4, ink, 5);
            Arc(p, {34, 32}, 20, -45, 45, 4, ink, 6);
            break;
        case Icon::Vibrate:
            p.FillRoundedRect({20, 6, 24, 52}, 5, ink);
            p.FillRoundedRect({24, 14, 16, 36}, 2, Color::white());
            // One zigzag on each side of the phone, 7 px from its body before the stroke's width:
            // x 7 to 13 on the left and 51 to 57 on the right.
            for (float x : {10.0f, 54.0f}) {
                p.Line({x - 3, 20}, {x + 3, 27}, 3, ink);
                p.Line({x + 3, 27}, {x - 3, 34}, 3, ink);
                p.Line({x - 3, 34}, {x + 3, 41}, 3, ink);
            }
            break;
    }
    return p.Register(name);
}

}  // namespace LoomkitSample::Art::Makers

namespace LoomkitSample::Art::Makers {

SpritePtr MakeRewardIcon(const std::string& name, RewardIcon kind) {
    SpritePainter p(96, 96);
    const Vector2 c{48, 48};
    switch (kind) {
        case RewardIcon::Coin:
            PaintCoin(p, c, 96);
            break;
        case RewardIcon::Diamond: {
            // The point is at the bottom because y grows upwards; the stone is widest at y 58,
            // where the line below separates crown and point.
            const std::vector<Vector2> outline{{48, 6}, {90, 58}, {72, 84}, {24, 84}, {6, 58}};
            p.FillPolygon(outline, Kit::Rgb(40, 140, 220));
            p.FillPolygon({{48, 14}, {80, 58}, {66, 76}, {30, 76}, {16, 58}}, Kit::Rgb(90, 200, 250));
            // Shares its upper corners with the lighter face beneath, so the highlight ends flush
            // with the top edge.
            p.FillPolygon({{30, 76}, {40, 62}, {56, 62}, {66, 76}}, Kit::Rgb(190, 240, 255));
            p.Line({16, 58}, {80, 58}, 3, Kit::Rgb(40, 140, 220));
            break;
        }
        case RewardIcon::Heart:
            p.FillPolygon(Kit::HeartPoints(c, 88), Kit::Rgb(200, 40, 60));
            p.FillPolygon(Kit::HeartPoints(c + Vector2{0, 3}, 76), Kit::Rgb(245, 80, 95));
            p.FillCircle({32, 62}, 8, Kit::Rgb(255, 190, 200));
            break;
    }
    return p.Register(name);
}

SpritePtr MakeRewardBanner(const std::string& name) {
    SpritePainter p(360, 360);
    const Vector2 c{180, 180};
    // A soft golden glow with rays, behind the reward's icon.
    for (int ray = 0; ray < 12; ++ray) {
        // Twelve rays at 30 degree steps fill the circle; each is 14 degrees wide, which leaves
        // gaps of 16. Their length of 176 stays inside the sprite's half width of 180.
        const float at = ray * 30.0f;
        p.FillPolygon({c, Kit::OnCircle(c, 176, at - 7), Kit::OnCircle(c, 176, at + 7)},
                      Kit::Rgb(255, 230, 120, 0.45f));
    }
    // Largest disc first: the radius falls from 120 to 40 while the alpha rises from 0.18 to 0.58.
    // Smaller discs lie on top of larger ones, so the glow builds towards the centre; in the
    // reverse order the big discs would veil the small ones.
    for (int ring = 0; ring < 6; ++ring)
        p.FillCircle(c, 120.0f - ring * 16.0f, Kit::Rgb(255, 225, 110, 0.18f + ring * 0.08f));
    return p.Register(name);
}

}  // namespace LoomkitSample::Art::Makers
