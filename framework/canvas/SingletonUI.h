// A screen of which one instance exists: the first copy created registers itself, a later copy removes its
// whole object at its creation and records the instance it gave way to (the canvas manager then shows that
// one instead).
//
//   class HomeMenuBase : public SingletonUI<HomeMenuBase> {
//       ORCHARD_TYPE(HomeMenuBase, "...HomeMenuBase")
//   protected:
//       void Awake() override {
//           SingletonUI::Awake();                // registers this copy, or removes it
//           if (IsRemovedCopy()) return;
//           ...
//       }
//   };
#pragma once

#include <string>
#include <string_view>

#include "framework/canvas/BaseUI.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Loomkit::UI::Scripts::CanvasPopup {

template <class T>
class SingletonUI : public BaseUI {
public:
    /// The registered instance; when unset or destroyed, the first T in the scene (inactive ones included)
    /// is registered. None found: logs "<short type name>is Null" and gives nullptr.
    static T* Instance() {
        if (T* current = Live()) return current;
        singleton = FindObjectOfType<T>(true);
        if (T* found = singleton.get()) return found;
        Debug::LogError(std::string(ShortName()) + "is Null");
        return nullptr;
    }
    /// Registers `value` as the instance (nullptr clears it).
    static void SetInstance(T* value) { singleton = value; }
    /// Whether an instance is registered and alive; never searches.
    static bool IsInstanceValid() { return Live() != nullptr; }

    /// Creation hook: removes this copy's whole object when another live instance is registered, otherwise
    /// registers this one. Subclasses call it first from their own.
    void Awake() override {
        T* self = static_cast<T*>(this);
        T* current = Live();
        if (current && current != self) {
            _removed = true;
            SetYieldedTo(current);
            Object::Destroy(gameObject());
            return;
        }
        singleton = self;
    }

protected:
    /// True when this copy removed itself at its creation (its object is being destroyed).
    bool IsRemovedCopy() const { return _removed; }

    /// The registered instance; reads as none once destroyed.
    static inline Ref<T> singleton;

private:
    bool _removed = false;

    static T* Live() {
        T* current = singleton.get();
        return current && !current->IsPendingDestroy() ? current : nullptr;
    }
    /// The type's name after its namespaces.
    static std::string_view ShortName() {
        std::string_view full = T::StaticTypeName();
        size_t dot = full.rfind('.');
        return dot == std::string_view::npos ? full : full.substr(dot + 1);
    }
};

}  // namespace Loomkit::UI::Scripts::CanvasPopup
