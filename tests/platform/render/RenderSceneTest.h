// A headless scene to draw: a fresh engine, a clean renderer with a small output, the program's sprite
// and layer registries emptied, and helpers that read the output in screen pixels.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextRasterizer.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/EngineTest.h"

class RenderSceneTest : public EngineTest {
protected:
    /// The output: 216x384 is a fifth of the reference screen, so 5 screen pixels make one output pixel.
    static constexpr int kOutW = 216, kOutH = 384;

    void SetUp() override {
        EngineTest::SetUp();
        renderer.Reset();
        SpriteRegistry::Clear();
        SortingLayers::Reset();
        ASSERT_TRUE(renderer.SetOutputSize(kOutW, kOutH));
        renderer.AttachToEngine();
    }
    void TearDown() override {
        renderer.Reset();
        SpriteRegistry::Clear();
        SortingLayers::Reset();
        TextRasterizer::Get().SetFontPath(TextRasterizer::DefaultFontPath);
        EngineTest::TearDown();
    }

    /// A quad over the whole reference screen, of `texture` (or solid) tinted by `color`.
    static DrawQuad FullScreen(Color color, SortKey key, const Texture* texture = nullptr) {
        DrawQuad q;
        q.texture = texture;
        q.corners[0] = {0, 0};
        q.corners[1] = {1080, 0};
        q.corners[2] = {1080, 1920};
        q.corners[3] = {0, 1920};
        q.color = color;
        q.key = key;
        return q;
    }

    /// A camera tagged "MainCamera" at (x, y, -10), orthographic with the default size.
    Camera* MakeCamera(float x = 0, float y = 0) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({x, y, -10});
        return go->AddComponent<Camera>();
    }
    /// The output pixel under a screen point (screen pixels, y up).
    Rgba AtScreen(float x, float y) const {
        const int px = int(x * kOutW / float(Screen::width()));
        const int py = int((float(Screen::height()) - y) * kOutH / float(Screen::height()));
        return PixelAt(renderer.surface(), px, py);
    }
    /// The output pixel under a world point seen through the main camera (at its default size and
    /// position (0, 0, -10): 100 screen pixels per unit, the origin at the screen's centre).
    Rgba AtWorld(float x, float y) const { return AtScreen(540 + x * 100, 960 + y * 100); }
    /// The clear colour as the output stores it.
    static Rgba Bytes(Color c) {
        auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        return {b(c.r), b(c.g), b(c.b), b(c.a)};
    }

    Renderer& renderer = Renderer::Get();
};

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
