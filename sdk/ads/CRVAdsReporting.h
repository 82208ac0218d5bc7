// What the format managers share when they hear from the mediation SDK and report to the application:
// handing an event to the main thread under a weak handle of its manager, reading a callback of the holder
// at the moment of reporting, calling it so that a throwing callback is logged and skipped, and the small
// texts the log lines are made of.
//
//   _subscription = MediationSdk::Subscribe(MediationAdFormat::Banner,
//                                           CRVAdsReporting::OnMainThread(this, &Manager::HandleEvent));
//   Report(tag + "Đã click: " + unit, Field(&CRVDelegate::onBannerAdClickedEvent), unit, ad);
//
// Everything but OnMainThread's returned handler runs on the main thread.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/MainThread.h"
#include "platform/engine/Math.h"
#include "platform/vendor/MediationSdk.h"
#include "sdk/facade/CRVDelegate.h"
#include "sdk/facade/CRVLogger.h"

namespace Corvane {

namespace CRVAdsReporting {

/// The suffix of a report whose callback the application has not assigned.
inline constexpr std::string_view kNoDelegate = ", nhưng không có delegate được gán!";

/// Whether this is a debug build (the mediation SDK's creative debugger and verbose logging are for those).
#ifdef NDEBUG
inline constexpr bool kDebugBuild = false;
#else
inline constexpr bool kDebugBuild = true;
#endif

/// A handler for the mediation SDK's worker thread that hands each event to the main thread, where
/// `handle` runs on `manager` only while the manager still lives (a reset drops what is pending). The
/// manager must be owned by a shared handle (enable_shared_from_this) and must detach the subscription in
/// its destructor: the handle is taken at the event, which the mediation SDK never raises to a detached
/// handler.
template <class M, class Event>
std::function<void(const Event&)> OnMainThread(M* manager, void (M::*handle)(const Event&)) {
    return [manager, handle](const Event& event) {
        std::weak_ptr<M> weak = manager->weak_from_this();
        MainThread::Post([weak, handle, event] {
            if (std::shared_ptr<M> self = weak.lock()) (self.get()->*handle)(event);
        });
    };
}

/// Calls `callback` with `args`; what it throws is written as an error line that names `what`, and the
/// call counts as done. Returns false when it threw.
template <class Callback, class... Args>
bool CallSafely(const std::string& what, const Callback& callback, const Args&... args);

/// Reports an event: with the callback assigned, calls it and then writes `line`; without, warns with
/// `line` and the missing-delegate suffix. A throwing callback is logged and skipped.
template <class Callback, class... Args>
void Report(const std::string& line, const Callback& callback, const Args&... args) {
    if (!callback) {
        CRVLogger::LogWarning(line + std::string(kNoDelegate));
        return;
    }
    if (CallSafely(line, callback, args...)) CRVLogger::Log(line);
}

/// "True" or "False".
inline const char* BoolText(bool value) {
    return value ? "True" : "False";
}

/// A number of seconds in its shortest plain form ("2", "0.5").
std::string SecondsText(double seconds);

/// A colour's four components as text: "RGBA(1.000, 0.500, 0.000, 1.000)".
std::string ColorText(const Color& color);

/// The name of an event kind, for the line about an event a format does not have.
const char* EventKindName(MediationAdEventKind kind);

/// Writes the error line of a callback that threw (used by CallSafely).
void LogCallbackFailure(const std::string& what, const std::exception_ptr& failure);

/// The holder, read now through the facade; `keepAlive` holds the facade while the holder is read.
const CRVDelegate& CurrentDelegate(std::shared_ptr<const void>& keepAlive);

/// A copy of one callback of the holder, read now (a callback assigned later counts from the next event).
template <class Callback>
Callback Field(Callback CRVDelegate::*field) {
    std::shared_ptr<const void> keepAlive;
    return CurrentDelegate(keepAlive).*field;
}

template <class Callback, class... Args>
bool CallSafely(const std::string& what, const Callback& callback, const Args&... args) {
    try {
        callback(args...);
        return true;
    } catch (...) {
        LogCallbackFailure(what, std::current_exception());
        return false;
    }
}

}  // namespace CRVAdsReporting

}  // namespace Corvane
