// Skeleton data: the immutable definition of a skeleton read from JSON (slots in draw order with their setup
// pose, skins that put sprites into slots, animations with durations and keyed events).
//
// The JSON format (every member optional unless said otherwise):
//
//   {
//     "defaultMix": 0.2,                         // seconds a new animation mixes in unless the entry says
//                                                // otherwise (default 0)
//     "slots": [                                 // draw order, back to front; when absent, one slot "main"
//       {"name": "body"},                        // "name" required and unique
//       {"name": "hat", "x": 0, "y": 0.4,        // setup pose: offset in skeleton units (1 unit = 1 world
//        "color": [1, 1, 1, 1]}                  // unit, 100 canvas units on a UI canvas) and tint (rgba)
//     ],
//     "skins": [                                 // the skin named "default" is drawn under every other skin
//       {"name": "default", "sprite": "bomb"},   // "name" and "sprite" (a SpriteRegistry name) required;
//       {"name": "cap", "slot": "hat",           // "slot" names the slot the sprite goes in (the first
//        "sprite": "cap_red"}                    // slot when absent)
//     ],
//     "animations": [
//       {"name": "animation", "duration": 0.7,   // "name" required and unique; "duration" in seconds >= 0
//        "events": [                             // keyed events, each at a time within the duration
//          {"name": "boom", "time": 0.5, "int": 3, "float": 0.25, "string": "big"}
//        ]}
//     ]
//   }
//
// A member of the wrong type, a missing required member, a repeated name, an unknown slot, a non-finite or
// negative number or an event outside its animation makes the whole file malformed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/storage/Json.h"

namespace Spine {

/// One keyed event as an animation fires it: its name, its time in the animation and its payload.
struct Event {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

/// A named animation: its length in seconds and its keyed events, sorted by time.
struct Animation {
    std::string name;
    float duration = 0;
    std::vector<Event> events;
};

/// A slot's setup pose: its offset from the skeleton's origin and its tint.
struct SlotData {
    std::string name;
    Vector2 offset;
    Color color = Color::white();
};

/// A set of sprites, at most one per slot. Skins of one skeleton data can be combined into a new one.
class Skin {
public:
    explicit Skin(std::string name = {}) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    /// Puts a sprite into a slot (by the slot's index in the data), replacing what the slot had in this skin.
    void SetAttachment(int slotIndex, std::string spriteName);
    /// The sprite name this skin puts into a slot; nullptr when none.
    const std::string* GetAttachment(int slotIndex) const;
    /// Adds every attachment of `other` to this skin; where both have one for a slot, `other`'s wins.
    void AddSkin(const Skin& other);
    /// The (slot index, sprite name) pairs, in the order they were first set.
    const std::vector<std::pair<int, std::string>>& attachments() const { return _attachments; }

private:
    std::string _name;
    std::vector<std::pair<int, std::string>> _attachments;
};

/// The definition every skeleton of one kind shares. Immutable once read; shared through SkeletonDataPtr.
class SkeletonData {
public:
    /// Reads a definition from its JSON form (format above). On a malformed value, gives nothing and puts
    /// the reason, naming where it is ("animations[0].duration: ..."), in `error`.
    static std::optional<SkeletonData> FromJson(const Json& json, std::string& error);

    /// The name the data was loaded under (the asset's name).
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<SlotData>& slots() const { return _slots; }
    /// The index of a slot by name; -1 when none.
    int FindSlotIndex(std::string_view name) const;
    const std::vector<Skin>& skins() const { return _skins; }
    /// A skin by name; nullptr when none.
    const Skin* FindSkin(std::string_view name) const;
    /// The skin named "default", drawn under every other skin; nullptr when the data has none.
    const Skin* defaultSkin() const { return FindSkin("default"); }
    const std::vector<std::shared_ptr<const Animation>>& animations() const { return _animations; }
    /// An animation by name; nullptr when none.
    std::shared_ptr<const Animation> FindAnimation(std::string_view name) const;
    /// The mix duration of a new entry whose caller does not set one, in seconds.
    float defaultMix() const { return _defaultMix; }
    /// Whether the data holds nothing (what a missing or malformed file leaves).
    bool empty() const { return _skins.empty() && _animations.empty(); }

private:
    std::string _name;
    std::vector<SlotData> _slots;
    std::vector<Skin> _skins;
    std::vector<std::shared_ptr<const Animation>> _animations;
    float _defaultMix = 0;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace Spine
