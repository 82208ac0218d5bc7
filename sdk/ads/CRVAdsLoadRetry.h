// The back-off of the full-screen formats (app open, interstitial, rewarded): a failed load is tried again
// after 2, 4, 8, 16 and 32 seconds of real time, then given up; the count belongs to the format, across its
// units, and a successful load starts it afresh. While a retry waits, the format's other loads are
// skipped, so one failing unit never runs two chains that use up the attempts between them.
//
//   std::optional<double> delay = _retry.Fail(unit, error.Message());   // writes the retry or give-up line
//   if (delay) _retry.Schedule(*delay, weak_from_this(), [this, unit] { LoadAd(unit, /*isRetry=*/true); });
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvane {

/// Runs `work` on the main thread at the first frame whose real time has reached now + `milliseconds`
/// (0 or less: the next frame). Held by nothing but the main-thread queue.
void CRVRunAfterRealMilliseconds(int32_t milliseconds, std::function<void()> work);

class CRVAdsLoadRetry {
public:
    static constexpr int MAX_RETRY_ATTEMPTS = 5;
    static constexpr int MAX_RETRY_DELAY_SECONDS = 64;

    /// `tag` starts every line ("[Interstitial] - ").
    explicit CRVAdsLoadRetry(std::string tag) : _tag(std::move(tag)) {}

    /// A load succeeded: the next failure waits 2 seconds again.
    void Succeeded() { retryAttempt = 0; }
    /// A load failed: writes the retry warning and answers the delay in seconds, or, after the last
    /// attempt, writes the give-up error, starts the count afresh and answers none.
    std::optional<double> Fail(const std::string& adUnitId, const std::string& errorMessage);
    /// After `delaySeconds` of real time, runs `reload` on the main thread, provided `owner` still lives
    /// and Cancel has not been called since. Until then IsWaiting holds; `reload` itself must load
    /// without asking IsWaiting (another unit's retry may still be waiting).
    void Schedule(double delaySeconds, std::weak_ptr<const void> owner, std::function<void()> reload);
    /// A retry is waiting: loads of this format are skipped meanwhile.
    bool IsWaiting() const { return _waiting > 0; }
    /// Drops the waiting retry (the manager has been detached).
    void Cancel();

    /// Consecutive failed loads of the format.
    int RetryAttempt() const { return retryAttempt; }

private:
    std::string _tag;
    int retryAttempt = 0;
    int _waiting = 0;          ///< retries scheduled and not yet run
    uint64_t _generation = 0;  ///< raised by Cancel, so a timer scheduled before it does nothing
};

}  // namespace Corvane
