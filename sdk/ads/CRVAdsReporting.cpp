/*
 * Supplies the parts of the reporting helpers that need no template: texts for log lines, the
 * error line for a callback that threw, and access to the application's callbacks. CallSafely
 * hands what it caught to LogCallbackFailure, and Field reads through CurrentDelegate.
 */
#include "sdk/ads/CRVAdsReporting.h"

#include <charconv>
#include <cstdio>

#include "sdk/facade/CRVManager.h"

namespace Corvane {

namespace CRVAdsReporting {

std::string SecondsText(double seconds) {
    char text[32];
    // Without a format argument to_chars gives the shortest text that reads back as the same
    // double, whatever the locale: 2.0 becomes "2". It writes no terminator, so the string is
    // built up to the end pointer.
    auto [end, error] = std::to_chars(text, text + sizeof text, seconds);
    if (error != std::errc()) return "?";
    return std::string(text, end);
}

std::string ColorText(const Color& color) {
    char text[96];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", double(color.r), double(color.g),
                  double(color.b), double(color.a));
    return text;
}

const char* EventKindName(MediationAdEventKind kind) {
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
    return "Unknown";
}

void LogCallbackFailure(const std::string& what, const std::exception_ptr& failure) {
    std::string reason = "unknown exception";
    try {
        // Rethrowing gives access to the type behind the pointer, which must not be null. A thrown
        // value that is no std::exception keeps the default reason.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    CRVLogger::LogError(what + " - Lỗi trong callback: " + reason);
}

const CRVDelegate& CurrentDelegate(std::shared_ptr<const void>& keepAlive) {
    std::shared_ptr<CRVManager> sdk = CRVManager::SharedInstance();
    // The returned reference points into the facade, so the caller must hold keepAlive as long as
    // it reads; Field copies the callback before letting go.
    keepAlive = sdk;
    return sdk->sdkDelegate;
}

}  // namespace CRVAdsReporting

}  // namespace Corvane
