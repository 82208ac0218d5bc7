// A holder of object references that scene content fills in: a list and a map by name, for code that
// needs to reach a few scene objects without searching for them.
//
//   auto* refs = panel->AddComponent<QuorrinUlts::ObjectGetter>();
//   refs->_listObject.push_back(closeButton);
//   refs->_dictObject.Add("title", title);
//   Object* title = refs->DictObject()["title"].get();   // none once the title is destroyed
//
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "core/utils/Dict.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace QuorrinUlts {

class ObjectGetter : public MonoBehaviour {
    ORCHARD_TYPE(ObjectGetter, "QuorrinUlts.ObjectGetter")

public:
    using ObjectMap = Loomkit::Assistants::DictionarySerialize::Dict<std::string, Ref<Object>>;

    /// The references in the order they were filled in (each reads as none once its object is gone).
    std::vector<Ref<Object>> _listObject;
    /// The references by name.
    ObjectMap _dictObject;

    const std::vector<Ref<Object>>& ListObject() const { return _listObject; }
    ObjectMap& DictObject() { return _dictObject; }
    const ObjectMap& DictObject() const { return _dictObject; }
};

}  // namespace QuorrinUlts
