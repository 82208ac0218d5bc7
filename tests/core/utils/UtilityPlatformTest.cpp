// The Utility entries that lean on platform pieces: network reachability and its 3-second cache, the
// installed-apps bridge, screen points through a camera (behind it too), rectangle copies and the box mesh.
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/utils/Utility.h"
#include "platform/device/InstalledApps.h"
#include "platform/net/Reachability.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

using Loomkit::Assistants::Helper::Utility;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class UtilityPlatformTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Utility::ResetCaches();
        InstalledApps::Reset();
    }
    void TearDown() override {
        Reachability::SetOverride(std::nullopt);
        InstalledApps::Reset();
        Utility::ResetCaches();
        EngineTest::TearDown();
    }
    static void SetOnline(bool online) {
        Reachability::SetOverride(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                         : NetworkReachability::NotReachable);
    }
};

// ---- network ----

TEST_F(UtilityPlatformTest, InternetAnswersFollowTheReachabilityTheDeviceReports) {
    const std::tuple<NetworkReachability, bool> cases[] = {
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true},
    };
    for (const auto& c : cases) {
        Reachability::SetOverride(std::get<0>(c));
        SCOPED_TRACE(static_cast<int>(std::get<0>(c)));
        EXPECT_EQ(Utility::IsInternetAvailable(), std::get<1>(c));
        EXPECT_EQ(Utility::HasInternet(), std::get<1>(c));
    }
}

TEST_F(UtilityPlatformTest, DelayHasInternetAsksAgainOnlyEveryThreeSecondsOfTheFixedStepsUnscaledClock) {
    SetOnline(true);
    EXPECT_TRUE(Utility::DelayHasInternet()) << "the first call asks";
    SetOnline(false);
    Engine::Frames(60);
    EXPECT_TRUE(Utility::DelayHasInternet()) << "1 s later: the cached answer";
    Engine::Frames(119);
    EXPECT_GT(Time::fixedUnscaledTime(), 2.95f);
    EXPECT_TRUE(Utility::DelayHasInternet()) << "just under 3 s: still cached";
    Engine::Frames(3);
    EXPECT_GT(Time::fixedUnscaledTime(), 3.0f);
    EXPECT_FALSE(Utility::DelayHasInternet()) << "past 3 s: asked again";
    SetOnline(true);
    EXPECT_FALSE(Utility::DelayHasInternet()) << "the new answer is cached in its turn";

    // Stopped game time runs no fixed steps: the clock the cache reads holds, however long it stays.
    Time::SetTimeScale(0);
    Engine::Frames(600);
    EXPECT_FALSE(Utility::DelayHasInternet());
    Time::SetTimeScale(1);
    Engine::Frames(1);
    EXPECT_TRUE(Utility::DelayHasInternet()) << "the first fixed step after the pause is 3 s past the ask";
}

TEST_F(UtilityPlatformTest, DelayHasInternetAsksAgainWhenItsClockWentBack) {
    SetOnline(true);
    Engine::Frames(300);
    EXPECT_TRUE(Utility::DelayHasInternet());
    SetOnline(false);
    Engine::Init({});  // a new engine: its clock starts again at 0, before the last ask
    Engine::Frames(1);
    EXPECT_FALSE(Utility::DelayHasInternet());
}

// ---- other apps ----

TEST_F(UtilityPlatformTest, IsAppInstalledAsksTheBridgeAndTakesItsFailuresAsNotInstalled) {
    struct Case {
        const char* name;
        bool installed;
        std::optional<std::string> failure;
        bool expected;
        int warnings;
    };
    const Case cases[] = {
        {"installed", true, std::nullopt, true, 0},
        {"not installed", false, std::nullopt, false, 0},
        {"bridge fails", true, "no package manager", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledApps::Reset();
        log.Clear();
        InstalledApps::SetInstalled("com.other.game", c.installed);
        InstalledApps::SetFailure(c.failure);
        EXPECT_EQ(Utility::IsAppInstalled("com.other.game"), c.expected);
        EXPECT_EQ(InstalledApps::Queries(), std::vector<std::string>{"com.other.game"});
        EXPECT_EQ(log.Count(LogLevel::Warning, "com.other.game"), c.warnings);
        if (c.failure) {
            EXPECT_EQ(log.Count(LogLevel::Warning, *c.failure), 1);
        }
    }
}

// ---- screen points ----

struct ProjectedCase {
    const char* name;
    Vector3 world;
    // Expected: in front the camera's own answer; behind, the side of the screen the point lies on.
    bool behind;
    int sideX;  // -1 left of the centre, +1 right, 0 at the centre
    int sideY;
};

TEST_F(UtilityPlatformTest, ProjectedScreenPointsMatchTheCameraInFrontAndKeepTheirSideBehindIt) {
    // A perspective camera at z = -10 looking along +z (the screen centre is (540, 960)).
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetOrthographic(false);
    const ProjectedCase cases[] = {
        {"ahead", {3, -2, 0}, false, 1, -1},
        {"ahead, centred", {0, 0, 5}, false, 0, 0},
        {"behind, right and up", {3, 2, -20}, true, 1, 1},
        {"behind, left", {-4, 0, -11}, true, -1, 0},
        {"on the camera's plane", {2, -1, -10}, true, 1, -1},
        {"the camera's own spot", {0, 0, -10}, true, 0, 0},
    };
    for (const ProjectedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 point = Utility::WorldToScreenPointProjected(camera, c.world);
        ASSERT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
        if (!c.behind) {
            const Vector3 direct = camera->WorldToScreenPoint(c.world);
            EXPECT_NEAR(point.x, direct.x, 1e-2f);
            EXPECT_NEAR(point.y, direct.y, 1e-2f);
            continue;
        }
        const float dx = point.x - 540.0f, dy = point.y - 960.0f;
        const auto side = [](float d) { return std::fabs(d) < 1e-2f ? 0 : (d > 0 ? 1 : -1); };
        EXPECT_EQ(side(dx), c.sideX) << "x " << point.x;
        EXPECT_EQ(side(dy), c.sideY) << "y " << point.y;
        if (c.sideX != 0) {
            EXPECT_GT(std::fabs(dx), 540.0f) << "a point behind the camera lies off screen";
        }
    }
}

TEST_F(UtilityPlatformTest, ProjectedScreenPointsFollowATurnedOrthographicCameraAndNoCamera) {
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition({1, 2, -10});
    eye->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    auto* camera = eye->AddComponent<Camera>();
    for (Vector3 world : {Vector3{1, 3, 0}, Vector3{-2, 0, 4}, Vector3{0.5f, 2.5f, -30}}) {
        const Vector2 point = Utility::WorldToScreenPointProjected(camera, world);
        const Vector3 direct = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(point.x, direct.x, 1e-2f) << "an orthographic view ignores depth, behind or not";
        EXPECT_NEAR(point.y, direct.y, 1e-2f);
    }
    const Vector2 overlay = Utility::WorldToScreenPointProjected(nullptr, {120, 340, -5});
    EXPECT_EQ(overlay.x, 120.0f);
    EXPECT_EQ(overlay.y, 340.0f);
}

// ---- rectangles ----

TEST_F(UtilityPlatformTest, CopyRectTransformCopiesAnchorsPlaceAndSizeOnly) {
    GameObject* root = GameObject::CreateWith<RectTransform>("Root");
    RectTransform::Of(root)->SetSizeDelta({1080, 1920});
    GameObject* parentB = GameObject::CreateWith<RectTransform>("B", root->transform());
    RectTransform::Of(parentB)->SetSizeDelta({400, 300});
    auto* from = RectTransform::Of(GameObject::CreateWith<RectTransform>("From", root->transform()));
    auto* to = RectTransform::Of(GameObject::CreateWith<RectTransform>("To", parentB->transform()));
    from->SetAnchorMin({0, 0.25f});
    from->SetAnchorMax({1, 0.75f});
    from->SetPivot({0, 1});
    from->SetAnchoredPosition({12, -34});
    from->SetSizeDelta({-20, 60});
    to->SetPivot({0.5f, 0.5f});
    to->SetLocalScale({2, 2, 1});

    Utility::CopyRectTransform(from, to);
    EXPECT_EQ(to->anchorMin(), Vector2(0, 0.25f));
    EXPECT_EQ(to->anchorMax(), Vector2(1, 0.75f));
    EXPECT_NEAR(to->anchoredPosition().x, 12, 1e-4f);
    EXPECT_NEAR(to->anchoredPosition().y, -34, 1e-4f);
    EXPECT_EQ(to->sizeDelta(), Vector2(-20, 60));
    EXPECT_EQ(to->pivot(), Vector2(0.5f, 0.5f)) << "the pivot is not part of the copy";
    EXPECT_EQ(to->localScale(), Vector3(2, 2, 1));
    EXPECT_NEAR(to->rect().width, 400 - 20, 1e-3f) << "the size follows the new parent through the anchors";
    EXPECT_NEAR(to->rect().height, 150 + 60, 1e-3f);

    const Vector2 kept = to->anchoredPosition();
    Utility::CopyRectTransform(nullptr, to);
    Utility::CopyRectTransform(from, nullptr);
    EXPECT_EQ(to->anchoredPosition(), kept);
    EXPECT_EQ(log.Count(LogLevel::Error, "Utility.CopyRectTransform"), 2);
}

// ---- the box mesh ----

TEST_F(UtilityPlatformTest, CreateCubeBuildsSixOutwardFacesWithTheirOwnNormalsAndTextureCorners) {
    const Vector3 size{2, 4, 6};
    const Mesh mesh = Utility::CreateCube(size, false);
    ASSERT_EQ(mesh.vertices.size(), 24u);
    ASSERT_EQ(mesh.normals.size(), 24u);
    ASSERT_EQ(mesh.uv.size(), 24u);
    ASSERT_EQ(mesh.triangles.size(), 36u);

    std::set<std::tuple<float, float, float>> corners, normals;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3 v = mesh.vertices[i];
        EXPECT_EQ(std::fabs(v.x), 1.0f);
        EXPECT_EQ(std::fabs(v.y), 2.0f);
        EXPECT_EQ(std::fabs(v.z), 3.0f);
        corners.insert({v.x, v.y, v.z});
        const Vector3 n = mesh.normals[i];
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-6f);
        // The vertex lies on the face its normal points out of.
        EXPECT_NEAR(Vector3::Dot(v, n), Vector3::Dot(Vector3::Scale(size * 0.5f, n), n), 1e-5f);
        normals.insert({n.x, n.y, n.z});
        EXPECT_TRUE(mesh.uv[i].x == 0 || mesh.uv[i].x == 1);
        EXPECT_TRUE(mesh.uv[i].y == 0 || mesh.uv[i].y == 1);
    }
    EXPECT_EQ(corners.size(), 8u);
    EXPECT_EQ(normals.size(), 6u);

    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        for (int index : {a, b, c})
            ASSERT_TRUE(index >= 0 && index < 24);
        const Vector3 facing =
            Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
        EXPECT_GT(Vector3::Dot(facing, mesh.normals[a]), 0) << "triangle " << t / 3 << " faces outward";
        EXPECT_EQ(mesh.normals[a], mesh.normals[b]);
        EXPECT_EQ(mesh.normals[a], mesh.normals[c]);
        // Its three texture corners are distinct: the face's picture is not folded.
        EXPECT_FALSE(mesh.uv[a] == mesh.uv[b] || mesh.uv[b] == mesh.uv[c] || mesh.uv[a] == mesh.uv[c]);
    }
    EXPECT_EQ(log.Entries().size(), 0u) << "no save asked, nothing said";
}

TEST_F(UtilityPlatformTest, CreateCubeSaysItCannotSaveAndRefusesBadSizes) {
    const Mesh saved = Utility::CreateCube({1, 1, 1}, true);
    EXPECT_EQ(saved.vertices.size(), 24u) << "the mesh is still built";
    EXPECT_EQ(log.Count(LogLevel::Info, "the cube was not saved"), 1);

    const Vector3 bad[] = {{-1, 1, 1}, {1, kNaN, 1}, {1, 1, kInf}};
    for (const Vector3& size : bad) {
        log.Clear();
        const Mesh mesh = Utility::CreateCube(size, false);
        EXPECT_TRUE(mesh.vertices.empty() && mesh.triangles.empty());
        EXPECT_EQ(log.Count(LogLevel::Error, "Utility.CreateCube"), 1);
    }
    const Mesh flat = Utility::CreateCube({0, 2, 2}, false);
    EXPECT_EQ(flat.triangles.size(), 36u) << "a flat box is still a box";
}

}  // namespace
