/*
 * Keeps the factories in one process-wide map, built on first use so that registrations made
 * during static initialization find it ready.
 */
#include <map>

#include "platform/engine/TypeName.h"

namespace {
// The transparent comparator lets Find search by string_view without building a string.
std::map<std::string, TypeRegistry::Factory, std::less<>>& Map() {
    static std::map<std::string, TypeRegistry::Factory, std::less<>> m;
    return m;
}
}  // namespace

void TypeRegistry::Register(std::string_view fullName, Factory factory) {
    Map()[std::string(fullName)] = std::move(factory);
}

TypeRegistry::Factory TypeRegistry::Find(std::string_view fullName) {
    auto it = Map().find(fullName);
    return it == Map().end() ? Factory{} : it->second;
}

std::vector<std::string> TypeRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, f] : Map())
        out.push_back(n);
    return out;
}
