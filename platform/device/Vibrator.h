// The phone's vibrator as the game reaches it through the platform bridge: the "vibrator" system service,
// the effect factory of API level 26 and up, and the engine's default handheld buzz. On the desktop this is
// a stand-in that records every call, so tests see exactly what the game asked of the phone.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// A vibration made by the phone's effect factory ("android.os.VibrationEffect").
struct VibrationEffect {
    enum class Kind { OneShot, Waveform };
    /// The amplitude that means "the device's default strength".
    static constexpr int DefaultAmplitude = -1;

    Kind kind = Kind::OneShot;
    long long milliseconds = 0;        ///< one-shot: how long
    int amplitude = DefaultAmplitude;  ///< one-shot: 1..255 or DefaultAmplitude
    std::vector<long long> timings;    ///< waveform: off, on, off, on... in milliseconds
    int repeat = -1;                   ///< waveform: index to repeat from, -1 for none

    /// "createOneShot". Throws std::invalid_argument, as the phone does, for a duration of 0 or less or an
    /// amplitude outside 1..255 that is not DefaultAmplitude.
    static VibrationEffect CreateOneShot(long long milliseconds, int amplitude);
    /// "createWaveform". Throws std::invalid_argument for an empty pattern, a negative timing, a pattern of
    /// zeros only, or a repeat index outside -1..size-1.
    static VibrationEffect CreateWaveform(std::vector<long long> timings, int repeat);

    bool operator==(const VibrationEffect&) const = default;
};

/// One call the game made on the vibrator bridge.
struct VibratorCall {
    enum class Kind {
        Vibrate,          ///< "vibrate" with milliseconds (levels below 26)
        VibratePattern,   ///< "vibrate" with a pattern and a repeat index (levels below 26)
        VibrateEffect,    ///< "vibrate" with an effect (26 and up)
        Cancel,           ///< "cancel"
        HasVibrator,      ///< "hasVibrator"
        HandheldVibrate,  ///< the engine's default handheld vibration
    };
    Kind kind = Kind::Vibrate;
    long long milliseconds = 0;             ///< Vibrate
    std::vector<long long> pattern;         ///< VibratePattern
    int repeat = -1;                        ///< VibratePattern
    std::optional<VibrationEffect> effect;  ///< VibrateEffect
    long long frame = 0;                    ///< Time::frameCount() at the call
};

/// The "vibrator" system service. Main thread only.
class Vibrator {
public:
    /// The service, as the current activity hands it out ("getSystemService" with "vibrator").
    static Vibrator& Service();

    /// "vibrate" for `milliseconds` (recorded as asked).
    void Vibrate(long long milliseconds);
    /// "vibrate" with a pattern (off, on, off... ms) repeating from `repeat` (-1: once). A repeat index past
    /// the pattern throws std::out_of_range, as the phone does; nothing is recorded then.
    void Vibrate(const std::vector<long long>& pattern, int repeat);
    /// "vibrate" with an effect.
    void Vibrate(const VibrationEffect& effect);
    /// "cancel": stops any vibration.
    void Cancel();
    /// "hasVibrator": the device fact set by SetHasVibrator (true by default).
    bool HasVibrator();

    /// Sets whether this device has a vibrator.
    void SetHasVibrator(bool has) { _hasVibrator = has; }
    /// Every call since the last ClearCalls, in order.
    const std::vector<VibratorCall>& calls() const { return _calls; }
    /// How many recorded calls are of `kind`.
    int Count(VibratorCall::Kind kind) const;
    void ClearCalls() { _calls.clear(); }
    /// Clears the calls and goes back to a device with a vibrator.
    void Reset();

private:
    friend class Handheld;
    void Add(VibratorCall call);
    std::vector<VibratorCall> _calls;
    bool _hasVibrator = true;
};

/// The engine's handheld device helpers.
class Handheld {
public:
    /// The engine's default vibration (recorded on the vibrator service as HandheldVibrate).
    static void Vibrate();
};
