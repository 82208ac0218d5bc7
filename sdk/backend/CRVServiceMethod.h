// The HTTP methods the backend client sends.
#pragma once

#include <cstdint>

namespace Corvane {

enum class CRVServiceMethod : std::int32_t {
    Get = 0,
    Post = 1,
    Put = 2,
    Delete = 3,
};

}  // namespace Corvane
