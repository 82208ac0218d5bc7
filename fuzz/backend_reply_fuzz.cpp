// The backend's reply envelope, as the client reads it, and the masking the client logs it through.
// Whatever the text, nothing throws but the reader's own error; an envelope read once reads back the same
// after being written again; a masked reply shows no value of a member named like a token.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/storage/Json.h"
#include "sdk/backend/CRVResponseObjects.h"
#include "sdk/backend/CRVServiceManager.h"

using Corvane::CRVResponseJsonError;
using Corvane::CRVResponseObjects;
using Corvane::CRVServiceManager;

namespace {

bool TokenNamed(const std::string& key) {
    std::string lower;
    for (char c : key)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find("token") != std::string::npos;
}

/// Every token-named member, at any depth, holds the mask or null.
bool Masked(const Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (TokenNamed(it.key())) {
                if (!it.value().is_null() && it.value() != Json(CRVServiceManager::Mask)) return false;
            } else if (!Masked(it.value())) {
                return false;
            }
        }
    } else if (value.is_array()) {
        for (const Json& item : value)
            if (!Masked(item)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Fuzz::QuietLogs(), true);
    (void)quiet;
    const std::string text(Fuzz::Text(data, size));

    std::optional<CRVResponseObjects> reply;
    try {
        reply = CRVResponseObjects::Parse(text);
    } catch (const CRVResponseJsonError&) {
        reply.reset();
    }
    if (reply) {
        if (!reply->Data.is_object()) std::abort();
        const Json written{{"success", reply->Success},
                           {"code", reply->Code},
                           {"message", reply->Message},
                           {"data", reply->Data}};
        const std::optional<CRVResponseObjects> again =
            CRVResponseObjects::Parse(written.dump(-1, ' ', false, Json::error_handler_t::replace));
        if (!again || again->Success != reply->Success || again->Code != reply->Code ||
            again->Message != reply->Message || again->DataToString() != reply->DataToString())
            std::abort();
    }

    const std::string masked = CRVServiceManager::MaskSecrets(text);
    const Json parsed = Json::parse(masked, nullptr, false);
    if (!parsed.is_discarded() && !Masked(parsed)) std::abort();
    return 0;
}
