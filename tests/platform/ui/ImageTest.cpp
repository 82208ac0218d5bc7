// Image geometry: simple, sliced and filled images (horizontal, vertical and radial fills), preserved
// aspect and native size, checked on the triangles an image hands to the renderer.
#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "tests/platform/ui/UITestSupport.h"

namespace {

/// Whether a point lies inside one of the mesh's triangles (edges included, with a small tolerance).
bool Covers(const UIMesh& mesh, Vector2 p) {
    // Index triples are read as triangles. Writing the bound as i + 2 < size skips an incomplete
    // last triple and avoids an unsigned wrap on an empty mesh, which covers nothing.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vector2 a = mesh.vertices[size_t(mesh.indices[i])].position;
        Vector2 b = mesh.vertices[size_t(mesh.indices[i + 1])].position;
        Vector2 c = mesh.vertices[size_t(mesh.indices[i + 2])].position;
        // Twice the signed area of the triangle o, u, v: its sign tells on which side of the line
        // from o to u the point v lies.
        auto cross = [](Vector2 o, Vector2 u, Vector2 v) {
            return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
        };
        float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        // A point is outside when it is left of one edge and right of another, so mixed signs
        // reject it and either winding is accepted. The tolerance applies to the doubled area, not
        // to a distance: along an edge 100 long it allows about 0.00001 units.
        bool neg = d1 < -1e-3f || d2 < -1e-3f || d3<-1e-3f, pos = d1> 1e-3f || d2 > 1e-3f || d3 > 1e-3f;
        if (!(neg && pos)) return true;
    }
    return false;
}

class ImageTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
        // A 200 x 100 image centred on its pivot: its rect is (-100, -50, 200, 100).
        image = MakeImage(canvas->transform(), "Image", {}, {200, 100});
    }
    // Builds a fresh mesh straight from the image's current settings, so a test can change a
    // setting and look again without running a frame.
    UIMesh Mesh() const {
        UIMesh m;
        image->PopulateMesh(m);
        return m;
    }
    // Leaves every fill setting defined, since they stay on the image between calls. A call
    // without the last argument turns the fill back to clockwise.
    void Fill(Image::FillMethod method, int origin, float amount, bool clockwise = true) {
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(method);
        image->SetFillOrigin(origin);
        image->SetFillAmount(amount);
        image->SetFillClockwise(clockwise);
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
};

struct LinearCase {
    Image::FillMethod method;
    int origin;
    float amount;
    // The corners expected at vertices 0 and 2 of the cut quad, first as positions in the image's
    // own rectangle, then as texture coordinates.
    Vector2 min, max, uvMin, uvMax;
};

struct RadialCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    float area;
    // The area alone cannot tell which side was filled: the left half and the right half both
    // measure 10000. One point that must be covered and one that must not settle it.
    Vector2 inside, outside;
};

}  // namespace

TEST_F(ImageTest, HorizontalAndVerticalFillsCutTheQuadAndItsTexture) {
    using F = Image::FillMethod;
    // The filled fraction applies to the position and the texture alike. A vertical fill of 0.1
    // from origin 1 keeps the top 10 of 100 units, y 40 to 50, and v from 0.9 to 1.
    const LinearCase cases[] = {
        {F::Horizontal, 0, 0.25f, {-100, -50}, {-50, 50}, {0, 0}, {0.25f, 1}},
        {F::Horizontal, 1, 0.25f, {50, -50}, {100, 50}, {0.75f, 0}, {1, 1}},
        {F::Vertical, 0, 0.5f, {-100, -50}, {100, 0}, {0, 0}, {1, 0.5f}},
        {F::Vertical, 1, 0.1f, {-100, 40}, {100, 50}, {0, 0.9f}, {1, 1}},
    };
    for (const LinearCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin);
        Fill(c.method, c.origin, c.amount);
        UIMesh m = Mesh();
        // Fatal, because the checks below index the vertices. Two opposite corners are then enough
        // to pin an upright rectangle.
        ASSERT_EQ(m.vertices.size(), 4u);
        EXPECT_NEAR(m.vertices[0].position.x, c.min.x, 1e-3f);
        EXPECT_NEAR(m.vertices[0].position.y, c.min.y, 1e-3f);
        EXPECT_NEAR(m.vertices[2].position.x, c.max.x, 1e-3f);
        EXPECT_NEAR(m.vertices[2].position.y, c.max.y, 1e-3f);
        EXPECT_NEAR(m.vertices[0].uv.x, c.uvMin.x, 1e-4f);
        EXPECT_NEAR(m.vertices[0].uv.y, c.uvMin.y, 1e-4f);
        EXPECT_NEAR(m.vertices[2].uv.x, c.uvMax.x, 1e-4f);
        EXPECT_NEAR(m.vertices[2].uv.y, c.uvMax.y, 1e-4f);
    }
    Fill(F::Horizontal, 0, 0);
    EXPECT_TRUE(Mesh().indices.empty()) << "nothing at 0";
    // An amount above 1 is brought down to 1 rather than refused, so the horizontal fill set just
    // before covers the whole 200 x 100.
    image->SetFillAmount(3);
    EXPECT_EQ(image->fillAmount(), 1.0f) << "clamped";
    EXPECT_NEAR(Mesh().Area(), 20000, 1e-2f);
}

TEST_F(ImageTest, RadialFillsTurnAroundTheirCentreFromTheirOrigin) {
    using F = Image::FillMethod;
    // Angles are swept as if the rectangle were a square and then stretched with it, so an eighth
    // ends exactly in a corner: 100 * 50 / 2 = 2500, an eighth of 20000. A true 45 degrees would
    // meet the bottom edge at x = -50 and cover only 1250.
    const RadialCase cases[] = {
        {"360 from the bottom, an eighth: up to the bottom-left corner",
         F::Radial360,
         0,
         0.125f,
         true,
         2500,
         {-60, -45},
         {-60, -10}},
        {"360 from the bottom, a quarter: the bottom-left quarter",
         F::Radial360,
         0,
         0.25f,
         true,
         5000,
         {-50, -25},
         {50, -25}},
        {"360 from the bottom, a half: the left half",
         F::Radial360,
         0,
         0.5f,
         true,
         10000,
         {-50, 40},
         {50, 0}},
        {"360 from the bottom, three quarters", F::Radial360, 0, 0.75f, true, 15000, {50, 25}, {50, -25}},
        {"360 from the bottom counter-clockwise: the bottom-right quarter",
         F::Radial360,
         0,
         0.25f,
         false,
         5000,
         {50, -25},
         {-50, -25}},
        {"360 from the top, a quarter: the top-right quarter",
         F::Radial360,
         2,
         0.25f,
         true,
         5000,
         {50, 25},
         {-50, 25}},
        {"360 from the right, an eighth", F::Radial360, 1, 0.125f, true, 2500, {90, -5}, {90, 5}},
        {"90 around the bottom-left corner, a half: the triangle under the top edge",
         F::Radial90,
         0,
         0.5f,
         true,
         10000,
         {-90, 40},
         {90, -40}},
        {"180 around the bottom edge, a half: the left half",
         F::Radial180,
         0,
         0.5f,
         true,
         10000,
         {-50, 0},
         {50, 0}},
        {"180 around the bottom edge counter-clockwise, a half: the right half",
         F::Radial180,
         0,
         0.5f,
         false,
         10000,
         {50, 0},
         {-50, 0}},
    };
    for (const RadialCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.method, c.origin, c.amount, c.clockwise);
        UIMesh m = Mesh();
        EXPECT_NEAR(m.Area(), c.area, 1.0f);
        EXPECT_TRUE(Covers(m, c.inside));
        EXPECT_FALSE(Covers(m, c.outside));
        for (const UIVertex& v : m.vertices) {  // every vertex on the rectangle, uvs following positions
            EXPECT_GE(v.position.x, -100.001f);
            EXPECT_LE(v.position.x, 100.001f);
            EXPECT_GE(v.position.y, -50.001f);
            EXPECT_LE(v.position.y, 50.001f);
            // Cutting must not squeeze the texture: each vertex keeps the coordinate its place has
            // in the full image. The centre, x = 0, gives u = 0.5, and the left edge gives 0.
            EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-4f);
            EXPECT_NEAR(v.uv.y, (v.position.y + 50) / 100, 1e-4f);
        }
    }
    // The eighth from the bottom is exactly the centre, the bottom's middle and the bottom-left corner.
    Fill(F::Radial360, 0, 0.125f);
    UIMesh eighth = Mesh();
    // The checks that follow rely on the vertex order as well as the count: the centre first, then
    // the start of the sweep, then its end.
    ASSERT_EQ(eighth.vertices.size(), 3u);
    EXPECT_NEAR(eighth.vertices[0].position.x, 0, 1e-3f);
    EXPECT_NEAR(eighth.vertices[1].position.y, -50, 1e-3f);
    EXPECT_NEAR(eighth.vertices[2].position.x, -100, 1e-3f);
    EXPECT_NEAR(eighth.vertices[2].position.y, -50, 1e-3f);

    image->SetFillOrigin(4);
    EXPECT_EQ(image->fillOrigin(), 0);
    // Not a number cannot be clamped the way 3 is, so the amount is left at the 0.125 set above.
    // This and the refused origin each log one error.
    image->SetFillAmount(NAN);
    EXPECT_EQ(image->fillAmount(), 0.125f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Image: ignored"), 2);
}

TEST_F(ImageTest, SlicedImagesKeepTheirBordersAndPreservedAspectKeepsTheShape) {
    // Borders of 10 pixels on a 40 pixel texture: each takes a quarter of it, which is why the
    // corner quad ends at u = 0.25.
    TexturePtr texture = Texture::Create(40, 40, Color::white());
    image->SetSprite(Sprite::Create("frame", texture, {0.5f, 0.5f}, 100, {10, 10, 10, 10}));
    image->SetType(Image::Type::Sliced);
    UIMesh m = Mesh();
    ASSERT_EQ(m.vertices.size(), 36u) << "nine quads";
    EXPECT_NEAR(m.Area(), 20000, 1e-2f);
    // The bottom-left corner quad is the border's size and takes the border's part of the texture.
    EXPECT_NEAR(m.vertices[2].position.x, -90, 1e-3f);
    EXPECT_NEAR(m.vertices[2].position.y, -40, 1e-3f);
    EXPECT_NEAR(m.vertices[2].uv.x, 0.25f, 1e-4f);
    image->SetFillCenter(false);
    // Without the centre quad the area loses what lies between the borders: (200 - 20) * (100 -
    // 20) = 14400, leaving 5600.
    EXPECT_NEAR(Mesh().Area(), 20000 - 180 * 80, 1e-2f);
    // Left and right borders of 10 need 20 units, so in a width of 10 each gets 5. The middle
    // column then has no width, and the whole 1000 is covered although the centre is not filled.
    image->rectTransform()->SetSizeDelta({10, 100});  // narrower than both borders: they shrink to meet
    EXPECT_NEAR(Mesh().Area(), 10 * 100 - 0, 1e-2f);

    image->rectTransform()->SetSizeDelta({100, 100});
    image->SetType(Image::Type::Simple);
    // A 2 to 1 sprite in a 100 x 100 rectangle keeps the full width and takes half the height,
    // centred: y from -25 to 25.
    image->SetSprite(Sprite::Create("wide", Texture::Create(100, 50), {0.5f, 0.5f}));
    image->SetPreserveAspect(true);
    UIMesh wide = Mesh();
    EXPECT_NEAR(wide.vertices[0].position.y, -25, 1e-3f);
    EXPECT_NEAR(wide.vertices[2].position.y, 25, 1e-3f);
    EXPECT_NEAR(wide.vertices[2].position.x, 50, 1e-3f);
}

TEST_F(ImageTest, NativeSizeIsThePixelSizeAtTheCanvasReferencePixelsPerUnit) {
    // Stretched anchors make the size depend on the parent. Setting a native size has to bring
    // them together, or the size delta would be added to the parent's size.
    image->rectTransform()->SetAnchorMin({0, 0});
    image->rectTransform()->SetAnchorMax({1, 1});
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(200, 100)) << "nothing without a sprite";
    image->SetSprite(Sprite::Create("icon", Texture::Create(64, 32), {0.5f, 0.5f}, 100));
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->anchorMax(), Vector2(0, 0)) << "the anchors collapse";
    EXPECT_EQ(image->rectTransform()->rect().width, 64);
    EXPECT_EQ(image->rectTransform()->rect().height, 32);
    // The same pixels at twice the density take half the room: 64 * 100 / 200 = 32, where the
    // sprite at 100 pixels per unit gave 64.
    image->SetSprite(Sprite::Create("dense", Texture::Create(64, 32), {0.5f, 0.5f}, 200));
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().width, 32);
}
