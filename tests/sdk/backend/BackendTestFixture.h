// What the backend client's tests share: a headless engine, the tests' loopback server, short transfer
// limits, a fixed device id, and a runner that drives a routine on the SDK's host to its end.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/DeviceId.h"
#include "sdk/backend/CRVAuthServiceManager.h"
#include "sdk/backend/CRVServiceManager.h"
#include "sdk/facade/CRVGlobalServices.h"
#include "sdk/facade/CRVSingleton.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestHttpServer.h"

namespace backendtest {

inline constexpr const char* kDeviceId = "device7f3a9c";
inline constexpr const char* kAppKey = "appkey5e1d20";

/// What a call reported.
struct Outcome {
    int successes = 0;
    int failures = 0;
    bool envelope = false;  // the success carried an envelope
    Corvane::CRVResponseObjects data;
    std::int64_t code = -1;
    std::string message;
    bool requestGiven = false;  // the failure came with its request
};

class CRVBackendTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(server.Port(), 0);
        HttpSettings::Set(HttpSettings{0.5, 64 * 1024});
        DeviceId::Override(std::string(kDeviceId));
        client.BaseUrlString = server.BaseUrl();
        client.AppKey = kAppKey;
    }
    void TearDown() override {
        Corvane::CRVSingleton<Corvane::CRVAuthServiceManager>::ResetInstance();
        Corvane::CRVSingleton<Corvane::CRVServiceManager>::ResetInstance();
        HttpSettings::Set(HttpSettings{});
        DeviceId::Override(std::nullopt);
        EngineTest::TearDown();
    }

    /// Callbacks that record into `out`.
    static Corvane::CRVServiceManager::CRVServiceResponseSuccessEvent OnSuccess(Outcome& out) {
        Outcome* o = &out;
        return [o](HttpRequest*, const std::optional<Corvane::CRVResponseObjects>& data) {
            ++o->successes;
            o->envelope = data.has_value();
            if (data) o->data = *data;
        };
    }
    static Corvane::CRVServiceManager::CRVServiceResponseFailureEvent OnFailure(Outcome& out) {
        Outcome* o = &out;
        return [o](HttpRequest* request, std::int64_t code, const std::string& message) {
            ++o->failures;
            o->code = code;
            o->message = message;
            o->requestGiven = request != nullptr;
        };
    }

    /// Runs the routine on the SDK's host until it ends; the engine seconds it took (-1 when it did not
    /// end within 20 s of wall time). Frames are paced a little so transfers finish within few frames.
    static double Run(Routine routine) {
        const double start = Time::realtimeSinceStartupAsDouble();
        RoutineHandle handle = Corvane::CRVGlobalServices::Instance()->RunRoutine(std::move(routine));
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (handle.IsRunning()) {
            if (std::chrono::steady_clock::now() > limit) return -1;
            Engine::Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return Time::realtimeSinceStartupAsDouble() - start;
    }
    /// Runs frames for `seconds` of engine time.
    static void Frames(double seconds) {
        const double until = Time::realtimeSinceStartupAsDouble() + seconds;
        while (Time::realtimeSinceStartupAsDouble() < until)
            Engine::Frame();
    }

    /// Every captured line, of every level.
    std::vector<std::string> AllLines() const {
        std::vector<std::string> out;
        for (const auto& entry : log.Entries())
            out.push_back(entry.text);
        return out;
    }

    TestHttpServer server;
    Corvane::CRVServiceManager client;
};

}  // namespace backendtest
