#include "sdk/ads/CRVAdsLoadRetry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Time.h"
#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/facade/CRVLogger.h"

namespace Corvane {

namespace {

/// One delayed piece of work; it looks at the clock once a frame from the main-thread queue.
struct RealTimeWait {
    double due;
    std::function<void()> work;
};

void Check(const std::shared_ptr<RealTimeWait>& wait) {
    // The frame clock advances in steps that need not sum exactly (60 steps of 1/60 s): a due time met
    // within a microsecond counts as met.
    if (Time::realtimeSinceStartupAsDouble() + 1e-6 >= wait->due) {
        std::function<void()> work = std::move(wait->work);
        SafeCall(work);
        return;
    }
    MainThread::Post([wait] { Check(wait); });
}

}  // namespace

void CRVRunAfterRealMilliseconds(int32_t milliseconds, std::function<void()> work) {
    auto wait = std::make_shared<RealTimeWait>(RealTimeWait{
        Time::realtimeSinceStartupAsDouble() + std::max(0, milliseconds) / 1000.0, std::move(work)});
    MainThread::Post([wait] { Check(wait); });
}

std::optional<double> CRVAdsLoadRetry::Fail(const std::string& adUnitId, const std::string& errorMessage) {
    int n = retryAttempt;
    if (n >= MAX_RETRY_ATTEMPTS) {
        CRVLogger::LogError(_tag + FormatText("Load thất bại sau {0} lần thử lại: {1} - Lỗi: {2}",
                                              {std::to_string(MAX_RETRY_ATTEMPTS), adUnitId, errorMessage}));
        retryAttempt = 0;
        return std::nullopt;
    }
    retryAttempt = n + 1;
    double delay = std::min(double(MAX_RETRY_DELAY_SECONDS), std::pow(2.0, n + 1));
    CRVLogger::LogWarning(_tag +
                          FormatText("Load thất bại: {0}, thử lại lần {1}/{2} sau {3}s - Lỗi: {4}",
                                     {adUnitId, std::to_string(n + 1), std::to_string(MAX_RETRY_ATTEMPTS),
                                      CRVAdsReporting::SecondsText(delay), errorMessage}));
    return delay;
}

void CRVAdsLoadRetry::Schedule(double delaySeconds, std::weak_ptr<const void> owner,
                               std::function<void()> reload) {
    double millis = std::clamp(delaySeconds * 1000.0, 0.0, double(std::numeric_limits<int32_t>::max()));
    ++_waiting;
    uint64_t generation = _generation;
    CRVRunAfterRealMilliseconds(int32_t(millis), [this, owner, generation, reload] {
        std::shared_ptr<const void> alive = owner.lock();
        // The retry lives inside its manager: while the manager lives, so does this.
        if (!alive || generation != _generation) return;
        --_waiting;
        reload();
    });
}

void CRVAdsLoadRetry::Cancel() {
    _waiting = 0;
    ++_generation;
}

}  // namespace Corvane
