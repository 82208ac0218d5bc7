/*
 * Converts a small scene of sprite renderers into a UI canvas and checks both results: the
 * returned hierarchy and the PNG files written beside it. The main fixture builds the atlas, the
 * layered scene and a converter that points into a fresh temporary folder. The tests built on it
 * call Convert once and then look at the canvas, the folder or the log. Teardown deletes the
 * temporary folder, so no test sees another's pictures. The table at the end checks how object
 * names become file names and needs neither engine nor scene.
 */
#include "core/editor/ConvertToCanvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using Loomkit::Assistants::PSDToUI::Scripts::ConvertToCanvas;

// A colour no other pixel of the atlas has, so a copy that is shifted, flipped or mixed shows.
Color PixelAt(int x, int y) {
    // Red depends on the column alone and green on the row alone, so a wrong pixel tells which way
    // it moved. Pixel (2, 1) has red 50, green 170, blue 27 and alpha 252. Every channel is a
    // whole number of 255ths, which an eight-bit PNG can hold exactly.
    return Color(float(10 + x * 20) / 255.0f, float(200 - y * 30) / 255.0f,
                 float((x * 7 + y * 13) % 256) / 255.0f, float(255 - x - y) / 255.0f);
}

TexturePtr Atlas(int width, int height) {
    TexturePtr texture = Texture::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y, PixelAt(x, y));
    return texture;
}

// IMG_Load gives null for a file it can't open or decode, so the caller asserts on the result and
// prints IMG_GetError.
TexturePtr LoadPng(const fs::path& file) {
    return Texture::Adopt(IMG_Load(file.string().c_str()));
}

// Folders are listed as well as files, each by its path relative to the start. The set removes any
// dependence on the order the disk returns. A folder that doesn't exist makes the iterator throw.
std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

// A layered picture as the sprite importer lays it out:
//   Art (at (2, 1))
//     background      a 6x4 sprite of the whole atlas, at the centre
//     header (0, 3)   title_1 at (1, 2): the atlas's 3x2 rectangle at (2, 1); title_2 the same sprite
//     footer          button (scaled 2x)
//     mid             "../../escape me" (a crafted name)
//     plain           a group of no layout kind, with an empty group inside
class ConvertToCanvasTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // path is only valid to copy after the call.
        std::string pattern = (fs::temp_directory_path() / "orchard-convert-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        // Neither "art" nor "sprites" exists yet, so the converter has to create both levels.
        picturesDir = scratch / "art" / "sprites";

        atlas = Atlas(6, 4);
        whole = Sprite::Create("whole", atlas);
        // Covers columns 2 to 4 and rows 1 to 2 of the atlas, with the pivot at (0, 1). The
        // off-centre pivot shows whether the conversion carries it over or falls back to the
        // middle.
        title = Sprite::CreateFromRect("title", atlas, Rect{2, 1, 3, 2}, {0, 1});

        art = GameObject::Create("Art");
        // The root stands away from the world origin on purpose of the position checks: title_1 is
        // at (3, 6) in the world but at (1, 5) relative to the root, and only the second gives the
        // expected (100, 500).
        art->transform()->SetPosition({2, 1, 0});
        Layer("background", art, whole, {0, 0});
        GameObject* header = Group("header", art, {0, 3});
        // The tint must reach the image's colour and must not be baked into the picture, which is
        // later compared with the untinted atlas pixels.
        Layer("title_1", header, title, {1, 2})
            ->GetComponent<SpriteRenderer>()
            ->SetColor(Color(1, 0, 0, 0.5f));
        Layer("title_2", header, title, {-1, 2});
        GameObject* footer = Group("footer", art, {0, -3});
        Layer("button", footer, whole, {0, 0})->transform()->SetLocalScale({2, 2, 1});
        GameObject* mid = Group("mid", art, {0, 0});
        Layer("../../escape me", mid, title, {0, 0});
        GameObject* plain = Group("plain", art, {0, 0});
        Group("empty", plain, {0, 0});

        // The converter sits on the root of the scene it converts, so Convert takes only the
        // resolution.
        converter = art->AddComponent<ConvertToCanvas>();
        converter->SetDirectory(picturesDir.string());
    }
    void TearDown() override {
        // The error_code form doesn't throw, so a folder that can't be removed doesn't keep the
        // base teardown from running.
        std::error_code ec;
        fs::remove_all(scratch, ec);
        EngineTest::TearDown();
    }

    // The position is local to the parent, so nested offsets add up: title_1 at (1, 2) in a header
    // at (0, 3) is 5 units above the root.
    static GameObject* Group(const std::string& name, GameObject* parent, Vector2 at) {
        GameObject* obj = GameObject::Create(name, parent->transform());
        obj->transform()->SetLocalPosition({at.x, at.y, 0});
        return obj;
    }
    // The sprite may be null; the renderer is added all the same, which gives the layer without a
    // sprite used further down.
    static GameObject* Layer(const std::string& name, GameObject* parent, SpritePtr sprite, Vector2 at) {
        GameObject* obj = Group(name, parent, at);
        obj->AddComponent<SpriteRenderer>()->SetSprite(std::move(sprite));
        return obj;
    }
    static std::vector<std::string> ChildNames(Transform* t) {
        std::vector<std::string> names;
        for (Transform* child : t->children())
            names.push_back(child->gameObject()->name());
        return names;
    }

    fs::path scratch, picturesDir;
    TexturePtr atlas;
    SpritePtr whole, title;
    GameObject* art = nullptr;
    ConvertToCanvas* converter = nullptr;
};

TEST_F(ConvertToCanvasTest, BuildsAnOverlayCanvasScaledForTheLayoutWithTheSceneMirroredInReverseOrder) {
    EXPECT_EQ(converter->dir, picturesDir.string());
    // This resolution differs from the 1080 by 1920 used by the other tests, so a fixed reference
    // resolution in the converter would fail here.
    GameObject* canvasObject = converter->Convert({720, 1280});
    ASSERT_NE(canvasObject, nullptr);
    EXPECT_EQ(canvasObject->name(), "Canvas");
    auto* canvas = canvasObject->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
    auto* scaler = canvasObject->GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution(), Vector2(720, 1280));
    EXPECT_EQ(scaler->screenMatchMode(), CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.5f);
    EXPECT_NE(canvasObject->GetComponent<GraphicRaycaster>(), nullptr);

    ASSERT_EQ(ChildNames(canvasObject->transform()), std::vector<std::string>{"Art"});
    Transform* root = canvasObject->transform()->GetChild(0);
    // Each level is walked from its last child to its first.
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"plain", "mid", "footer", "header", "background"}));
    // The reversal applies inside groups too: title_1 was created first and so comes last.
    EXPECT_EQ(ChildNames(root->Find("header")), (std::vector<std::string>{"title_2", "title_1"}));
    EXPECT_EQ(ChildNames(root->Find("mid")), std::vector<std::string>{"../../escape me"});
    EXPECT_EQ(ChildNames(root->Find("plain")), std::vector<std::string>{"empty"});
    // A group with no children is still converted and isn't dropped.
    EXPECT_EQ(root->Find("plain/empty")->childCount(), 0);
    // Sprites become images and are not walked into; groups get no image.
    EXPECT_NE(root->Find("background")->GetComponent<Image>(), nullptr);
    EXPECT_EQ(root->Find("header")->GetComponent<Image>(), nullptr);
    // The scene itself is left as it was.
    EXPECT_EQ(ChildNames(art->transform()),
              (std::vector<std::string>{"background", "header", "footer", "mid", "plain"}));
    EXPECT_NE(art->transform()->Find("header/title_1")->GetComponent<SpriteRenderer>(), nullptr);
}

// One group, given by its path below "Art", with the rectangle it must get. Where the two anchors
// are equal on an axis, sizeDelta is the full size on that axis; where they span the parent, it is
// the difference from the parent's size.
struct LayoutCase {
    const char* group;
    Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
};

class ConvertToCanvasLayoutTest : public ConvertToCanvasTest,
                                  public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ConvertToCanvasLayoutTest, GroupsAreStretchedOrLaidOutAsTheirBand) {
    const LayoutCase& c = GetParam();
    GameObject* canvasObject = converter->Convert({1080, 1920});
    // Find takes a path with slashes, so a nested group such as "plain/empty" is reached in the
    // same way as a direct child.
    RectTransform* rect =
        RectTransform::Of(canvasObject->transform()->Find(std::string("Art/") + c.group)->gameObject());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin(), c.anchorMin);
    EXPECT_EQ(rect->anchorMax(), c.anchorMax);
    EXPECT_EQ(rect->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect->anchoredPosition(), c.anchoredPosition);
    EXPECT_EQ(rect->sizeDelta(), c.sizeDelta);
}

// With a centred pivot, the header's position of -150 and height of 300 put its top edge at -150 +
// 150 = 0, right at the parent's top. The footer mirrors this at the bottom, and mid reaches 250
// to each side of the middle line. Groups with other names fill their parent, at every depth
// tested.
INSTANTIATE_TEST_SUITE_P(Bands, ConvertToCanvasLayoutTest,
                         ::testing::Values(LayoutCase{"header", {0, 1}, {1, 1}, {0, -150}, {0, 300}},
                                           LayoutCase{"footer", {0, 0}, {1, 0}, {0, 150}, {0, 300}},
                                           LayoutCase{"mid", {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 500}},
                                           LayoutCase{"plain", {0, 0}, {1, 1}, {0, 0}, {0, 0}},
                                           LayoutCase{"plain/empty", {0, 0}, {1, 1}, {0, 0}, {0, 0}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter name, so "plain/empty" is turned into "plain_empty".
                             std::string name = info.param.group;
                             for (char& ch : name)
                                 if (ch == '/') ch = '_';
                             return name;
                         });

// The root's own place in the scene, (2, 1), must not show up as an offset: it fills the canvas
// exactly.
TEST_F(ConvertToCanvasTest, TheConvertedObjectsRectangleCoversTheCanvas) {
    GameObject* canvasObject = converter->Convert({1080, 1920});
    RectTransform* rect = RectTransform::Of(canvasObject->transform()->GetChild(0)->gameObject());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->sizeDelta(), Vector2(0, 0));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 0));
}

TEST_F(ConvertToCanvasTest, ImagesSitWhereTheirSpritesSitOneCanvasUnitPerPixel) {
    GameObject* canvasObject = converter->Convert({1080, 1920});
    Transform* root = canvasObject->transform()->GetChild(0);

    RectTransform* titleRect = RectTransform::Of(root->Find("header/title_1")->gameObject());
    ASSERT_NE(titleRect, nullptr);
    // (1, 2) inside a header at (0, 3): 5 units above the converted object's origin, 100 pixels a unit.
    EXPECT_EQ(titleRect->anchoredPosition(), Vector2(100, 500));
    // The size comes from the sprite's pixels, 3 by 2, and isn't multiplied by 100 as the position
    // is.
    EXPECT_EQ(titleRect->sizeDelta(), Vector2(3, 2));
    EXPECT_EQ(titleRect->pivot(), Vector2(0, 1));
    auto* titleImage = root->Find("header/title_1")->GetComponent<Image>();
    EXPECT_EQ(titleImage->color(), Color(1, 0, 0, 0.5f));
    ASSERT_NE(titleImage->sprite(), nullptr);
    // The rectangle starts at (0, 0) and not at (2, 1), so the image uses a sprite of the cut-out
    // picture and not a region of the atlas.
    EXPECT_EQ(titleImage->sprite()->rect(), (Rect{0, 0, 3, 2}));
    EXPECT_EQ(titleImage->sprite()->name(), "title");

    RectTransform* buttonRect = RectTransform::Of(root->Find("footer/button")->gameObject());
    // The footer lies 3 units below the root and the button adds nothing, which gives -300.
    EXPECT_EQ(buttonRect->anchoredPosition(), Vector2(0, -300));
    EXPECT_EQ(buttonRect->sizeDelta(), Vector2(12, 8)) << "a scaled sprite scales its image";
    EXPECT_EQ(RectTransform::Of(root->Find("header/title_2")->gameObject())->anchoredPosition(),
              Vector2(-100, 500));
}

TEST_F(ConvertToCanvasTest, WritesEachLayersPixelsIntoTheFolderItMakes) {
    // Makes sure the folder found afterwards is the converter's own work.
    ASSERT_FALSE(fs::exists(picturesDir));
    converter->Convert({1080, 1920});
    ASSERT_TRUE(fs::is_directory(picturesDir));
    // Numbered copies of a layer share one file; the crafted name stays inside the folder.
    EXPECT_EQ(FilesUnder(picturesDir),
              (std::set<std::string>{"background.png", "title.png", "button.png", "______escape_me.png"}));
    // Lists from two levels further up, because "../../escape me" joined to the pictures folder
    // would land directly in the scratch folder, where the check above wouldn't see it.
    EXPECT_EQ(FilesUnder(scratch), (std::set<std::string>{"art", "art/sprites", "art/sprites/background.png",
                                                          "art/sprites/title.png", "art/sprites/button.png",
                                                          "art/sprites/______escape_me.png"}));

    // x0 and y0 are the atlas pixel that must appear at (0, 0) of the picture.
    struct Expected {
        const char* file;
        int x0, y0, width, height;
    };
    for (const Expected& e : {Expected{"background.png", 0, 0, 6, 4}, Expected{"title.png", 2, 1, 3, 2},
                              Expected{"______escape_me.png", 2, 1, 3, 2}}) {
        SCOPED_TRACE(e.file);
        TexturePtr read = LoadPng(picturesDir / e.file);
        ASSERT_NE(read, nullptr) << IMG_GetError();
        ASSERT_EQ(read->width(), e.width);
        ASSERT_EQ(read->height(), e.height);
        // Pixel (0, 0) of title.png must equal atlas pixel (2, 1), and so on across the rectangle.
        // The first mismatch ends the test and prints its coordinates.
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x)
                ASSERT_EQ(read->GetPixel(x, y), PixelAt(e.x0 + x, e.y0 + y)) << x << "," << y;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ConvertToCanvasTest, AFolderThatCannotBeMadeIsOneErrorAndTheHierarchyIsStillBuilt) {
    // Only the parent is created, so that a plain file can take the name the folder needs.
    fs::create_directories(picturesDir.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Convert runs.
    std::ofstream(picturesDir) << "a file where the folder should be";
    GameObject* canvasObject = converter->Convert({1080, 1920});
    EXPECT_EQ(log.Count(LogLevel::Error, "ConvertToCanvas: the pictures are not written"), 1);
    // The total is one as well, so the failure is reported once and not again for each layer.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(canvasObject->transform()->Find("Art/header/title_1")->GetComponent<Image>(), nullptr);
    // The file in the way must be neither deleted nor replaced.
    EXPECT_TRUE(fs::is_regular_file(picturesDir));
}

TEST_F(ConvertToCanvasTest, AnEmptyFolderSettingWritesNothingAnywhere) {
    converter->SetDirectory("");
    converter->Convert({1080, 1920});
    EXPECT_EQ(log.Count(LogLevel::Error, "ConvertToCanvas: no folder is set for the pictures"), 1);
    // An empty folder joined to a file name could mean the root of the disk or the working
    // directory, so both places are checked.
    EXPECT_FALSE(fs::exists("/background.png"));
    EXPECT_FALSE(fs::exists("background.png"));
}

TEST_F(ConvertToCanvasTest, ALayerWithoutASpriteIsLeftOutWithAWarning) {
    Layer("hole", art, nullptr, {0, 0});
    GameObject* canvasObject = converter->Convert({1080, 1920});
    EXPECT_EQ(log.Count(LogLevel::Warning, "ConvertToCanvas: 'hole' has no sprite"), 1);
    EXPECT_EQ(canvasObject->transform()->Find("Art/hole"), nullptr);
    // The four pictures of the ordinary layers are still written, and none is added for "hole".
    EXPECT_EQ(FilesUnder(picturesDir).size(), 4u);
}

struct NameCase {
    const char* label;
    const char* objectName;
    const char* fileName;
};

class PictureNameTest : public ::testing::TestWithParam<NameCase> {};

// At most one trailing underscore with digits is removed, then each byte other than a letter,
// digit, underscore or hyphen becomes an underscore. The order matters: "Layer 1" must give
// "Layer_1", and replacing the space first would make the 1 look like a copy number and lose it.
TEST_P(PictureNameTest, TrailingNumberGoesAndOnlyPlainCharactersStay) {
    EXPECT_EQ(ConvertToCanvas::PictureName(GetParam().objectName), GetParam().fileName);
}

// Replacement goes byte by byte, so the two bytes of an accented letter give two underscores, and
// "../../" gives six. A name with nothing left, such as "_7" after its number goes, becomes a
// single underscore so that the file still has a name.
INSTANTIATE_TEST_SUITE_P(
    Names, PictureNameTest,
    ::testing::Values(NameCase{"Plain", "leaf", "leaf"}, NameCase{"Numbered", "leaf_12", "leaf"},
                      NameCase{"OnlyTheLastGroup", "leaf_1_2", "leaf_1"},
                      NameCase{"BareUnderscore", "leaf_", "leaf_"},
                      NameCase{"DigitsWithoutUnderscore", "leaf12", "leaf12"},
                      NameCase{"NumberInside", "leaf_1x", "leaf_1x"},
                      NameCase{"Hyphen", "top-bar", "top-bar"}, NameCase{"Space", "Layer 1", "Layer_1"},
                      NameCase{"ParentSteps", "../../etc/passwd", "______etc_passwd"},
                      NameCase{"Backslash", "a\\b", "a_b"}, NameCase{"Dots", "..", "__"},
                      NameCase{"NonAscii", "p\xC3\xA9tale", "p__tale"}, NameCase{"Empty", "", "_"},
                      NameCase{"OnlyANumber", "_7", "_"}, NameCase{"Newline", "a\nb_3", "a_b"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

}  // namespace
