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

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw Malformed(path + ": " + reason);
}

std::string At(const std::string& path, const std::string& member) {
    return path.empty() ? member : path + "." + member;
}

std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json& RequireArray(const Json& object, const char* key, const std::string& path) {
    static const Json empty = Json::array();
    const Json* value = Member(object, key);
    if (!value) return empty;
    if (!value->is_array()) Fail(At(path, key), "expected a list");
    return *value;
}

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

float ReadNumber(const Json& object, const char* key, const std::string& path, float fallback,
                 bool nonNegative) {
    const Json* value = Member(object, key);
    if (!value) return fallback;
    if (!value->is_number()) Fail(At(path, key), "expected a number");
    const double d = value->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        Fail(At(path, key), "must be a finite number");
    if (nonNegative && d < 0) Fail(At(path, key), "must not be negative");
    return float(d);
}

int ReadInt(const Json& object, const char* key, const std::string& path) {
    const Json* value = Member(object, key);
    if (!value) return 0;
    if (!value->is_number_integer()) Fail(At(path, key), "expected an integer");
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

void RequireObject(const Json& value, const std::string& path) {
    if (!value.is_object()) Fail(path, "expected an object");
}

}  // namespace

void Skin::SetAttachment(int slotIndex, std::string spriteName) {
    for (auto& [slot, sprite] : _attachments)
        if (slot == slotIndex) {
            sprite = std::move(spriteName);
            return;
        }
    _attachments.emplace_back(slotIndex, std::move(spriteName));
}

const std::string* Skin::GetAttachment(int slotIndex) const {
    for (const auto& [slot, sprite] : _attachments)
        if (slot == slotIndex) return &sprite;
    return nullptr;
}

void Skin::AddSkin(const Skin& other) {
    for (const auto& [slot, sprite] : other._attachments)
        SetAttachment(slot, sprite);
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].name == name) return int(i);
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (const Skin& skin : _skins)
        if (skin.name() == name) return &skin;
    return nullptr;
}

std::shared_ptr<const Animation> SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& animation : _animations)
        if (animation->name == name) return animation;
    return nullptr;
}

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
            if (data.FindSlotIndex(slot.name) >= 0) Fail(At(path, "name"), "repeats '" + slot.name + "'");
            slot.offset = {ReadNumber(slots[i], "x", path, 0, false),
                           ReadNumber(slots[i], "y", path, 0, false)};
            slot.color = ReadColor(slots[i], "color", path);
            data._slots.push_back(std::move(slot));
        }
        if (data._slots.empty()) data._slots.push_back(SlotData{"main", {}, Color::white()});

        const Json& skins = RequireArray(json, "skins", "");
        for (size_t i = 0; i < skins.size(); ++i) {
            const std::string path = Index("skins", i);
            RequireObject(skins[i], path);
            Skin skin(ReadText(skins[i], "name", path, true));
            if (data.FindSkin(skin.name())) Fail(At(path, "name"), "repeats '" + skin.name() + "'");
            std::string sprite = ReadText(skins[i], "sprite", path, true);
            int slot = 0;
            if (Member(skins[i], "slot")) {
                std::string slotName = ReadText(skins[i], "slot", path, true);
                slot = data.FindSlotIndex(slotName);
                if (slot < 0) Fail(At(path, "slot"), "names no slot ('" + slotName + "')");
            }
            skin.SetAttachment(slot, std::move(sprite));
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
                if (event.time > animation->duration)
                    Fail(At(epath, "time"), "lies after the end of the animation");
                event.intValue = ReadInt(events[e], "int", epath);
                event.floatValue = ReadNumber(events[e], "float", epath, 0, false);
                event.stringValue = ReadText(events[e], "string", epath, false);
                animation->events.push_back(std::move(event));
            }
            std::stable_sort(animation->events.begin(), animation->events.end(),
                             [](const Event& a, const Event& b) { return a.time < b.time; });
            data._animations.push_back(std::move(animation));
        }
        return data;
    } catch (const Malformed& e) {
        error = e.what();
    } catch (const std::exception& e) {  // nlohmann's own type errors, should a check above miss one
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace Spine
