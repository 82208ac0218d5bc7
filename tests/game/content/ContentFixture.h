// Helpers of the content tests: a fresh headless engine with the game's art and content registered, the
// pool built as a scene builds it, and a temporary assets folder for tests of damaged assets.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "framework/pool/PoolingManager.h"
#include "game/art/GameArt.h"
#include "game/content/GameContent.h"
#include "platform/engine/Build.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/skeleton/SkeletonDataAsset.h"
#include "platform/storage/Resources.h"
#include "tests/support/EngineTest.h"

namespace ContentTesting {

namespace fs = std::filesystem;
namespace Art = LoomkitSample::Art;
namespace Content = LoomkitSample::Content;
using Loomkit::ObjectPool::Scripts::BasePooling;
using Loomkit::ObjectPool::Scripts::ePoolKey;
using Loomkit::ObjectPool::Scripts::PoolingManager;

class ContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Spine::SkeletonDataAsset::Clear();  // every test reads its skeletons from the assets in use
        Art::RegisterGameArt();
        Content::RegisterGameContent();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        EngineTest::TearDown();
        if (!_assets.empty()) {
            Resources::SetRoot(_previousRoot);
            std::error_code ignored;
            fs::remove_all(_assets, ignored);
        }
        Spine::SkeletonDataAsset::Clear();
    }

    /// The pool of a scene (its set-up runs when the scope ends).
    static PoolingManager* MakePool() {
        BuildScope scene;
        return GameObject::Create("Pool")->AddComponent<PoolingManager>();
    }

    /// Runs the frames of `seconds` (1/60 s each).
    static void RunSeconds(float seconds) {
        const int frames = int(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i)
            Engine::Frame();
    }

    /// Switches to an empty temporary assets folder (restored after the test).
    void UseTemporaryAssets() {
        _previousRoot = Resources::Root();
        std::string pattern = (fs::temp_directory_path() / "orchard-content-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _assets = pattern;
        Resources::SetRoot(_assets);
    }
    /// Writes a file of the temporary assets folder.
    void WriteAsset(const std::string& relative, const std::string& text) const {
        fs::create_directories((_assets / relative).parent_path());
        std::ofstream out(_assets / relative, std::ios::trunc);
        out << text;
    }

    fs::path _assets, _previousRoot;
};

}  // namespace ContentTesting
