/*
 * Answers from two static flags; asking sets isChecked, while _isOSready is only ever written
 * false.
 */
#include "services/consent/ATT.h"

namespace Loomkit::APIs::Scripts {

bool ATT::IsOSReady() {
    isChecked = true;
    return _isOSready;
}

Routine ATT::CRRequestATTracking() {
    IsOSReady();
    co_return;
}

void ATT::Reset() {
    isChecked = false;
    _isOSready = false;
}

}  // namespace Loomkit::APIs::Scripts
