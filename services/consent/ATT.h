// The tracking-permission request of the phone's system. On this build's platforms the system never
// offers it: IsOSReady stays false, so the pre-prompt (ATTPopup) is never shown and nothing is asked.
#pragma once

#include "platform/engine/Routine.h"

namespace Loomkit::APIs::Scripts {

class ATT {
public:
    /// IsOSReady has been asked at least once.
    static inline bool isChecked = false;

    /// Whether the system can ask for tracking permission; the first call marks `isChecked`. Always false
    /// in this build.
    static bool IsOSReady();
    /// The request routine, for a behaviour to start: asks IsOSReady and ends.
    static Routine CRRequestATTracking();

    /// Puts both flags back (tests).
    static void Reset();

private:
    static inline bool _isOSready = false;
};

}  // namespace Loomkit::APIs::Scripts
