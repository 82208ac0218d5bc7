// A fresh headless engine per test: fixed 1/60 s frames, seeded random, quiet logs captured.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        Random::SetFixedSeed(12345u);
    }
    void TearDown() override {
        Engine::Shutdown();
        SceneManager::ClearRegistry();
        Random::SetFixedSeed(std::nullopt);
    }
    /// Runs frames until the predicate holds or `limit` frames passed; true when it held.
    template <class P>
    bool RunUntil(P&& predicate, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            if (predicate()) return true;
            Engine::Frame();
        }
        return predicate();
    }
    LogCapture log;
};
