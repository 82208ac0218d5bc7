/*
 * Relays each activity result in a single static bridge call, keeping no state between calls.
 */
#include "sdk/platform/CRVAndroidActivityResultHandler.h"

#include <utility>
#include <vector>

namespace Corvane {

void CRVAndroidActivityResultHandler::OnActivityResult(int requestCode, int resultCode, BridgeObject data) {
    // The braced int32_t makes both codes exactly 32 bits wide; a narrowing conversion would not
    // compile.
    StaticCallBridge::CallStatic("com.corvane.kit.CRVGoogleSignInPlugin", "onActivityResult",
                                 {BridgeValue(int32_t{requestCode}), BridgeValue(int32_t{resultCode}),
                                  BridgeValue(data)});
}

}  // namespace Corvane
