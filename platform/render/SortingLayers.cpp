/*
 * Keeps one process-wide ordered list of layer names, where a name's position is its draw index,
 * and compares the keys that carry such an index. The methods share the list through Layers(), and
 * it holds the default name after every change, so a failed lookup has an entry to fall back on.
 * Set and Reset may renumber layers, so an index taken earlier can then mean another layer; Add
 * leaves existing indices alone.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <tuple>

#include "platform/engine/Log.h"

namespace {

constexpr const char* kDefault = "Default";

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{kDefault};
    return layers;
}

}  // namespace

const std::vector<std::string>& SortingLayers::Names() {
    return Layers();
}

void SortingLayers::Set(const std::vector<std::string>& names) {
    // Built aside and moved in last, so `names` may even be the list Names() returned. {"Front",
    // "Back", "Front"} gives Default 0, Front 1, Back 2.
    std::vector<std::string> fresh;
    if (std::find(names.begin(), names.end(), kDefault) == names.end()) fresh.push_back(kDefault);
    for (const std::string& name : names) {
        if (name.empty()) {
            Debug::LogWarning("SortingLayers: an empty layer name was left out");
            continue;
        }
        if (std::find(fresh.begin(), fresh.end(), name) != fresh.end()) {
            Debug::LogWarning("SortingLayers: the layer '" + name + "' is listed twice; the first counts");
            continue;
        }
        fresh.push_back(name);
    }
    Layers() = std::move(fresh);
}

int SortingLayers::Add(std::string_view name) {
    auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it != layers.end()) return int(it - layers.begin());
    if (name.empty()) {
        Debug::LogWarning("SortingLayers: an empty layer name was not added");
        return DefaultIndex();
    }
    layers.emplace_back(name);
    return int(layers.size()) - 1;
}

bool SortingLayers::Has(std::string_view name) {
    auto& layers = Layers();
    return std::find(layers.begin(), layers.end(), name) != layers.end();
}

int SortingLayers::IndexOf(std::string_view name) {
    auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it != layers.end()) return int(it - layers.begin());
    Debug::LogError("SortingLayers: no sorting layer named '" + std::string(name) + "'; using 'Default'");
    return DefaultIndex();
}

int SortingLayers::DefaultIndex() {
    auto& layers = Layers();
    // The search cannot miss, because Set and Reset both keep the default name in the list.
    return int(std::find(layers.begin(), layers.end(), kDefault) - layers.begin());
}

const std::string& SortingLayers::NameAt(int index) {
    auto& layers = Layers();
    // The returned reference points into the list, so it lasts only until the next Set, Add or
    // Reset.
    if (index < 0 || index >= int(layers.size())) return layers[size_t(DefaultIndex())];
    return layers[size_t(index)];
}

void SortingLayers::Reset() {
    Layers() = {kDefault};
}

bool SortKey::operator<(const SortKey& o) const {
    // The first differing field decides: within a band, layer 1 with order -5 still draws after
    // layer 0 with order 100.
    return std::tie(band, layer, order, group, innerLayer, innerOrder) <
           std::tie(o.band, o.layer, o.order, o.group, o.innerLayer, o.innerOrder);
}
