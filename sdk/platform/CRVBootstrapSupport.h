// What the platform bootstraps share: the answer to an Init's completion, the first checks of a service
// bootstrap's Init, and the whole Init of a sign-in bootstrap, which has only a simulated form on the
// desktop.
//
//   if (!MayStartInit(kTag, "[FacebookManager] - Init completion", isInitialized, isInitializing, done))
//       return;
//
// Main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/facade/CRVLogger.h"
#include "sdk/platform/CRVFirebaseManager.h"

namespace Corvane {

/// Calls an Init's completion when one was given; what it throws is logged under `label`.
void CompleteInit(const char* label, const CRVInitCompletion& onCompleted, bool isSuccess,
                  const std::optional<std::string>& error);

/// The first checks of a service bootstrap's Init: one that is up warns and answers success, one that is
/// starting warns and answers failure ("Đang khởi tạo, vui lòng đợi"). True when the start may go on.
/// `tag` ends in " - "; `completionLabel` names the completion in the line logged when it throws.
bool MayStartInit(std::string_view tag, const char* completionLabel, bool isInitialized, bool isInitializing,
                  const CRVInitCompletion& onCompleted);

/// Whether this build has the simulated sign-ins (placeholder answers) rather than none at all.
#ifdef ORCHARD_SIMULATED_SIGNIN
inline constexpr bool kSimulatedSignInBuild = true;
#else
inline constexpr bool kSimulatedSignInBuild = false;
#endif

/// A sign-in bootstrap's texts. The lines start with `tag` (ending in " - ").
struct CRVSignInInitTexts {
    const char* tag;
    const char* notAvailable;      ///< why there is no sign-in in this build (the failure's error too)
    const char* notAvailableLead;  ///< the warning's text before that reason
    const char* alreadyUp;         ///< the warning of a second simulated Init
    const char* simulated;         ///< the warning of the simulated start
    const char* completionLabel;   ///< names the completion when it throws
    const char* eventLabel;        ///< names the initialisation event when it throws
    /// Writes the two simulated-mode warnings.
    void (*simulationWarning)(std::string_view message, CallerInfo caller);
};

/// A sign-in bootstrap's Init. Without the simulated sign-in the bootstrap is down: a warning, a failed
/// completion and the event with false. Simulated, a second Init warns and answers success; the first
/// marks the bootstrap up, warns that it is simulated, answers success and raises the event with true.
/// The event's listener is read after the completion ran (the completion may set it).
void SignInInit(const CRVSignInInitTexts& texts, bool simulated, bool& isInitialized, bool& isInitializing,
                const CRVInitCompletion& onCompleted, const CRVInitializationEvent& listener);

}  // namespace Corvane
