/*
 * Turns pulse requests into calls on the phone's vibrator. Init stores the service and decides
 * whether effects may be used; both pulse functions then fetch the service through Bridge, which
 * gives null when there is nothing to drive. The named pulses are fixed durations or patterns
 * passed to those two functions. All state is static, so it is shared by every caller until Reset.
 */
#include "framework/haptics/Vibration.h"

#include <cctype>
#include <exception>
#include <string>

#include "platform/device/SystemInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace Loomkit::Vibration {

namespace {
// The first API level with "android.os.VibrationEffect".
constexpr int kEffectLevel = 26;
}  // namespace

void Vibration::Init() {
    if (_initialized) return;
    if (Application::isMobilePlatform()) {
        _vibrator = &::Vibrator::Service();
        _vibrationEffect = AndroidVersion() >= kEffectLevel;
    }
    // Set off mobile platforms too, so initialized() being true does not mean that a vibrator was
    // found.
    _initialized = true;
}

void Vibration::Reset() {
    _initialized = false;
    _vibrator = nullptr;
    _vibrationEffect = false;
}

::Vibrator* Vibration::Bridge() {
    if (!Application::isMobilePlatform()) return nullptr;
    return _vibrator;  // none before Init: the pulse is skipped
}

int Vibration::AndroidVersion() {
    if (!Application::isMobilePlatform()) return 0;
    const std::string description = SystemInfo::operatingSystem();
    const size_t at = description.find("API-");
    // For "API-30" the level goes 0, 3, 30. The loop ends after two digits or at the first other
    // character, so "API-9 " gives 9.
    int level = 0, digits = 0;
    if (at != std::string::npos)
        for (size_t i = at + 4; i < description.size() && digits < 2; ++i, ++digits) {
            // std::isdigit is undefined for negative values, which a plain char can hold for
            // non-ASCII bytes.
            const unsigned char c = static_cast<unsigned char>(description[i]);
            if (!std::isdigit(c)) break;
            level = level * 10 + (c - '0');
        }
    // The count is still 0 both when the marker is missing and when no digit follows it.
    if (digits == 0)
        Debug::LogWarning("Vibration: no API level in the system description '" + description +
                          "'; 0 is used");
    return level;
}

void Vibration::VibrateNormal() {
    if (Application::isMobilePlatform()) VibrateAndroid(50);
}

void Vibration::VibratePop() {
    if (Application::isMobilePlatform()) VibrateAndroid(100);
}

void Vibration::VibratePeek() {
    if (Application::isMobilePlatform()) VibrateAndroid(150);
}

void Vibration::VibrateNope() {
    if (Application::isMobilePlatform()) VibrateAndroid({0, 50, 50, 50}, -1);
}

void Vibration::VibrateAndroid(int64_t milliseconds) {
    ::Vibrator* vibrator = Bridge();
    if (!vibrator) return;
    try {
        if (_vibrationEffect && AndroidVersion() >= kEffectLevel)
            vibrator->Vibrate(
                VibrationEffect::CreateOneShot(milliseconds, VibrationEffect::DefaultAmplitude));
        else
            vibrator->Vibrate(milliseconds);
    } catch (const std::exception& e) {
        // The failure ends here, so a refused pulse does not interrupt the game code that asked
        // for it.
        Debug::LogException(e);
    }
}

void Vibration::VibrateAndroid(const std::vector<int64_t>& pattern, int repeat) {
    ::Vibrator* vibrator = Bridge();
    if (!vibrator) return;
    // int64_t and long long can be distinct types of the same width, and vectors of them do not
    // convert, so the elements are copied.
    const std::vector<long long> timings(pattern.begin(), pattern.end());
    try {
        if (_vibrationEffect && AndroidVersion() >= kEffectLevel)
            vibrator->Vibrate(VibrationEffect::CreateWaveform(timings, repeat));
        else
            vibrator->Vibrate(timings, repeat);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

void Vibration::CancelAndroid() {
    if (::Vibrator* vibrator = Bridge()) vibrator->Cancel();
}

bool Vibration::HasVibrator() {
    // The service is asked directly instead of through Bridge, so the answer does not depend on
    // Init.
    if (!Application::isMobilePlatform()) return false;
    // "VIBRATOR_SERVICE" of "android.content.Context" names the same "vibrator" service.
    return ::Vibrator::Service().HasVibrator();
}

void Vibration::Vibrate() {
    if (Application::isMobilePlatform()) Handheld::Vibrate();
}

void Vibration::VibrateIOS(ImpactFeedbackStyle) {}

void Vibration::VibrateIOS(NotificationFeedbackStyle) {}

void Vibration::VibrateIOS_SelectionChanged() {}

}  // namespace Loomkit::Vibration
