/*
 * Works on a copy: "a\r\nb" becomes "a\nb", while a text of only "\r" gives an empty string, not
 * none.
 */
#include "services/remote_config/APIExtention.h"

#include <algorithm>

namespace LoomkitSample::Scripts::FirebaseServices {

std::optional<std::string> APIExtention::CorrectString(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::string cleaned = *text;
    cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), '\r'), cleaned.end());
    return cleaned;
}

}  // namespace LoomkitSample::Scripts::FirebaseServices
