#include "sdk/platform/CRVBootstrapSupport.h"

#include "sdk/ads/CRVAdsReporting.h"
#include "sdk/facade/CRVLogger.h"

namespace Corvane {

namespace {

/// Raises the initialisation event, when a listener is set, with the bootstrap's state.
void RaiseEvent(const char* label, const CRVInitializationEvent& listener, bool isInitialized) {
    const CRVInitializationEvent current = listener;
    if (current) CRVAdsReporting::CallSafely(label, current, isInitialized);
}

}  // namespace

void CompleteInit(const char* label, const CRVInitCompletion& onCompleted, bool isSuccess,
                  const std::optional<std::string>& error) {
    if (onCompleted) CRVAdsReporting::CallSafely(label, onCompleted, isSuccess, error);
}

bool MayStartInit(std::string_view tag, const char* completionLabel, bool isInitialized, bool isInitializing,
                  const CRVInitCompletion& onCompleted) {
    if (isInitialized) {
        CRVLogger::LogWarning(std::string(tag) + "Đã khởi tạo trước đó: Không thực hiện lại!");
        CompleteInit(completionLabel, onCompleted, true, std::nullopt);
        return false;
    }
    if (isInitializing) {
        CRVLogger::LogWarning(std::string(tag) + "Đang khởi tạo: Vui lòng đợi quá trình hiện tại hoàn tất!");
        CompleteInit(completionLabel, onCompleted, false, std::string("Đang khởi tạo, vui lòng đợi"));
        return false;
    }
    return true;
}

void SignInInit(const CRVSignInInitTexts& texts, bool simulated, bool& isInitialized, bool& isInitializing,
                const CRVInitCompletion& onCompleted, const CRVInitializationEvent& listener) {
    const std::string tag(texts.tag);
    if (!simulated) {
        isInitialized = false;
        isInitializing = false;
        CRVLogger::LogWarning(tag + texts.notAvailableLead + texts.notAvailable);
        CompleteInit(texts.completionLabel, onCompleted, false, std::string(texts.notAvailable));
        RaiseEvent(texts.eventLabel, listener, false);
        return;
    }
    if (isInitialized) {
        texts.simulationWarning(tag + texts.alreadyUp, CallerInfo::current());
        CompleteInit(texts.completionLabel, onCompleted, true, std::nullopt);
        return;
    }
    isInitialized = true;
    isInitializing = false;
    texts.simulationWarning(tag + texts.simulated, CallerInfo::current());
    CompleteInit(texts.completionLabel, onCompleted, true, std::nullopt);
    RaiseEvent(texts.eventLabel, listener, true);
}

}  // namespace Corvane
