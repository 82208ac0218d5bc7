// Skeleton data assets: skeleton definitions found by name. The asset "bomb" reads the resource
// "Spine/bomb" (`<assets>/Spine/bomb.json`, format in SkeletonData.h) the first time its data is asked for;
// data made in code can be registered under a name instead. A registry of the program: it outlives scenes
// and engine restarts (tests call Clear).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/skeleton/SkeletonData.h"

namespace Spine {

class SkeletonDataAsset {
public:
    /// The folder of the assets folder that holds skeleton files.
    static constexpr std::string_view ResourceFolder = "Spine/";

    /// The asset of that name, made on first use and shared after; an empty name logs an error and gives
    /// nullptr. Nothing is read until GetSkeletonData.
    static std::shared_ptr<SkeletonDataAsset> Find(std::string_view name);
    /// Registers data made in code under `name` (replacing an earlier asset of that name) and returns it.
    static std::shared_ptr<SkeletonDataAsset> Register(std::string name, SkeletonData data);
    /// Registers data read from a JSON value; a malformed value logs as a malformed file does and leaves
    /// the asset's data empty.
    static std::shared_ptr<SkeletonDataAsset> RegisterJson(std::string name, const Json& json);
    /// Forgets every asset (tests). Components keep the assets they hold.
    static void Clear();

    explicit SkeletonDataAsset(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    /// The definition. Read from "Spine/<name>" on the first call; a missing or malformed file logs an
    /// error and gives empty data (no slots' sprites, skins or animations). Never nullptr.
    SkeletonDataPtr GetSkeletonData();
    /// Whether the data has been read (or registered) already.
    bool loaded() const { return _data != nullptr; }

private:
    void Adopt(const Json& json, std::string_view source);

    std::string _name;
    SkeletonDataPtr _data;
};

using SkeletonDataAssetPtr = std::shared_ptr<SkeletonDataAsset>;

}  // namespace Spine
