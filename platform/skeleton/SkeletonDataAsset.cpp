/*
 * Keeps a program-wide map from names to shared skeleton assets and fills in their definitions.
 * Find only creates the entry and leaves reading to the first GetSkeletonData, while Register and
 * RegisterJson set the data before the asset enters the map. Failed reads store empty data, so an
 * asset settles after one attempt.
 */
#include "platform/skeleton/SkeletonDataAsset.h"

#include <map>

#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

namespace Spine {

namespace {

// The transparent comparison lets Find search with a string_view without building a string first.
std::map<std::string, std::shared_ptr<SkeletonDataAsset>, std::less<>>& Assets() {
    static std::map<std::string, std::shared_ptr<SkeletonDataAsset>, std::less<>> assets;
    return assets;
}

// Skips FromJson, so this data does not even have the default slot "main".
SkeletonDataPtr EmptyData(const std::string& name) {
    SkeletonData data;
    data.SetName(name);
    return std::make_shared<const SkeletonData>(std::move(data));
}

}  // namespace

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Find(std::string_view name) {
    if (name.empty()) {
        Debug::LogError("SkeletonDataAsset: a skeleton asset needs a name");
        return nullptr;
    }
    auto& assets = Assets();
    auto it = assets.find(name);
    if (it != assets.end()) return it->second;
    auto asset = std::make_shared<SkeletonDataAsset>(std::string(name));
    assets.emplace(std::string(name), asset);
    return asset;
}

// The name is moved into the map last, after the data and the asset have taken their copies.
// Whoever holds a replaced asset keeps the old one.
std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::Register(std::string name, SkeletonData data) {
    data.SetName(name);
    auto asset = std::make_shared<SkeletonDataAsset>(name);
    asset->_data = std::make_shared<const SkeletonData>(std::move(data));
    Assets()[std::move(name)] = asset;
    return asset;
}

std::shared_ptr<SkeletonDataAsset> SkeletonDataAsset::RegisterJson(std::string name, const Json& json) {
    auto asset = std::make_shared<SkeletonDataAsset>(name);
    asset->Adopt(json, "the JSON given for '" + name + "'");
    Assets()[std::move(name)] = asset;
    return asset;
}

void SkeletonDataAsset::Clear() {
    Assets().clear();
}

// Sets `_data` on success and on failure alike, which lets GetSkeletonData return it right after
// the call.
void SkeletonDataAsset::Adopt(const Json& json, std::string_view source) {
    std::string error;
    std::optional<SkeletonData> data = SkeletonData::FromJson(json, error);
    if (!data) {
        Debug::LogError("SkeletonDataAsset: " + std::string(source) + " is malformed (" + error +
                        "); the skeleton '" + _name + "' stays empty");
        _data = EmptyData(_name);
        return;
    }
    data->SetName(_name);
    _data = std::make_shared<const SkeletonData>(std::move(*data));
}

SkeletonDataPtr SkeletonDataAsset::GetSkeletonData() {
    if (_data) return _data;
    const std::string resource = std::string(ResourceFolder) + _name;
    std::optional<Json> json = Resources::LoadJson(resource);  // logs what went wrong with the file
    if (!json) {
        Debug::LogError("SkeletonDataAsset: could not read '" + resource + "'; the skeleton '" + _name +
                        "' stays empty");
        // Storing the empty data means that a missing file is tried and logged only once per
        // asset.
        _data = EmptyData(_name);
        return _data;
    }
    Adopt(*json, "'" + resource + "'");
    return _data;
}

}  // namespace Spine
