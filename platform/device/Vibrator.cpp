/*
 * Validates vibration effects and records what is asked of the vibrator. The factories check their
 * input before building an effect, so a bad value throws and yields none. The vibrator's calls
 * each fill a VibratorCall and pass it to Add, which stamps the frame and appends it to one shared
 * list. Nothing is timed or played: Cancel is just another record and leaves the earlier ones in
 * place.
 */
#include "platform/device/Vibrator.h"

#include <algorithm>

#include "platform/engine/Time.h"

VibrationEffect VibrationEffect::CreateOneShot(long long milliseconds, int amplitude) {
    if (milliseconds <= 0)
        throw std::invalid_argument("timing must be positive, got " + std::to_string(milliseconds));
    // DefaultAmplitude is -1, outside 1..255, so it has to be let through by name; 0 is refused.
    if (amplitude != DefaultAmplitude && (amplitude < 1 || amplitude > 255))
        throw std::invalid_argument(
            "amplitude must either be DEFAULT_AMPLITUDE, or between 1 and 255 inclusive, got " +
            std::to_string(amplitude));
    VibrationEffect e;
    e.kind = Kind::OneShot;
    e.milliseconds = milliseconds;
    e.amplitude = amplitude;
    return e;
}

VibrationEffect VibrationEffect::CreateWaveform(std::vector<long long> timings, int repeat) {
    if (timings.empty()) throw std::invalid_argument("timings must not be empty");
    if (std::any_of(timings.begin(), timings.end(), [](long long t) { return t < 0; }))
        throw std::invalid_argument("timings must all be non-negative");
    // Runs after the empty check, since all_of is true for an empty list and would give the wrong
    // message.
    if (std::all_of(timings.begin(), timings.end(), [](long long t) { return t == 0; }))
        throw std::invalid_argument("at least one timing must be non-zero");
    // With three timings, -1 to 2 pass and 3 throws. The sign is tested before the cast, as a
    // negative index would become a huge size_t.
    if (repeat < -1 || (repeat >= 0 && size_t(repeat) >= timings.size()))
        throw std::invalid_argument("repeat index must be within the timings, got " + std::to_string(repeat));
    VibrationEffect e;
    e.kind = Kind::Waveform;
    e.timings = std::move(timings);
    e.repeat = repeat;
    return e;
}

Vibrator& Vibrator::Service() {
    static Vibrator service;
    return service;
}

void Vibrator::Add(VibratorCall call) {
    call.frame = Time::frameCount();
    _calls.push_back(std::move(call));
}

void Vibrator::Vibrate(long long milliseconds) {
    VibratorCall c;
    c.kind = VibratorCall::Kind::Vibrate;
    c.milliseconds = milliseconds;
    Add(std::move(c));
}

void Vibrator::Vibrate(const std::vector<long long>& pattern, int repeat) {
    // An empty pattern passes only with repeat -1; index 0 is already past its end. The check
    // comes before Add, so a refused call leaves no record.
    if (repeat < -1 || (repeat >= 0 && size_t(repeat) >= pattern.size()))
        throw std::out_of_range("vibrate: repeat index " + std::to_string(repeat) +
                                " is outside a pattern of " + std::to_string(pattern.size()));
    VibratorCall c;
    c.kind = VibratorCall::Kind::VibratePattern;
    c.pattern = pattern;
    c.repeat = repeat;
    Add(std::move(c));
}

void Vibrator::Vibrate(const VibrationEffect& effect) {
    VibratorCall c;
    c.kind = VibratorCall::Kind::VibrateEffect;
    c.effect = effect;
    Add(std::move(c));
}

void Vibrator::Cancel() {
    VibratorCall c;
    c.kind = VibratorCall::Kind::Cancel;
    Add(std::move(c));
}

bool Vibrator::HasVibrator() {
    // Asking is recorded as well, so a query shows up in calls() among the vibrations.
    VibratorCall c;
    c.kind = VibratorCall::Kind::HasVibrator;
    Add(std::move(c));
    return _hasVibrator;
}

int Vibrator::Count(VibratorCall::Kind kind) const {
    return int(
        std::count_if(_calls.begin(), _calls.end(), [&](const VibratorCall& c) { return c.kind == kind; }));
}

void Vibrator::Reset() {
    _calls.clear();
    _hasVibrator = true;
}

// Goes into the same list under its own kind, so counting Vibrate calls does not include it.
void Handheld::Vibrate() {
    VibratorCall c;
    c.kind = VibratorCall::Kind::HandheldVibrate;
    Vibrator::Service().Add(std::move(c));
}
