/*
 * Reduces a type's runtime name to its last component, the form the enumeration conversion errors
 * print.
 */
#include "core/utils/EnumExtensions.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace EnumDetail {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns malloc'd memory, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    const auto colons = full.rfind("::");
    return colons == std::string::npos ? full : full.substr(colons + 2);
}

}  // namespace EnumDetail
