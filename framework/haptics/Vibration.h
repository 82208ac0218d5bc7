// The phone's vibrator as the game drives it: through the platform bridge on a mobile platform (the
// desktop build takes that path on the recording stand-in; --editor takes the desktop path), nothing on
// others. Level 26 and up vibrates with effects made by "android.os.VibrationEffect"; lower levels pass
// milliseconds and patterns straight to "vibrate". Main thread only; each call is synchronous.
//
//   Vibration::Init();            // once per run (VibrationManager does it when it starts)
//   Vibration::VibratePop();      // a 100 ms pulse
#pragma once

#include <cstdint>
#include <vector>

#include "framework/haptics/HapticType.h"
#include "platform/device/Vibrator.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::Vibration {

class Vibration {
    ORCHARD_PLAIN_TYPE(Vibration, "Loomkit.Vibration.Vibration")

public:
    /// Takes the vibrator service (and, at level 26 and up, the effect factory) on a mobile platform, then
    /// marks the bridge ready (also elsewhere). Later calls do nothing.
    static void Init();
    /// Whether Init has run.
    static bool initialized() { return _initialized; }

    /// A 50 ms pulse (the light tap).
    static void VibrateNormal();
    /// A 100 ms pulse.
    static void VibratePop();
    /// A 150 ms pulse.
    static void VibratePeek();
    /// The pattern 0, 50, 50, 50 ms (wait, on, off, on), not repeated.
    static void VibrateNope();
    /// Vibrates for `milliseconds`: a one-shot effect at the default amplitude at level 26 and up, the plain
    /// "vibrate" below. Skipped before Init and off a mobile platform; a duration the phone refuses is
    /// logged and skipped.
    static void VibrateAndroid(int64_t milliseconds);
    /// Vibrates a pattern (wait, on, off... ms) repeating from `repeat` (-1: once), as a waveform effect at
    /// level 26 and up. A pattern the phone refuses is logged and skipped.
    static void VibrateAndroid(const std::vector<int64_t>& pattern, int repeat);
    /// Stops any vibration (mobile platform, after Init).
    static void CancelAndroid();
    /// Whether the device has a vibrator: asked of the "vibrator" service on a mobile platform; false
    /// elsewhere.
    static bool HasVibrator();
    /// The engine's default handheld vibration (mobile platform only).
    static void Vibrate();
    /// The API level: on a mobile platform the digits that follow "API-" in the operating system's
    /// description (two characters at most); 0 elsewhere, and 0 (with a warning) when none follow.
    static int AndroidVersion();

    /// The other platform's impact feedback: nothing in this build.
    static void VibrateIOS(ImpactFeedbackStyle style);
    /// The other platform's notification feedback: nothing in this build.
    static void VibrateIOS(NotificationFeedbackStyle style);
    /// The other platform's selection feedback: nothing in this build.
    static void VibrateIOS_SelectionChanged();

    /// Forgets the bridge, as a new run of the app starts with none (tests).
    static void Reset();

private:
    /// The bridge when a pulse may go through it: mobile platform and Init done.
    static ::Vibrator* Bridge();
    static inline bool _initialized = false;
    /// The current activity's "vibrator" service (none before Init or off a mobile platform).
    static inline ::Vibrator* _vibrator = nullptr;
    /// Whether the effect factory was taken (level 26 and up at Init).
    static inline bool _vibrationEffect = false;
};

}  // namespace Loomkit::Vibration
