/*
 * Opens the native advertisement screen through the canvas stack and closes it again within the
 * same request, so the caller gets its answer without an advertisement being shown. Enabling the
 * screen adds a 0 time-scale request and starts the countdown, and disabling it takes that request
 * back. The closable flag links the two paths: enabling clears it, Show sets it, and both the
 * close button and a regained focus depend on it.
 */
#include "services/ads/NativeFull.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/canvas/CanvasManager.h"
#include "platform/engine/Log.h"
#include "services/time/TimeManager.h"

namespace Loomkit::APIs::Scripts::Ads {

using Loomkit::UI::Scripts::CanvasPopup::CanvasManager;
using Loomkit::UI::Scripts::CanvasPopup::eUIName;

namespace {

void CallSafely(std::function<void()> callback) {
    // An empty callback is allowed and skipped. Exceptions end here as a log line, so a failing
    // caller cannot break the screen's closing.
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The native advertisement's caller failed: ") + e.what());
    } catch (...) {
        Debug::LogError("The native advertisement's caller failed");
    }
}

}  // namespace

void NativeFull::ShowNativeFull(AnalyticID::KeyAds key, std::function<void()> callback) {
    CanvasManager* canvas = CanvasManager::Existing();
    auto* screen = canvas != nullptr ? dynamic_cast<NativeFull*>(canvas->Push(eUIName::NativeFull)) : nullptr;
    if (screen == nullptr) {
        Debug::LogWarning("NativeFull: the screen cannot be opened");
        CallSafely(std::move(callback));
        return;
    }
    screen->Show(key, std::move(callback));
}

void NativeFull::Show(AnalyticID::KeyAds key, std::function<void()> callback) {
    if (nativeAdsItem != nullptr) nativeAdsItem->Key = key;
    _callback = std::move(callback);
    _closable = true;
    Close();
}

void NativeFull::Close() {
    gameObject()->SetActive(false);
    // The stored callback is emptied before it runs, so a second Close, even one made from inside
    // the callback, finds nothing left to call.
    CallSafely(std::exchange(_callback, std::function<void()>{}));
}

void NativeFull::CloseButton() {
    if (_countdown <= 0 && _closable) Close();
}

void NativeFull::OnEnable() {
    if (countdownText != nullptr) countdownText->gameObject()->SetActive(true);
    if (closeImage != nullptr) closeImage->SetActive(false);
    _closable = false;
    // The flag pairs one Add with one Remove, so a repeated enable cannot stack a second request
    // that would keep the game stopped.
    if (!_holdsTimeScale) {
        TimeManager::Instance()->Add(0);
        _holdsTimeScale = true;
    }
    _countdown = kCountdownSeconds;
    StartRoutine(CountDown());
}

void NativeFull::OnDisable() {
    BaseUI::OnDisable();
    if (_holdsTimeScale) {
        _holdsTimeScale = false;
        if (TimeManager* time = TimeManager::Existing()) time->Remove(0);
    }
}

void NativeFull::OnApplicationFocus(bool focus) {
    if (focus && _closable) Close();
}

Routine NativeFull::CountDown() {
    while (_countdown > 0) {
        if (countdownText != nullptr) countdownText->SetText(std::to_string(_countdown));
        // The wait counts real seconds because the screen's own 0 time scale would hold up a wait
        // in game time. From 3, the text reads 3, 2, 1 before the close image appears.
        co_await WaitRealSeconds(1.0f);
        --_countdown;
    }
    if (!_closable) Debug::LogError("DETECT SHOW() IS NOT CALLED");
    if (countdownText != nullptr) countdownText->gameObject()->SetActive(false);
    if (closeImage != nullptr) closeImage->SetActive(true);
}

}  // namespace Loomkit::APIs::Scripts::Ads
