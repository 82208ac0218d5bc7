// Test helpers of the object pool: a pooled component that counts its retrievals, a few registered
// templates, a temporary assets folder for the table "PoolingTable", and a fixture that builds the manager
// as a scene does (its pool asset set before its creation hook runs).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "framework/pool/BasePooling.h"
#include "framework/pool/PoolingManager.h"
#include "platform/engine/Build.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/Resources.h"
#include "tests/support/EngineTest.h"

namespace pooltest {

namespace fs = std::filesystem;
using namespace Loomkit::ObjectPool::Scripts;

/// A pooled object that tells its template apart and counts the pool's Init calls.
class TestPooled : public BasePooling {
    ORCHARD_TYPE(TestPooled, "Tests.Pool.TestPooled")

public:
    std::string label;
    int inits = 0;
    size_t lastArgCount = 99;
    void Init(const PoolArgs& args) override {
        ++inits;
        lastArgCount = args.size();
    }
};

/// Templates: "Pool/Coin"; "Pool/FruitA" and "Pool/FruitB" built turned 30 and 60 degrees about z;
/// "Pool/Plain" without a pooled component.
inline void RegisterTemplates() {
    auto pooled = [](std::string label, float degrees) {
        return [label, degrees](GameObject& root) {
            root.transform()->SetLocalRotation(Quaternion::Euler(0, 0, degrees));
            root.AddComponent<TestPooled>()->label = label;
        };
    };
    Prefabs::Register("Pool/Coin", pooled("coin", 0));
    Prefabs::Register("Pool/FruitA", pooled("A", 30));
    Prefabs::Register("Pool/FruitB", pooled("B", 60));
    Prefabs::Register("Pool/Plain", [](GameObject&) {});
}

/// The table every test starts from: Coin with one variant, Fruit1 with two.
inline constexpr const char* kTable = R"({"Serializers": [
    {"key": "Coin", "ItemPooling": {"resourcePaths": ["Pool/Coin"]}},
    {"key": "Fruit1", "ItemPooling": {"resourcePaths": ["Pool/FruitA", "Pool/FruitB"]}}
]})";

class PoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _previousRoot = Resources::Root();
        std::string pattern = (fs::temp_directory_path() / "orchard-pool-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _assets = pattern;
        Resources::SetRoot(_assets);
        RegisterTemplates();
        WriteTable(kTable);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoot(_previousRoot);
        std::error_code ignored;
        fs::remove_all(_assets, ignored);
    }

    /// Writes the table "PoolingTable" of the temporary assets folder.
    void WriteTable(const std::string& text) const {
        std::ofstream out(_assets / "PoolingTable.json", std::ios::trunc);
        out << text;
    }
    void RemoveTable() const { fs::remove(_assets / "PoolingTable.json"); }

    /// Builds the manager with an optional pool asset, as a scene builder would; its set-up runs at the end.
    static PoolingManager* MakeManager(std::optional<PoolAsset> asset = std::nullopt,
                                       Vector3 position = Vector3{}) {
        PoolingManager* pool = nullptr;
        {
            BuildScope scene;
            GameObject* go = GameObject::Create("PoolingManager");
            go->transform()->SetPosition(position);
            pool = go->AddComponent<PoolingManager>();
            pool->Serializers = std::move(asset);
        }
        return pool;
    }

    /// A plain object to hand pooled objects to.
    static GameObject* MakeParent(const std::string& name, Vector3 position = Vector3{}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go;
    }

    static TestPooled* AsTest(BasePooling* item) { return dynamic_cast<TestPooled*>(item); }

    fs::path _assets;
    fs::path _previousRoot;
};

}  // namespace pooltest
