// Skeleton data: the immutable definition of a skeleton read from JSON (slots in draw order with their setup
// pose, skins that put named attachments into slots, animations with durations, keyed events and keyed slot
// timelines).
//
// The JSON format (every member optional unless said otherwise):
//
//   {
//     "defaultMix": 0.2,                         // seconds a new animation mixes in unless the entry says
//                                                // otherwise (default 0)
//     "slots": [                                 // draw order, back to front; when absent, one slot "main"
//       {"name": "body"},                        // "name" required and unique
//       {"name": "hat", "x": 0, "y": 0.4,        // setup pose: offset in skeleton units (1 unit = 1 world
//        "color": [1, 1, 1, 1],                  // unit, 100 canvas units on a UI canvas), tint (rgba) and
//        "attachment": "hat"}                    // the attachment shown (the slot's name when absent; null
//     ],                                         // or "" shows nothing)
//     "skins": [                                 // the skin named "default" is drawn under every other skin
//       {"name": "default", "sprite": "bomb"},   // "name" required; "sprite" (a SpriteRegistry name) is the
//       {"name": "cap", "slot": "hat",           // short form of one attachment: the slot's setup attachment
//        "sprite": "cap_red",                    // in "slot" (the first slot when absent)
//        "attachments": [                        // the long form: entries keyed by slot and attachment name
//          {"slot": "hat", "name": "hat_up",     // "slot" and "sprite" required; "name" defaults to the
//           "sprite": "cap_up"}                  // slot's setup attachment name
//        ]}
//     ],
//     "animations": [
//       {"name": "animation", "duration": 0.7,   // "name" required and unique; "duration" in seconds >= 0
//        "events": [                             // keyed events, each at a time within the duration
//          {"name": "boom", "time": 0.5, "int": 3, "float": 0.25, "string": "big"}
//        ],
//        "timelines": [                          // keyed slot timelines, at most one entry per slot
//          {"slot": "hat",                       // required
//           "attachment": [{"time": 0, "name": "hat_up"},   // switches what the slot shows ("name" null
//                          {"time": 0.5, "name": null}],     // or absent: nothing)
//           "offset": [{"time": 0, "x": 0, "y": 0.4}],      // the slot's offset (x and y default to 0)
//           "scale":  [{"time": 0, "x": 1, "y": 1}],        // the slot's scale about its offset (default 1)
//           "color":  [{"time": 0, "color": [1, 1, 1, 1]}]} // the slot's tint (required in each key)
//        ]}
//     ]
//   }
//
// Every key needs a "time" within its animation, and the keys of one list come in time order (equal times
// allowed). A member of the wrong type, a missing required member, a repeated name or timeline slot, an
// unknown slot, a non-finite or out-of-range number, an event or key outside its animation or a key out of
// order makes the whole file malformed.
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

/// A key that switches what a slot shows: an attachment name (empty: nothing) from `time` on.
struct AttachmentKey {
    float time = 0;
    std::string name;
};

/// A key of a two-number slot value (offset or scale).
struct Vector2Key {
    float time = 0;
    Vector2 value;
};

/// A key of a slot's tint.
struct ColorKey {
    float time = 0;
    Color value = Color::white();
};

/// What one animation keys on one slot. Each list is in time order. Offset, scale and tint move linearly
/// between keys and hold the last key's value after it; attachments switch at their keys. Before a list's
/// first key the list does not act (the slot keeps what the setup pose or lower tracks gave it).
struct SlotTimeline {
    int slotIndex = 0;
    std::vector<AttachmentKey> attachments;
    std::vector<Vector2Key> offsets;
    std::vector<Vector2Key> scales;
    std::vector<ColorKey> colors;

    /// The offset keyed at `time`; false when the list is empty or `time` lies before its first key.
    bool SampleOffset(float time, Vector2& out) const;
    /// The scale keyed at `time`; likewise.
    bool SampleScale(float time, Vector2& out) const;
    /// The tint keyed at `time`; likewise.
    bool SampleColor(float time, Color& out) const;
    /// The attachment name keyed at `time` (the last key at or before it); likewise.
    bool SampleAttachment(float time, std::string& out) const;
};

/// A named animation: its length in seconds, its keyed events sorted by time and its slot timelines.
struct Animation {
    std::string name;
    float duration = 0;
    std::vector<Event> events;
    std::vector<SlotTimeline> timelines;

    /// The timeline of a slot; nullptr when the animation keys nothing there.
    const SlotTimeline* FindTimeline(int slotIndex) const;
};

/// A slot's setup pose: its offset from the skeleton's origin, its tint and the attachment it shows.
struct SlotData {
    std::string name;
    Vector2 offset;
    Color color = Color::white();
    /// The attachment shown in the setup pose (empty: nothing).
    std::string attachmentName;
};

/// One entry of a skin: in slot `slotIndex`, the attachment called `attachmentName` draws `spriteName`.
struct SkinEntry {
    int slotIndex = 0;
    std::string attachmentName;
    std::string spriteName;
};

/// A set of attachments keyed by slot and attachment name. Skins of one skeleton data can be combined into
/// a new one.
class Skin {
public:
    explicit Skin(std::string name = {}) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    /// Puts an attachment into a slot (by the slot's index in the data) under `attachmentName`, replacing
    /// what this skin had under that key.
    void SetAttachment(int slotIndex, std::string attachmentName, std::string spriteName);
    /// The sprite this skin draws for the attachment `attachmentName` of a slot; nullptr when none.
    const std::string* GetAttachment(int slotIndex, std::string_view attachmentName) const;
    /// Adds every entry of `other` to this skin; where both have one for the same key, `other`'s wins.
    void AddSkin(const Skin& other);
    /// The entries, in the order their keys were first set.
    const std::vector<SkinEntry>& attachments() const { return _attachments; }

private:
    std::string _name;
    std::vector<SkinEntry> _attachments;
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
