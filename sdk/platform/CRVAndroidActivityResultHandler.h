// A scene component that hands the platform's activity results to the platform-side Google sign-in
// plug-in ("com.corvane.kit.CRVGoogleSignInPlugin" "onActivityResult": request code, result code, the
// data object, in that order). The platform calls OnActivityResult; on the desktop nothing delivers one,
// so only tests do.
#pragma once

#include <cstdint>

#include "platform/device/StaticCallBridge.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/TypeName.h"

namespace Corvane {

class CRVAndroidActivityResultHandler : public MonoBehaviour {
    ORCHARD_TYPE(CRVAndroidActivityResultHandler, "Corvane.CRVAndroidActivityResultHandler")

public:
    /// Passes one activity result on to the sign-in plug-in.
    void OnActivityResult(int requestCode, int resultCode, BridgeObject data);
};

}  // namespace Corvane
