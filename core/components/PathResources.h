// A resource name kept in a settings record, and the markers that settings records put on their fields for
// editing tools. A `PathResources` names a table under the assets folder and loads it on demand:
//
//   struct SkinSettings {
//       QuorrinUlts::GetPathResources::PathResDef tableKind{typeid(FruitCollection)};   // for tools only
//       QuorrinUlts::GetPathResources::PathResources table;                           // "SO/FruitCollection"
//   };
//   std::optional<FruitCollection> fruits = settings.table.LoadAsset<FruitCollection>();
#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "platform/engine/TypeName.h"
#include "platform/storage/Json.h"
#include "platform/storage/Resources.h"

namespace QuorrinUlts::GetPathResources {

class PathResources {
    ORCHARD_PLAIN_TYPE(PathResources, "QuorrinUlts.GetPathResources.PathResources")

public:
    /// The resource's name under the assets folder, without extension; empty while unset.
    std::string resourcesPath;

    const std::string& ResourcesPath() const { return resourcesPath; }
    void SetResourcesPath(std::string path) { resourcesPath = std::move(path); }

    /// The table at `resourcesPath` read as a T; nothing when the path is unset, the table is missing or
    /// damaged, or it does not read as a T (Resources logs which).
    template <class T>
    std::optional<T> LoadAsset() const {
        T asset{};
        if (!Resources::Load(resourcesPath, asset)) return std::nullopt;
        return asset;
    }

    /// Re-reading the path from an editor's object needs the editor: always false here.
    template <class SerializedObject>
    bool RefreshResourcePath(const SerializedObject&) const {
        return false;
    }
    /// The hooks around storing the record: nothing to do.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}

    ORCHARD_JSON_RECORD_FRIEND(PathResources, resourcesPath)
};

/// Marks a `PathResources` field with the kind of asset it names, for tools that let a designer pick one.
/// No run-time behaviour.
class PathResDef {
public:
    explicit PathResDef(std::type_index type) : _type(type) {}
    /// The kind of asset the marked field names.
    std::type_index Type() const { return _type; }

private:
    std::type_index _type;
};

}  // namespace QuorrinUlts::GetPathResources

namespace QuorrinUlts::InspectorUtils {

/// Marks a field that editing tools leave out of their normal view. No fields, no run-time behaviour.
struct HideInNormalInspector {};

}  // namespace QuorrinUlts::InspectorUtils
