// Animation clips: curves over named properties of an object and its children, and timed events.
//
// Properties a clip can animate (a curve drives one number):
//   "localPosition.x|y|z", "localEulerAngles.x|y|z", "localScale.x|y|z"  the transform, built in;
//   "param.<Name>"   a bool parameter of the animator (a value of 0.5 or above is true);
//   any name registered with AnimatorBindings::Register by another module ("anchoredPosition.x",
//   "canvasGroup.alpha", ...);
//   an integer field registered with AnimatorBindings::RegisterInt: the curve's value rounded to the
//   nearest integer (keys with constant tangents step from one integer to the next).
// Text fields registered with AnimatorBindings::RegisterText are driven by text keys instead: each key
// holds its text from its time until the next key (before the first key, the first key's text).
// A binding's `path` names the animated object: "" is the animator's own object, "A/B" a descendant.
//
// JSON form (LoadAnimationClipJson):
//   { "name": "OpenPopup", "loop": false, "length": 0.5,
//     "curves": [ { "path": "Content", "property": "localScale.x", "tangents": "linear",
//                   "keys": [ [0, 0], [0.3, 1.1], [0.5, 1],  { "time": 0.6, "value": 1, "in": 0, "out": 0 } ]
//                   } ],
//     "texts": [ { "path": "", "property": "AnimatedSortingGroup._layer", "keys": [ [0, "Back"], [0.2, "UI"]
//     ] } ], "events": [ { "time": 0, "function": "StartEventAnimOpenPopup", "argument": "" } ] }
// "loop" (default false), "length" (default: the last key or event time), "path" (default ""), "texts",
// "tangents" ("linear" default, "flat", "smooth" or "constant": the tangents of keys written as [time,
// value]; an object key may give "in" and "out" itself) and "argument" (default "") may be left out.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationCurve.h"

/// A call placed at a time of a clip: every component of the animator's object that registered the
/// function name with AnimationEvents gets it, with the text argument.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
};

/// One animated property: which object (path), which property, and its curve over the clip's time.
struct CurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

/// One key of a text property: its text holds from `time` until the next key.
struct TextKey {
    float time = 0;
    std::string value;
};

/// One text property of an object (path) driven by keys in time order.
struct TextBinding {
    std::string path;
    std::string property;
    std::vector<TextKey> keys;
    /// The text at a time: the last key at or before it (the first key's text before it; "" without keys).
    const std::string& Evaluate(float time) const;
};

/// How keys written without tangents get them.
enum class TangentMode { Linear, Flat, Smooth, Constant };

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}) : _name(std::move(name)) {}

    /// The clip's name (event warnings use it).
    const std::string& name() const { return _name; }
    /// Renames the clip.
    void SetName(std::string name) { _name = std::move(name); }
    /// Whether the clip repeats when it reaches its end (otherwise it holds its last pose).
    bool loop() const { return _loop; }
    /// Makes the clip repeat (or hold its end).
    void SetLoop(bool loop) { _loop = loop; }
    /// The clip's length in seconds: the one set, else the last key (curve or text) or event time (0 for
    /// an empty clip).
    float length() const;
    /// Sets the length; a value that is not positive and finite is refused with a warning.
    void SetLength(float seconds);

    /// Adds (or replaces) the curve of a property of the object at `path`.
    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    /// Adds (or replaces) the text keys of a property of the object at `path`; the keys are put in time
    /// order. Keys with a non-finite time are dropped with a warning; a list left empty is refused.
    void SetTextKeys(std::string path, std::string property, std::vector<TextKey> keys);
    /// Adds an event; events are kept in time order (a non-finite time is refused with a warning).
    void AddEvent(AnimationEvent event);
    /// The animated properties.
    const std::vector<CurveBinding>& curves() const { return _curves; }
    /// The text properties.
    const std::vector<TextBinding>& texts() const { return _texts; }
    /// The events in time order.
    const std::vector<AnimationEvent>& events() const { return _events; }
    /// True without curves, text keys and events.
    bool empty() const { return _curves.empty() && _texts.empty() && _events.empty(); }

    /// Gives keys without tangents their slopes by the mode (used by the JSON reader and by code).
    static AnimationCurve MakeCurve(const std::vector<std::pair<float, float>>& points, TangentMode mode);

private:
    std::string _name;
    bool _loop = false;
    float _length = -1;  // below 0: not set
    std::vector<CurveBinding> _curves;
    std::vector<TextBinding> _texts;
    std::vector<AnimationEvent> _events;
};

/// Reads a clip from JSON text (format above). Damaged text or fields log one error naming `sourceName`
/// and give an empty clip named after the source; a bad curve or event alone is skipped with a warning.
AnimationClip LoadAnimationClipJson(std::string_view json, std::string_view sourceName);
