// What the simulated mediation SDK's tests share: a fresh simulator on a fresh headless engine, and a
// journal of what the subscribers saw, on which thread and in which frame.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/vendor/MediationSdk.h"
#include "tests/support/EngineTest.h"

inline const char* KindName(MediationAdEventKind kind) {
    switch (kind) {
        case MediationAdEventKind::Loaded:
            return "Loaded";
        case MediationAdEventKind::LoadFailed:
            return "LoadFailed";
        case MediationAdEventKind::Displayed:
            return "Displayed";
        case MediationAdEventKind::Clicked:
            return "Clicked";
        case MediationAdEventKind::RevenuePaid:
            return "RevenuePaid";
        case MediationAdEventKind::Hidden:
            return "Hidden";
        case MediationAdEventKind::DisplayFailed:
            return "DisplayFailed";
        case MediationAdEventKind::Expanded:
            return "Expanded";
        case MediationAdEventKind::Collapsed:
            return "Collapsed";
        case MediationAdEventKind::ReceivedReward:
            return "ReceivedReward";
    }
    return "?";
}

/// What subscribers saw: each entry's text, whether it came on the main thread, and the frame.
class Journal {
public:
    struct Entry {
        std::string text;
        bool mainThread = false;
        long long frame = 0;
    };
    void Add(std::string text) {
        std::lock_guard lock(_mutex);
        _entries.push_back({std::move(text), MainThread::IsMainThread(), Time::frameCount()});
    }
    std::vector<Entry> Entries() const {
        std::lock_guard lock(_mutex);
        return _entries;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Entry& e : Entries())
            texts.push_back(e.text);
        return texts;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _entries.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
};

class MediationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MediationSdk::Reset();
    }
    void TearDown() override {
        MediationSdk::Reset();
        EngineTest::TearDown();
    }

    /// Subscribes to a format; every event is journaled as "<Kind>" on the worker.
    MediationSdk::SubscriptionId Listen(MediationAdFormat format,
                                        std::vector<MediationAdEvent>* events = nullptr) {
        return MediationSdk::Subscribe(format, [this, events](const MediationAdEvent& e) {
            journal.Add(KindName(e.kind));
            if (events) {
                std::lock_guard lock(eventsMutex);
                events->push_back(e);
            }
        });
    }

    /// Runs frames for `seconds` of the headless clock.
    void RunSeconds(double seconds) { Engine::Frames(int(seconds * 60.0 + 0.5)); }

    Journal journal;
    std::mutex eventsMutex;
};
