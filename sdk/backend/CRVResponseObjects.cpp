#include "sdk/backend/CRVResponseObjects.h"

#include <cctype>
#include <limits>

namespace Corvane {

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string CRVResponseObjects::DataToString() const {
    return Data.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<CRVResponseObjects> CRVResponseObjects::Parse(const std::string& text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        throw CRVResponseJsonError(e.what());
    }
    if (root.is_null()) return std::nullopt;
    if (!root.is_object())
        throw CRVResponseJsonError("the reply is not a JSON object but " + std::string(root.type_name()));
    CRVResponseObjects reply;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string name = Lower(it.key());
        const Json& value = it.value();
        if (name == "success") {
            if (value.is_null()) continue;
            if (!value.is_boolean()) throw CRVResponseJsonError("\"success\" is not a boolean");
            reply.Success = value.get<bool>();
        } else if (name == "code") {
            if (value.is_null()) continue;
            if (!value.is_number_integer()) throw CRVResponseJsonError("\"code\" is not an integer");
            const auto number = value.get<long long>();
            if (number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max() ||
                (value.is_number_unsigned() &&
                 value.get<unsigned long long>() >
                     static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max())))
                throw CRVResponseJsonError("\"code\" is out of range");
            reply.Code = static_cast<std::int32_t>(number);
        } else if (name == "message") {
            if (value.is_null()) {
                reply.Message.clear();
                continue;
            }
            if (!value.is_string()) throw CRVResponseJsonError("\"message\" is not a text");
            reply.Message = value.get<std::string>();
        } else if (name == "data") {
            if (value.is_null()) continue;
            if (!value.is_object()) throw CRVResponseJsonError("\"data\" is not an object");
            reply.Data = value;
        }
    }
    return reply;
}

}  // namespace Corvane
