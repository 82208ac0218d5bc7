// The backend's reply envelope: {"success", "code", "message", "data"}, member names matched without
// regard to letter case, absent members left at their defaults.
//
//   std::optional<CRVResponseObjects> reply = CRVResponseObjects::Parse(text);  // none for `null`
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/storage/Json.h"

namespace Corvane {

/// A reply text that is not an envelope: not JSON, not an object, or a member of the wrong type.
class CRVResponseJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CRVResponseObjects {
public:
    bool Success = true;
    std::int32_t Code = 0;
    std::string Message;
    Json Data = Json::object();

    /// `Data` as JSON text.
    std::string DataToString() const;

    /// Reads an envelope; none when the text is the JSON literal null. Throws CRVResponseJsonError when
    /// the text is no envelope (a member of the wrong type included; "data" must be an object or null).
    static std::optional<CRVResponseObjects> Parse(const std::string& text);
};

}  // namespace Corvane
