/*
 * Stores what a clip animates and reads clips from JSON. The setters keep the data ready for
 * playback: one binding per path and property, with text keys and events in time order, which
 * Evaluate and length() rely on. LoadAnimationClipJson checks each entry with a Read function,
 * which fills a temporary binding, and passes it to the same setters that code uses. Damage to the
 * clip's own fields gives up the whole clip, while a bad entry in a list costs just that entry.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

// A set length wins even when keys or events lie beyond it. Otherwise the end is worked out anew
// on each call: a last key at 0.5 and an event at 0.8 give 0.8.
float AnimationClip::length() const {
    if (_length >= 0) return _length;
    float end = 0;
    for (const CurveBinding& c : _curves)
        end = std::max(end, c.curve.EndTime());
    for (const TextBinding& t : _texts)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    for (const AnimationEvent& e : _events)
        end = std::max(end, e.time);
    return end;
}

// Finds the first key later than the time and steps back one. With keys at 0 "Back" and 0.2 "UI",
// 0.1 gives "Back" and exactly 0.2 gives "UI". The result is a reference into the keys, so it must
// not be kept across a change to them; the static string gives the case without keys something
// lasting to refer to.
const std::string& TextBinding::Evaluate(float time) const {
    static const std::string none;
    if (keys.empty()) return none;
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const TextKey& k) { return t < k.time; });
    return after == keys.begin() ? keys.front().value : std::prev(after)->value;
}

void AnimationClip::SetTextKeys(std::string path, std::string property, std::vector<TextKey> keys) {
    size_t before = keys.size();
    // This has to come before the sort: a NaN time has no place in the order, and both the sort
    // and the search in Evaluate need one.
    std::erase_if(keys, [](const TextKey& k) { return !std::isfinite(k.time); });
    if (keys.size() != before)
        Debug::LogWarning("AnimationClip: text keys of '" + _name + "' with a non-finite time were dropped");
    if (keys.empty()) {
        Debug::LogWarning("AnimationClip: the text property '" + property + "' of '" + _name +
                          "' needs at least one key; it was not set");
        // Keys set earlier for this property stay as they were.
        return;
    }
    // The stable sort keeps keys of equal time in the order given, so the last of them is the one
    // Evaluate returns from that time on.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const TextKey& a, const TextKey& b) { return a.time < b.time; });
    for (TextBinding& t : _texts)
        if (t.path == path && t.property == property) {
            t.keys = std::move(keys);
            return;
        }
    _texts.push_back({std::move(path), std::move(property), std::move(keys)});
}

void AnimationClip::SetLength(float seconds) {
    // Negative values mark a length that is not set, so none may be stored here. Once set, a
    // length can be replaced but not cleared.
    if (!std::isfinite(seconds) || !(seconds > 0)) {
        Debug::LogWarning("AnimationClip: the length of '" + _name +
                          "' must be positive; it was not changed");
        return;
    }
    _length = seconds;
}

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    // Replacing in place keeps a single curve per path and property, and the binding keeps its
    // position in the list.
    for (CurveBinding& c : _curves)
        if (c.path == path && c.property == property) {
            c.curve = std::move(curve);
            return;
        }
    _curves.push_back({std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    if (!std::isfinite(event.time)) {
        Debug::LogWarning("AnimationClip: an event of '" + _name + "' with a non-finite time was refused");
        return;
    }
    // Inserts behind events of the same time, so events that share a time stay in the order they
    // were added.
    auto it = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(it, std::move(event));
}

// Sorts the points, then derives each key's tangents from the straight slopes to its neighbours.
// An end key has one neighbour and uses that slope on both sides; a single key gets 0.
AnimationCurve AnimationClip::MakeCurve(const std::vector<std::pair<float, float>>& points,
                                        TangentMode mode) {
    std::vector<Keyframe> keys;
    for (auto [t, v] : points)
        keys.emplace_back(t, v);
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    const size_t n = keys.size();
    auto slope = [&](size_t a, size_t b) {
        float dt = keys[b].time - keys[a].time;
        // Two keys at the same time would divide by zero, so their slope counts as 0.
        return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
    };
    for (size_t i = 0; i < n; ++i) {
        float before = i > 0 ? slope(i - 1, i) : (n > 1 ? slope(0, 1) : 0.0f);
        float after = i + 1 < n ? slope(i, i + 1) : before;
        switch (mode) {
            case TangentMode::Linear:
                keys[i].inTangent = before;
                keys[i].outTangent = after;
                break;
            case TangentMode::Flat:
                // The keys keep the tangents they were constructed with.
                break;
            case TangentMode::Smooth: {
                // An inner key gets the mean of its two slopes. For (0, 0), (0.3, 1.1), (0.5, 1)
                // the slopes are about 3.67 and -0.5, so the middle key gets about 1.58.
                float s = (i > 0 && i + 1 < n) ? 0.5f * (before + after) : (i == 0 ? after : before);
                keys[i].inTangent = keys[i].outTangent = s;
                break;
            }
            case TangentMode::Constant:
                // Infinite tangents mark a step: the value holds until the next key.
                keys[i].inTangent = keys[i].outTangent = std::numeric_limits<float>::infinity();
                break;
        }
    }
    return AnimationCurve(std::move(keys));
}

namespace {

using nlohmann::json;

// Accepts JSON numbers only, not numeric text or booleans. The size limit is well inside the range
// of float, so the cast cannot overflow to infinity. On failure `out` is left unchanged.
bool Number(const json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e30) return false;
    out = float(d);
    return true;
}

// Returns false so that a reader can store the reason and leave in one statement.
bool Fail(std::string& why, const char* reason) {
    why = reason;
    return false;
}

/// Reads one curve; false (with the reason) when it must be skipped.
bool ReadCurve(const json& j, CurveBinding& out, std::string& why) {
    if (!j.is_object()) return Fail(why, "a curve is not an object");
    // Each lookup follows a contains() check because operator[] on a const json must not be used
    // with a missing key.
    if (j.contains("path")) {
        if (!j["path"].is_string()) return Fail(why, "\"path\" is not text");
        out.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string() || j["property"].get<std::string>().empty())
        return Fail(why, "\"property\" is missing");
    out.property = j["property"].get<std::string>();
    TangentMode mode = TangentMode::Linear;
    if (j.contains("tangents")) {
        const json& m = j["tangents"];
        std::string s = m.is_string() ? m.get<std::string>() : "";
        if (s == "linear")
            mode = TangentMode::Linear;
        else if (s == "flat")
            mode = TangentMode::Flat;
        else if (s == "smooth")
            mode = TangentMode::Smooth;
        else if (s == "constant")
            mode = TangentMode::Constant;
        else
            return Fail(why, "\"tangents\" is not linear, flat, smooth or constant");
    }
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        return Fail(why, "\"keys\" is missing or empty");
    // `plain` receives every key, while `given` receives just those that bring a tangent of their
    // own, with flags for the sides they set.
    std::vector<std::pair<float, float>> plain;
    std::vector<Keyframe> given;  // object keys with their own tangents
    std::vector<bool> hasIn, hasOut;
    for (const json& k : j["keys"]) {
        float t = 0, v = 0;
        if (k.is_array()) {
            if ((k.size() != 2 && k.size() != 4) || !Number(k[0], t) || !Number(k[1], v))
                return Fail(why, "a key is not [time, value] or [time, value, in, out]");
            if (k.size() == 4) {
                float in = 0, o = 0;
                if (!Number(k[2], in) || !Number(k[3], o))
                    return Fail(why, "a key's tangents are not numbers");
                given.emplace_back(t, v, in, o);
                hasIn.push_back(true);
                hasOut.push_back(true);
            }
            plain.emplace_back(t, v);
        } else if (k.is_object()) {
            if (!k.contains("time") || !k.contains("value") || !Number(k["time"], t) ||
                !Number(k["value"], v))
                return Fail(why, "a key lacks a numeric \"time\" or \"value\"");
            Keyframe key(t, v);
            // A key may give one side only; the other side keeps the slope worked out from the
            // mode.
            bool in = k.contains("in"), o = k.contains("out");
            if ((in && !Number(k["in"], key.inTangent)) || (o && !Number(k["out"], key.outTangent)))
                return Fail(why, "a key's tangents are not numbers");
            if (in || o) {
                given.push_back(key);
                hasIn.push_back(in);
                hasOut.push_back(o);
            }
            plain.emplace_back(t, v);
        } else {
            return Fail(why, "a key is neither an array nor an object");
        }
    }
    AnimationCurve curve = AnimationClip::MakeCurve(plain, mode);
    std::vector<Keyframe> keys = curve.keys();
    // MakeCurve has sorted the keys, so positions no longer match the input and the tangents are
    // matched by time. Exact comparison works because both lists hold the same float.
    for (size_t g = 0; g < given.size(); ++g)
        for (Keyframe& k : keys)
            if (k.time == given[g].time) {
                if (hasIn[g]) k.inTangent = given[g].inTangent;
                if (hasOut[g]) k.outTangent = given[g].outTangent;
            }
    out.curve = AnimationCurve(std::move(keys));
    return true;
}

/// Reads one text property; false (with the reason) when it must be skipped.
bool ReadText(const json& j, TextBinding& out, std::string& why) {
    if (!j.is_object()) return Fail(why, "a text property is not an object");
    if (j.contains("path")) {
        if (!j["path"].is_string()) return Fail(why, "\"path\" is not text");
        out.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string() || j["property"].get<std::string>().empty())
        return Fail(why, "\"property\" is missing");
    out.property = j["property"].get<std::string>();
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        return Fail(why, "\"keys\" is missing or empty");
    // The keys may come in any order, since SetTextKeys sorts them.
    for (const json& k : j["keys"]) {
        TextKey key;
        if (!k.is_array() || k.size() != 2 || !Number(k[0], key.time) || !k[1].is_string())
            return Fail(why, "a text key is not [time, text]");
        key.value = k[1].get<std::string>();
        out.keys.push_back(std::move(key));
    }
    return true;
}

bool ReadEvent(const json& j, AnimationEvent& out, std::string& why) {
    if (!j.is_object()) return Fail(why, "an event is not an object");
    if (!j.contains("time") || !Number(j["time"], out.time))
        return Fail(why, "an event lacks a numeric \"time\"");
    if (!j.contains("function") || !j["function"].is_string() || j["function"].get<std::string>().empty())
        return Fail(why, "an event lacks \"function\"");
    out.functionName = j["function"].get<std::string>();
    if (j.contains("argument")) {
        if (!j["argument"].is_string()) return Fail(why, "an event's \"argument\" is not text");
        out.stringParameter = j["argument"].get<std::string>();
    }
    return true;
}

}  // namespace

AnimationClip LoadAnimationClipJson(std::string_view text, std::string_view sourceName) {
    const std::string source(sourceName);
    // Returns a new clip instead of the one being filled, so nothing read before the damage was
    // found survives.
    auto fail = [&](const std::string& why) {
        Debug::LogError("AnimationClip: '" + source + "' could not be read (" + why + "); the clip is empty");
        return AnimationClip(source);
    };
    json j;
    try {
        j = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        return fail(std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) return fail("the text is not a JSON object");
    // The source name serves as the clip's name unless the JSON gives one.
    AnimationClip clip(source);
    if (j.contains("name")) {
        if (!j["name"].is_string()) return fail("\"name\" is not text");
        clip.SetName(j["name"].get<std::string>());
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return fail("\"loop\" is not true or false");
        clip.SetLoop(j["loop"].get<bool>());
    }
    if (j.contains("length")) {
        float len = 0;
        // The test is made on the float, so a number so small that it rounds to 0 is refused too.
        // A bad length gives up the whole clip.
        if (!Number(j["length"], len) || !(len > 0)) return fail("\"length\" is not a positive number");
        clip.SetLength(len);
    }
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) return fail("\"curves\" is not a list");
        for (const json& c : j["curves"]) {
            CurveBinding b;
            std::string why;
            if (ReadCurve(c, b, why)) {
                // A later entry with the same path and property replaces the earlier one. If
                // ReadCurve fails, the half-filled binding is simply discarded.
                clip.SetCurve(std::move(b.path), std::move(b.property), std::move(b.curve));
            } else {
                Debug::LogWarning("AnimationClip: a curve of '" + source + "' was skipped: " + why);
            }
        }
    }
    if (j.contains("texts")) {
        if (!j["texts"].is_array()) return fail("\"texts\" is not a list");
        for (const json& t : j["texts"]) {
            TextBinding b;
            std::string why;
            if (ReadText(t, b, why)) {
                clip.SetTextKeys(std::move(b.path), std::move(b.property), std::move(b.keys));
            } else {
                Debug::LogWarning("AnimationClip: a text property of '" + source + "' was skipped: " + why);
            }
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) return fail("\"events\" is not a list");
        for (const json& e : j["events"]) {
            AnimationEvent ev;
            std::string why;
            if (ReadEvent(e, ev, why)) {
                // Events may be listed in any order; AddEvent puts each one in its place.
                clip.AddEvent(std::move(ev));
            } else {
                Debug::LogWarning("AnimationClip: an event of '" + source + "' was skipped: " + why);
            }
        }
    }
    return clip;
}
