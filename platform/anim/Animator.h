// The animator: named states playing clips on an object and its children, with bool parameters, layers,
// cross-fades and animation events. Animators step once per frame in EnginePhase::AfterUpdate (after the
// tweens), or only through Update(dt) in manual mode. Enabling an animator restarts its default states.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

/// Named properties other modules make animatable: numbers driven by curves ("anchoredPosition.x",
/// "canvasGroup.alpha", ...), integer fields driven by curves and rounded, and text fields driven by text
/// keys. A name belongs to one kind at a time: registering it again, of any kind, replaces it.
class AnimatorBindings {
public:
    using Setter = std::function<void(GameObject& object, float value)>;
    using IntSetter = std::function<void(GameObject& object, int value)>;
    using TextSetter = std::function<void(GameObject& object, const std::string& value)>;
    /// Registers (or replaces) the setter of a number property. The transform names are built in.
    static void Register(std::string property, Setter setter);
    /// Registers an integer property: a curve's value reaches it rounded to the nearest integer (held
    /// within the int range), and a cross-fade switches it over half-way instead of blending it.
    static void RegisterInt(std::string property, IntSetter setter);
    /// The same for a field of the first component T of the animated object (nothing when it has none).
    template <class T>
    static void RegisterInt(std::string property, std::function<void(T&, int)> set) {
        RegisterInt(std::move(property), IntSetter([set = std::move(set)](GameObject& go, int v) {
                        if (T* t = go.GetComponent<T>()) set(*t, v);
                    }));
    }
    /// Registers a text property, driven by text keys; a cross-fade switches it over half-way.
    static void RegisterText(std::string property, TextSetter setter);
    /// The same for a field of the first component T of the animated object (nothing when it has none).
    template <class T>
    static void RegisterText(std::string property, std::function<void(T&, const std::string&)> set) {
        RegisterText(std::move(property),
                     TextSetter([set = std::move(set)](GameObject& go, const std::string& v) {
                         if (T* t = go.GetComponent<T>()) set(*t, v);
                     }));
    }
    /// Removes a registered property name (of any kind).
    static void Unregister(std::string_view property);
    /// Whether a curve can animate the name (built in, or a registered number or integer property).
    static bool IsKnown(std::string_view property);
    /// Whether the name is a registered integer property.
    static bool IsInt(std::string_view property);
    /// Whether text keys can animate the name (a registered text property).
    static bool IsKnownText(std::string_view property);
    /// Sets a number or integer property on the object; false when the name is not one (or the value of an
    /// integer property is not a number).
    static bool Apply(GameObject& object, std::string_view property, float value);
    /// Sets a text property on the object; false when the name is not one.
    static bool ApplyText(GameObject& object, std::string_view property, const std::string& value);
};

/// The methods animation events may call: a component type and a method name, called with the event's text.
class AnimationEvents {
public:
    using Invoker = std::function<void(Component& component, const std::string& argument)>;
    /// Registers a method of T taking no argument.
    template <class T>
    static void Register(std::string method, void (T::*fn)()) {
        Add(std::string(T::StaticTypeName()), std::move(method),
            Accepting<T>([fn](T& t, const std::string&) { (t.*fn)(); }));
    }
    /// Registers a method of T taking the event's text.
    template <class T>
    static void Register(std::string method, void (T::*fn)(const std::string&)) {
        Add(std::string(T::StaticTypeName()), std::move(method),
            Accepting<T>([fn](T& t, const std::string& a) { (t.*fn)(a); }));
    }
    /// Registers any callable for components of T (derived types included).
    template <class T>
    static void Register(std::string method, std::function<void(T&, const std::string&)> call) {
        Add(std::string(T::StaticTypeName()), std::move(method), Accepting<T>(std::move(call)));
    }
    /// Removes every registration of the type's method.
    static void Unregister(std::string_view typeName, std::string_view method);
    /// Calls the method on every component of the object that registered it (the registration of its exact
    /// type first, else the first that accepts it); returns how many were called. What a call throws is
    /// logged.
    static int Dispatch(GameObject& object, const std::string& method, const std::string& argument);

private:
    using Accept = std::function<bool(Component&, const std::string&)>;  // false when the type does not match
    template <class T, class F>
    static Accept Accepting(F call) {
        return [call = std::move(call)](Component& c, const std::string& a) {
            T* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            call(*t, a);
            return true;
        };
    }
    static void Add(std::string typeName, std::string method, Accept accept);
};

/// One state of a layer: a named clip played at a speed.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
};

/// The states, layers and parameters several animators can share.
class RuntimeAnimatorController {
public:
    /// Adds a layer and returns its index (layer 0 exists from the start, named "Base Layer").
    int AddLayer(std::string name);
    /// Adds a state to a layer (the first state of a layer is its default). False, with a warning, for a
    /// missing layer or a name already used there.
    bool AddState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer = 0,
                  float speed = 1);
    /// Makes an existing state the layer's default; false with a warning when it is missing.
    bool SetDefaultState(std::string_view name, int layer = 0);
    /// Declares a bool parameter and its default value.
    void AddBool(std::string name, bool defaultValue = false);

    struct Layer {
        std::string name;
        std::vector<AnimatorState> states;
        int defaultState = -1;
    };
    /// The layers in order (0 first).
    const std::vector<Layer>& layers() const { return _layers; }
    /// The declared bool parameters with their defaults.
    const std::map<std::string, bool, std::less<>>& bools() const { return _bools; }
    /// The index of a state in a layer, -1 when none.
    int FindState(int layer, std::string_view name) const;

private:
    std::vector<Layer> _layers{Layer{"Base Layer", {}, -1}};
    std::map<std::string, bool, std::less<>> _bools;
};

/// What a layer plays: its state's name, its length in seconds at the state's speed, and the normalised
/// time (which counts loops: 2.5 is half way through the third cycle).
struct AnimatorStateInfo {
    std::string name;
    float length = 0;
    float normalizedTime = 0;
    float speed = 1;
    bool loop = false;
    /// True when this is the state of that name.
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

/// How an animator is stepped: by scaled frame time, unscaled frame time, or only by Update(dt).
enum class AnimatorUpdateMode { Normal, UnscaledTime, Manual };

class Animator : public Component {
    ORCHARD_TYPE(Animator, "UnityEngine.Animator")
public:
    /// The "start from the beginning unless already playing" time of Play.
    static constexpr float Continue = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;
    using Component::Update;  // the frame hook; the animator steps through Update(dt)

    /// Sets the states and parameters; the layers restart at their default states.
    /// (Enabling restarts the default states too; a Play made by a component enabled earlier in the same
    /// activation is kept.)
    void SetController(std::shared_ptr<const RuntimeAnimatorController> controller);
    /// The states and parameters in use (none until set).
    const std::shared_ptr<const RuntimeAnimatorController>& controller() const { return _controller; }

    /// Plays a state from `normalizedTime` (Continue: from its start, unless it already plays). Layer -1
    /// takes the first layer that has the state. A missing state logs a warning and changes nothing.
    void Play(std::string_view state, int layer = -1, float normalizedTime = Continue);
    /// Fades from the playing state into `state` over `seconds`, the new one starting `offsetSeconds` in.
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float offsetSeconds = 0);
    /// Resets every parameter to its default and every layer to its default state at time 0.
    void Rebind();
    /// Advances by `dt` seconds (0 applies the current pose, and the events at a fresh start's first time).
    void Update(float dt);

    /// The playback speed factor (default 1); a negative or non-finite value is refused with a warning.
    float speed() const { return _speed; }
    void SetSpeed(float speed);
    /// Which clock steps the animator each frame (Manual: only Update(dt) does).
    AnimatorUpdateMode updateMode() const { return _updateMode; }
    /// Picks the clock that steps the animator.
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    /// Sets a declared bool parameter; an undeclared name logs a warning and is ignored.
    void SetBool(std::string_view name, bool value);
    /// A bool parameter's value; false (with a warning) when undeclared.
    bool GetBool(std::string_view name) const;

    /// The number of layers of the controller.
    int layerCount() const { return int(_layers.size()); }
    /// Whether the layer has a state of that name.
    bool HasState(int layer, std::string_view name) const;
    /// The playing state of a layer (during a cross-fade: the one fading out); an empty info when none.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The state a cross-fade goes to; an empty info when the layer is not fading.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    /// Whether the layer is cross-fading.
    bool IsInTransition(int layer) const;

    /// Steps every active animator by its mode (the engine system calls it each frame).
    static void UpdateAll(float scaledDelta, float unscaledDelta);

protected:
    /// Restarts the default states, unless something played a state since the object became active.
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        int state = -1;
        double time = 0;     // seconds into the state, loops counted
        bool fresh = false;  // events at exactly `time` still to fire
    };
    struct LayerRun {
        Playing current;
        Playing next;  // state -1: no cross-fade
        float fadeDuration = 0, fadeElapsed = 0;
    };
    const AnimatorState* StateOf(int layer, const Playing& p) const;
    int ResolveLayer(std::string_view state, int layer, const char* call) const;
    struct PendingEvent {
        std::string function, argument, clip;
    };
    /// Moves a state on by dt and queues the events it passed.
    void Advance(int layer, Playing& p, float dt);
    using Values = std::map<std::pair<std::string, std::string>, float>;
    using Texts = std::map<std::pair<std::string, std::string>, std::string>;
    void Sample(int layer, const Playing& p, Values& out, Texts& texts) const;
    void ApplyValues(const Values& values);
    void ApplyTexts(const Texts& texts);
    /// The object a binding's path names under the animator's object (nullptr when it is not there).
    GameObject* Target(const std::string& path) const;
    AnimatorStateInfo InfoOf(int layer, const Playing& p) const;
    void ResetLayers();

    std::shared_ptr<const RuntimeAnimatorController> _controller;
    std::vector<LayerRun> _layers;
    std::map<std::string, bool, std::less<>> _bools;
    float _speed = 1;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    std::set<std::string, std::less<>> _warned;  // unknown properties already reported
    std::vector<PendingEvent> _pending;
    bool _restartOnEnable = true;  // cleared by a Play, cross-fade or Rebind made while active
};
