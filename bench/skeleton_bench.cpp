// Skeletons in a frame: 40 world skeletons whose keyed timelines move, scale, tint and switch their two
// slots, half of them always mixing from one animation into the other, each with a ghost trail of 10
// copies, updated and drawn headless onto a 540x960 software target. The baseline, in the same run: plain
// sprite renderers drawing the same sprites at the same places in the same colours (the target: the
// skeletons' frame at most 1.5 times the baseline's).
//
// The baseline replays a recorded cycle of the skeleton scene's frames, so both scenes change the same parts
// of the picture each frame and the renderer redraws the same damaged parts in both.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGhost.h"

namespace {

using namespace Spine;

constexpr int kSkeletons = 40, kColumns = 5;
constexpr int kCopies = 10;
constexpr int kOutW = 540, kOutH = 960;

constexpr const char* kBomb = R"({
  "slots": [{"name": "body"}, {"name": "fuse", "y": 0.4}],
  "skins": [{"name": "default", "sprite": "bench_body",
             "attachments": [{"slot": "fuse", "sprite": "bench_fuse"},
                             {"slot": "fuse", "name": "spark", "sprite": "bench_spark"}]}],
  "animations": [
    {"name": "swell", "duration": 0.7, "timelines": [
      {"slot": "body", "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.35, "x": 1.3, "y": 1.3},
                                 {"time": 0.7, "x": 1, "y": 1}],
       "color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.7, "color": [1, 0.8, 0.8, 1]}]},
      {"slot": "fuse", "attachment": [{"time": 0.2, "name": "spark"}, {"time": 0.5, "name": "fuse"}],
       "offset": [{"time": 0, "x": 0, "y": 0.4}, {"time": 0.7, "x": 0.1, "y": 0.45}]}]},
    {"name": "sway", "duration": 0.5, "timelines": [
      {"slot": "body", "offset": [{"time": 0, "x": -0.1}, {"time": 0.25, "x": 0.1}, {"time": 0.5, "x": -0.1}]},
      {"slot": "fuse", "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 1.5, "y": 1.5}],
       "color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.5, "color": [1, 1, 0.5, 0.8]}]}]}
  ]
})";

void MakeSprites() {
    SpritePainter body(64, 64);
    body.FillCircle({32, 32}, 30, {0.2f, 0.2f, 0.25f, 1}).FillCircle({24, 40}, 8, Color::white());
    SpriteRegistry::Register(body.MakeSprite("bench_body"));
    SpritePainter fuse(16, 32);
    fuse.FillRect({6, 0, 4, 32}, {0.6f, 0.4f, 0.2f, 1});
    SpriteRegistry::Register(fuse.MakeSprite("bench_fuse"));
    SpritePainter spark(32, 32);
    spark.FillCircle({16, 16}, 14, {1, 0.8f, 0.2f, 1});
    SpriteRegistry::Register(spark.MakeSprite("bench_spark"));
}

void StartScene() {
    Debug::SetConsoleEcho(false);
    Engine::Init({});
    SpriteRegistry::Clear();
    SkeletonDataAsset::Clear();
    MakeSprites();
    Renderer::Get().Reset();
    Renderer::Get().SetOutputSize(kOutW, kOutH);
    Renderer::Get().AttachToEngine();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>();
}

void EndScene() {
    Renderer::Get().Reset();
    SkeletonDataAsset::Clear();
    SpriteRegistry::Clear();
    Engine::Shutdown();
}

Vector3 Place(int i) {
    return {-4.0f + 2.0f * float(i % kColumns), -7.0f + 2.0f * float(i / kColumns), 0};
}

/// The skeleton scene, warmed up: every skeleton playing, its trail full. Returns the skeletons.
std::vector<SkeletonAnimation*> BuildSkeletons() {
    SkeletonDataAssetPtr asset = SkeletonDataAsset::RegisterJson("bench_bomb", Json::parse(kBomb));
    std::vector<SkeletonAnimation*> out;
    for (int i = 0; i < kSkeletons; ++i) {
        GameObject* go = GameObject::Create("Bomb");
        go->transform()->SetPosition(Place(i) - Vector3(0.6f, 0, 0));
        auto* s = go->AddComponent<SkeletonAnimation>(asset);
        auto* ghost = go->AddComponent<SkeletonGhost>();
        ghost->SetSpawnInterval(1.0f / 60.0f);
        ghost->SetMaximumGhosts(kCopies);
        ghost->SetFadeSpeed(0);
        ghost->SetColor({120, 160, 255, 160});
        s->animationState()->SetAnimation(0, i % 2 ? "sway" : "swell", true);
        out.push_back(s);
    }
    // The trail: a short flight to the final places leaves ten copies each.
    Engine::Frame();
    for (int f = 0; f < kCopies + 2; ++f) {
        for (SkeletonAnimation* s : out)
            s->transform()->Translate({0.05f, 0, 0});
        Engine::Frame();
    }
    return out;
}

/// Keeps the first half mixing: each time a mix ends, the other animation mixes in.
void KeepMixing(const std::vector<SkeletonAnimation*>& skeletons) {
    for (int i = 0; i < kSkeletons / 2; ++i) {
        AnimationState* state = skeletons[size_t(i)]->animationState();
        TrackEntryPtr current = state->GetCurrent(0);
        if (current && current->mixingFrom()) continue;
        const bool swell = current && current->animation()->name == "swell";
        if (TrackEntryPtr next = state->SetAnimation(0, swell ? "sway" : "swell", true))
            next->SetMixDuration(0.4f);
    }
}

void BM_SkeletonFrame(benchmark::State& state) {
    StartScene();
    std::vector<SkeletonAnimation*> skeletons = BuildSkeletons();
    size_t copies = 0;
    for (SkeletonAnimation* s : skeletons)
        copies += s->GetComponent<SkeletonGhost>()->copies().size();
    if (copies != size_t(kSkeletons * kCopies)) state.SkipWithError("the trails are not full");
    for (auto _ : state) {
        KeepMixing(skeletons);
        Engine::Frame();
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = double(Renderer::Get().lastFrameItemCount());
    state.SetItemsProcessed(state.iterations() * kSkeletons);
    EndScene();
}
BENCHMARK(BM_SkeletonFrame)->Unit(benchmark::kMicrosecond);

/// One quad the skeleton scene drew: its sprite, its world corners and its colour.
struct Placed {
    SpritePtr sprite;
    Vector3 bottomLeft, topRight;
    Color color;
};

/// Frames of the skeleton scene recorded for the baseline to replay (a looping cycle of its poses).
constexpr int kRecordedFrames = 120;

/// What the skeleton scene draws in one frame, trail copies first (they lie behind their skeleton).
void Collect(const std::vector<SkeletonAnimation*>& skeletons, std::vector<Placed>& out) {
    out.clear();
    for (SkeletonAnimation* s : skeletons) {
        const SkeletonGhost* ghost = s->GetComponent<SkeletonGhost>();
        const Color tint = ghost->color().ToColor();
        for (const GhostCopy& copy : ghost->copies())
            for (const GhostQuad& q : copy.quads)
                out.push_back(
                    {q.sprite, q.corners[0], q.corners[2], {tint.r, tint.g, tint.b, copy.alpha * q.alpha}});
        Transform* t = s->transform();
        for (const SkeletonDrawItem& item : s->drawList())
            out.push_back({item.sprite, t->TransformPoint({item.corners[0].x, item.corners[0].y, 0}),
                           t->TransformPoint({item.corners[2].x, item.corners[2].y, 0}), item.color});
    }
}

/// The skeleton scene's quads over its first recorded frames after the warm-up.
std::vector<std::vector<Placed>> RecordSkeletonFrames() {
    StartScene();
    std::vector<SkeletonAnimation*> skeletons = BuildSkeletons();
    std::vector<std::vector<Placed>> frames(kRecordedFrames);
    for (std::vector<Placed>& frame : frames) {
        KeepMixing(skeletons);
        Engine::Frame();
        Collect(skeletons, frame);
    }
    EndScene();
    return frames;
}

/// Puts a sprite renderer where a recorded quad was.
void PlaceSprite(SpriteRenderer* r, const Placed& q) {
    if (r->sprite() != q.sprite) r->SetSprite(SpriteRegistry::Find(q.sprite->name()));
    const Vector2 size = r->sprite()->worldSize();
    r->transform()->SetPosition((q.bottomLeft + q.topRight) * 0.5f);
    r->transform()->SetLocalScale(
        {(q.topRight.x - q.bottomLeft.x) / size.x, (q.topRight.y - q.bottomLeft.y) / size.y, 1});
    r->SetColor(q.color);
}

// The baseline: a sprite renderer per quad, moved, sized, tinted and switched each frame to what the
// skeleton scene drew in the same frame of its cycle.
void BM_SpriteRenderersBaseline(benchmark::State& state) {
    const std::vector<std::vector<Placed>> frames = RecordSkeletonFrames();
    StartScene();
    std::vector<SpriteRenderer*> renderers;
    for (const Placed& q : frames.front()) {
        auto* r = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        r->SetSprite(SpriteRegistry::Find(q.sprite->name()));
        renderers.push_back(r);
    }
    for (const std::vector<Placed>& frame : frames)
        if (frame.size() != renderers.size()) state.SkipWithError("the recorded frames differ in size");
    size_t at = 0;
    for (auto _ : state) {
        const std::vector<Placed>& frame = frames[at];
        at = (at + 1) % frames.size();
        for (size_t i = 0; i < renderers.size() && i < frame.size(); ++i)
            PlaceSprite(renderers[i], frame[i]);
        Engine::Frame();
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = double(Renderer::Get().lastFrameItemCount());
    state.SetItemsProcessed(state.iterations() * kSkeletons);
    EndScene();
}
BENCHMARK(BM_SpriteRenderersBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
