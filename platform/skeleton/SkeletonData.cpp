/*
 * Turns a JSON value into slots, skins and animations, and answers lookups by name and samples by
 * time on the result. The small readers take a parent object, a member key and a path text, and
 * throw Malformed on a bad value; FromJson catches that and hands back the text with an empty
 * optional. Slots are read first, because skins and timelines name them but store their index.
 * ReadKeys accepts a key list only in time order, which the binary search in KeyAt needs when a
 * SlotTimeline is sampled.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace Spine {

namespace {

/// A malformed value: where it is and what is wrong with it.
struct Malformed : std::runtime_error {
    explicit Malformed(const std::string& what) : std::runtime_error(what) {}
};

// Since this never returns, the code after a failed check can rely on what was checked, such as a
// pointer not being null.
[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw Malformed(path + ": " + reason);
}

// An empty path stands for the root, so its members appear as "defaultMix" without a leading dot;
// "slots[0]" and "x" give "slots[0].x".
std::string At(const std::string& path, const std::string& member) {
    return path.empty() ? member : path + "." + member;
}

// Positions count from zero, so the third slot is reported as "slots[2]".
std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// The pointer aims into `object` and lasts only as long as that does. A member explicitly set to
// null is still found, so it counts as present and fails the type checks of the readers, except in
// ReadOptionalName.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Despite the name, the list may be absent and then reads as an empty one, so callers can loop
// without a check. The empty list is static because a reference to it is returned.
const Json& RequireArray(const Json& object, const char* key, const std::string& path) {
    static const Json empty = Json::array();
    const Json* value = Member(object, key);
    if (!value) return empty;
    if (!value->is_array()) Fail(At(path, key), "expected a list");
    return *value;
}

// With `required`, an absent member and "" both fail. Without it both give an empty string, so a
// caller that must tell them apart has to ask Member as well.
std::string ReadText(const Json& object, const char* key, const std::string& path, bool required) {
    const Json* value = Member(object, key);
    if (!value) {
        if (required) Fail(At(path, key), "is required");
        return {};
    }
    if (!value->is_string()) Fail(At(path, key), "expected a text");
    std::string text = value->get<std::string>();
    if (required && text.empty()) Fail(At(path, key), "must not be empty");
    return text;
}

// The fallback is returned as it is, without the checks below, so an absent member looks the same
// as one that spells out the fallback.
float ReadNumber(const Json& object, const char* key, const std::string& path, float fallback,
                 bool nonNegative) {
    const Json* value = Member(object, key);
    if (!value) return fallback;
    if (!value->is_number()) Fail(At(path, key), "expected a number");
    const double d = value->get<double>();
    // The range is tested on the double, before narrowing: 1e39 is finite as a double but beyond
    // the largest float (about 3.4e38), and converting it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        Fail(At(path, key), "must be a finite number");
    if (nonNegative && d < 0) Fail(At(path, key), "must not be negative");
    return float(d);
}

// Gives 0 when the member is absent. A number written as 3.0 is stored as floating point and is
// refused, even though its value is whole.
int ReadInt(const Json& object, const char* key, const std::string& path) {
    const Json* value = Member(object, key);
    if (!value) return 0;
    if (!value->is_number_integer()) Fail(At(path, key), "expected an integer");
    // Unsigned values are compared as unsigned first. Read as int64_t, 18446744073709551615 would
    // turn into -1 and pass the range test below.
    if (value->is_number_unsigned()) {
        if (value->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
            Fail(At(path, key), "is out of the integer range");
        return int(value->get<uint64_t>());
    }
    const int64_t v = value->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        Fail(At(path, key), "is out of the integer range");
    return int(v);
}

// An absent color is white, but a present one must list all four parts: alpha has no default.
// Values outside 0..1 are refused, not clamped, and the error names the part, as in
// "slots[0].color[2]".
Color ReadColor(const Json& object, const char* key, const std::string& path) {
    const Json* value = Member(object, key);
    if (!value) return Color::white();
    if (!value->is_array() || value->size() != 4) Fail(At(path, key), "expected a list of four numbers");
    float c[4];
    for (size_t i = 0; i < 4; ++i) {
        const Json& part = (*value)[i];
        if (!part.is_number()) Fail(Index(At(path, key), i), "expected a number");
        const double d = part.get<double>();
        if (!std::isfinite(d) || d < 0 || d > 1) Fail(Index(At(path, key), i), "must lie within 0..1");
        c[i] = float(d);
    }
    return {c[0], c[1], c[2], c[3]};
}

// List elements go through this before their members are read. Member finds nothing in a value
// that is not an object, so a stray number would otherwise pass for an object with all members
// absent.
void RequireObject(const Json& value, const std::string& path) {
    if (!value.is_object()) Fail(path, "expected an object");
}

/// A name that may be null (nothing) or absent (`fallback`).
std::string ReadOptionalName(const Json& object, const char* key, const std::string& path,
                             const std::string& fallback) {
    // An absent member takes the fallback, while null and "" both come out as an empty string,
    // which means that nothing is shown.
    const Json* value = Member(object, key);
    if (!value) return fallback;
    if (value->is_null()) return {};
    if (!value->is_string()) Fail(At(path, key), "expected a text or null");
    return value->get<std::string>();
}

/// The time of a key: required, within the animation, not before the key ahead of it.
float ReadKeyTime(const Json& key, const std::string& path, float duration, float previous) {
    // Checked separately because ReadNumber would quietly turn an absent time into 0.
    if (!Member(key, "time")) Fail(At(path, "time"), "is required");
    const float time = ReadNumber(key, "time", path, 0, true);
    if (time > duration) Fail(At(path, "time"), "lies after the end of the animation");
    // Equal times pass, so two keys may share a moment; KeyAt then picks the later one.
    if (time < previous) Fail(At(path, "time"), "comes before the key ahead of it");
    return time;
}

// Builds one key list: the time is read and checked here, and `readValue` fills in the rest of the
// key. An absent list gives an empty vector, which the samplers treat as not acting. `previous`
// starts at 0, which cannot reject a first key because times are never negative.
template <class Key, class ReadValue>
std::vector<Key> ReadKeys(const Json& timeline, const char* member, const std::string& path, float duration,
                          ReadValue readValue) {
    std::vector<Key> keys;
    const Json& list = RequireArray(timeline, member, path);
    float previous = 0;
    for (size_t k = 0; k < list.size(); ++k) {
        const std::string kpath = Index(At(path, member), k);
        RequireObject(list[k], kpath);
        Key key;
        key.time = ReadKeyTime(list[k], kpath, duration, previous);
        previous = key.time;
        readValue(list[k], kpath, key);
        keys.push_back(std::move(key));
    }
    return keys;
}

/// The index of the last key at or before `time`; -1 when `time` lies before the first.
template <class Key>
int KeyAt(const std::vector<Key>& keys, float time) {
    // Finds the first key strictly after `time` and steps back one. With keys at 0, 0.5 and 0.5, a
    // time of 0.5 gives 3 - 1 = 2, the later of the equal pair; an empty list gives 0 - 1 = -1.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
    return int(it - keys.begin()) - 1;
}

/// Linear interpolation over keys of a value that has `Lerp(a, b, t)`.
template <class Key, class Value, class Mix>
bool Sample(const std::vector<Key>& keys, float time, Value& out, Mix mix) {
    // When this returns false, `out` is left untouched, so the caller's earlier value survives.
    const int i = KeyAt(keys, time);
    if (i < 0) return false;
    const Key& a = keys[size_t(i)];
    // The last key holds its value from its time on; this also keeps the access to the next key
    // within the list.
    if (size_t(i) + 1 >= keys.size()) {
        out = a.value;
        return true;
    }
    const Key& b = keys[size_t(i) + 1];
    const float span = b.time - a.time;
    // With keys at 0.2 and 0.6, a time of 0.3 gives 0.1 / 0.4 = 0.25. In an ordered list the next
    // key lies after `time`, so the span is positive; the test keeps a list that breaks the order
    // from dividing by zero.
    const float t = span > 0 ? std::clamp((time - a.time) / span, 0.0f, 1.0f) : 1.0f;
    out = mix(a.value, b.value, t);
    return true;
}

// Each component moves by itself: from 2 to 4 at t = 0.25 gives 2.5.
Vector2 MixVector(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Alpha is mixed separately, like the other channels; the colors are not weighted by it.
Color MixColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

bool SlotTimeline::SampleOffset(float time, Vector2& out) const {
    return Sample(offsets, time, out, MixVector);
}

bool SlotTimeline::SampleScale(float time, Vector2& out) const {
    return Sample(scales, time, out, MixVector);
}

bool SlotTimeline::SampleColor(float time, Color& out) const {
    return Sample(colors, time, out, MixColor);
}

// Names are not blended, so the last key at or before `time` decides alone. True with an empty
// `out` means the slot shows nothing, while false means the list has no say yet.
bool SlotTimeline::SampleAttachment(float time, std::string& out) const {
    const int i = KeyAt(attachments, time);
    if (i < 0) return false;
    out = attachments[size_t(i)].name;
    return true;
}

// The pointer aims into `timelines` and is invalid once that vector grows. FromJson also uses this
// to refuse a second timeline for the same slot.
const SlotTimeline* Animation::FindTimeline(int slotIndex) const {
    for (const SlotTimeline& timeline : timelines)
        if (timeline.slotIndex == slotIndex) return &timeline;
    return nullptr;
}

// Searching first keeps each pair of slot and attachment name unique. A replaced entry keeps its
// place in the list, and a new one goes to the end.
void Skin::SetAttachment(int slotIndex, std::string attachmentName, std::string spriteName) {
    for (SkinEntry& entry : _attachments)
        if (entry.slotIndex == slotIndex && entry.attachmentName == attachmentName) {
            entry.spriteName = std::move(spriteName);
            return;
        }
    _attachments.push_back(SkinEntry{slotIndex, std::move(attachmentName), std::move(spriteName)});
}

// The result points at the string inside the entry, so a later SetAttachment or AddSkin on this
// skin can change it or leave it dangling.
const std::string* Skin::GetAttachment(int slotIndex, std::string_view attachmentName) const {
    for (const SkinEntry& entry : _attachments)
        if (entry.slotIndex == slotIndex && entry.attachmentName == attachmentName) return &entry.spriteName;
    return nullptr;
}

void Skin::AddSkin(const Skin& other) {
    if (&other == this) return;
    // Merges by key, not by position: if this skin has A and `other` has B then A, the result is A
    // with the sprite from `other`, followed by B. The name of this skin does not change.
    for (const SkinEntry& entry : other._attachments)
        SetAttachment(entry.slotIndex, entry.attachmentName, entry.spriteName);
}

// The index is also the key under which skins and timelines refer to the slot, so reordering slots
// after reading would redirect them.
int SkeletonData::FindSlotIndex(std::string_view name) const {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].name == name) return int(i);
    return -1;
}

// The skin stays owned by this data, so the pointer must not outlive it.
const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const Skin& skin : _skins)
        if (skin.name() == name) return &skin;
    return nullptr;
}

// Unlike FindSkin, this shares ownership, so a caller can keep the animation after the data is
// gone.
std::shared_ptr<const Animation> SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& animation : _animations)
        if (animation->name == name) return animation;
    return nullptr;
}

// Builds everything in a local object and returns it only when the whole document has passed, so a
// caller never sees half a skeleton. `error` is written only on failure.
std::optional<SkeletonData> SkeletonData::FromJson(const Json& json, std::string& error) {
    try {
        RequireObject(json, "(root)");
        SkeletonData data;
        data._defaultMix = ReadNumber(json, "defaultMix", "", 0, true);

        const Json& slots = RequireArray(json, "slots", "");
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::string path = Index("slots", i);
            RequireObject(slots[i], path);
            SlotData slot;
            slot.name = ReadText(slots[i], "name", path, true);
            // The slot is not in the list yet, so this compares it only with the ones before it.
            if (data.FindSlotIndex(slot.name) >= 0) Fail(At(path, "name"), "repeats '" + slot.name + "'");
            slot.offset = {ReadNumber(slots[i], "x", path, 0, false),
                           ReadNumber(slots[i], "y", path, 0, false)};
            slot.color = ReadColor(slots[i], "color", path);
            slot.attachmentName = ReadOptionalName(slots[i], "attachment", path, slot.name);
            data._slots.push_back(std::move(slot));
        }
        // Covers both an absent and an empty list. From here on slot 0 exists, which the short
        // form of a skin relies on when it names no slot.
        if (data._slots.empty()) data._slots.push_back(SlotData{"main", {}, Color::white(), "main"});
        // Turns the required "slot" member into an index. It may be used only from here on, when
        // the slots are complete.
        const auto slotNamed = [&data](const Json& object, const std::string& path) {
            std::string slotName = ReadText(object, "slot", path, true);
            const int slot = data.FindSlotIndex(slotName);
            if (slot < 0) Fail(At(path, "slot"), "names no slot ('" + slotName + "')");
            return slot;
        };

        const Json& skins = RequireArray(json, "skins", "");
        for (size_t i = 0; i < skins.size(); ++i) {
            const std::string path = Index("skins", i);
            RequireObject(skins[i], path);
            Skin skin(ReadText(skins[i], "name", path, true));
            if (data.FindSkin(skin.name())) Fail(At(path, "name"), "repeats '" + skin.name() + "'");
            if (Member(skins[i], "sprite")) {
                std::string sprite = ReadText(skins[i], "sprite", path, true);
                const int slot = Member(skins[i], "slot") ? slotNamed(skins[i], path) : 0;
                // A slot that shows nothing in its setup pose still needs a key for the sprite, so
                // its own name is used: slot "hat" with a null attachment stores the sprite under
                // "hat".
                const SlotData& slotData = data._slots[size_t(slot)];
                skin.SetAttachment(slot,
                                   slotData.attachmentName.empty() ? slotData.name : slotData.attachmentName,
                                   std::move(sprite));
            } else if (!Member(skins[i], "attachments")) {
                Fail(At(path, "sprite"), "is required unless \"attachments\" lists the entries");
            } else if (Member(skins[i], "slot")) {
                // Reached when only "attachments" is given. Its entries name their own slots, so a
                // "slot" on the skin would have no effect and is refused.
                Fail(At(path, "slot"), "names a slot for no \"sprite\"");
            }
            // Read after the short form, so an entry with the same slot and attachment name
            // replaces the sprite set above. Among repeated entries the last one wins.
            const Json& entries = RequireArray(skins[i], "attachments", path);
            for (size_t e = 0; e < entries.size(); ++e) {
                const std::string epath = Index(At(path, "attachments"), e);
                RequireObject(entries[e], epath);
                const int slot = slotNamed(entries[e], epath);
                const SlotData& slotData = data._slots[size_t(slot)];
                std::string name = ReadText(entries[e], "name", epath, false);
                // ReadText gives an empty string for both an absent name and "". Only the absent
                // one may take the default below.
                if (Member(entries[e], "name") && name.empty()) Fail(At(epath, "name"), "must not be empty");
                if (name.empty())
                    name = slotData.attachmentName.empty() ? slotData.name : slotData.attachmentName;
                skin.SetAttachment(slot, std::move(name), ReadText(entries[e], "sprite", epath, true));
            }
            data._skins.push_back(std::move(skin));
        }

        const Json& animations = RequireArray(json, "animations", "");
        for (size_t i = 0; i < animations.size(); ++i) {
            const std::string path = Index("animations", i);
            RequireObject(animations[i], path);
            auto animation = std::make_shared<Animation>();
            animation->name = ReadText(animations[i], "name", path, true);
            if (data.FindAnimation(animation->name))
                Fail(At(path, "name"), "repeats '" + animation->name + "'");
            // Without this check an absent duration would read as 0, and every event or key after
            // time 0 would be blamed instead.
            if (!Member(animations[i], "duration")) Fail(At(path, "duration"), "is required");
            animation->duration = ReadNumber(animations[i], "duration", path, 0, true);
            const Json& events = RequireArray(animations[i], "events", path);
            for (size_t e = 0; e < events.size(); ++e) {
                const std::string epath = Index(At(path, "events"), e);
                RequireObject(events[e], epath);
                Event event;
                event.name = ReadText(events[e], "name", epath, true);
                if (!Member(events[e], "time")) Fail(At(epath, "time"), "is required");
                event.time = ReadNumber(events[e], "time", epath, 0, true);
                // An event exactly at the end is accepted.
                if (event.time > animation->duration)
                    Fail(At(epath, "time"), "lies after the end of the animation");
                event.intValue = ReadInt(events[e], "int", epath);
                event.floatValue = ReadNumber(events[e], "float", epath, 0, false);
                event.stringValue = ReadText(events[e], "string", epath, false);
                animation->events.push_back(std::move(event));
            }
            // Events may be listed in any order, unlike keys. The stable sort keeps those with
            // equal times in the order of the document.
            std::stable_sort(animation->events.begin(), animation->events.end(),
                             [](const Event& a, const Event& b) { return a.time < b.time; });
            const float duration = animation->duration;
            const Json& timelines = RequireArray(animations[i], "timelines", path);
            for (size_t t = 0; t < timelines.size(); ++t) {
                const std::string tpath = Index(At(path, "timelines"), t);
                RequireObject(timelines[t], tpath);
                SlotTimeline timeline;
                timeline.slotIndex = slotNamed(timelines[t], tpath);
                if (animation->FindTimeline(timeline.slotIndex))
                    Fail(At(tpath, "slot"),
                         "repeats the slot '" + data._slots[size_t(timeline.slotIndex)].name + "'");
                // The fallback here is empty, so a key without a name hides the attachment,
                // whereas a slot without one shows its own name.
                timeline.attachments = ReadKeys<AttachmentKey>(
                    timelines[t], "attachment", tpath, duration,
                    [](const Json& key, const std::string& kpath, AttachmentKey& out) {
                        out.name = ReadOptionalName(key, "name", kpath, std::string());
                    });
                // An axis left out of a key is 0, not the setup offset: for a slot set up at y =
                // 0.4, a key with only "x" gives y = 0.
                timeline.offsets =
                    ReadKeys<Vector2Key>(timelines[t], "offset", tpath, duration,
                                         [](const Json& key, const std::string& kpath, Vector2Key& out) {
                                             out.value = {ReadNumber(key, "x", kpath, 0, false),
                                                          ReadNumber(key, "y", kpath, 0, false)};
                                         });
                // An axis left out stays at 1, so a key can scale one axis alone. Negative factors
                // are accepted.
                timeline.scales =
                    ReadKeys<Vector2Key>(timelines[t], "scale", tpath, duration,
                                         [](const Json& key, const std::string& kpath, Vector2Key& out) {
                                             out.value = {ReadNumber(key, "x", kpath, 1, false),
                                                          ReadNumber(key, "y", kpath, 1, false)};
                                         });
                // The presence check comes first because ReadColor would turn a missing color into
                // white.
                timeline.colors =
                    ReadKeys<ColorKey>(timelines[t], "color", tpath, duration,
                                       [](const Json& key, const std::string& kpath, ColorKey& out) {
                                           if (!Member(key, "color")) Fail(At(kpath, "color"), "is required");
                                           out.value = ReadColor(key, "color", kpath);
                                       });
                animation->timelines.push_back(std::move(timeline));
            }
            data._animations.push_back(std::move(animation));
        }
        return data;
    } catch (const Malformed& e) {
        // The text holds the path and the reason, for example "slots[1].name: must not be empty".
        error = e.what();
    } catch (const std::exception& e) {  // nlohmann's own type errors, should a check above miss one
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace Spine
