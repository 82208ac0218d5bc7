/*
 * Plays named clip states on objects and writes what they yield to transforms, bool parameters and
 * registered properties. UpdateAll calls Update on active animators that are not in manual mode;
 * Update moves the layers' states on with Advance, reads their clips with Sample, mixes fades and
 * layers into one set of values, applies it and then dispatches the events passed. Property
 * setters, event methods and the list of animators are process-wide tables. A controller can be
 * shared, so play positions and current parameter values live in each Animator. A controller must
 * be set before Play or a cross-fade, which otherwise warn and do nothing.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/anim/AnimSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

// ---- property bindings ---------------------------------------------------------------------------------

namespace {

/// A registered property: one of the three setters is set.
struct Binding {
    AnimatorBindings::Setter number;
    AnimatorBindings::IntSetter integer;
    AnimatorBindings::TextSetter text;
};

// The local static is built on first use, so a registration made during another file's static
// initialisation finds a ready map. The transparent comparator allows lookup by string_view.
std::map<std::string, Binding, std::less<>>& Setters() {
    static std::map<std::string, Binding, std::less<>> setters;
    return setters;
}

// The pointer stays good while other names come and go, since map nodes do not move; erasing this
// name ends it.
const Binding* Find(std::string_view property) {
    auto it = Setters().find(property);
    return it == Setters().end() ? nullptr : &it->second;
}

/// The nearest integer, held within the int range; false for a value that is not a number.
bool RoundToInt(float value, int& out) {
    // NaN has to go first: clamp would let it through, and converting it to int is undefined.
    if (std::isnan(value)) return false;
    // Double holds both int limits exactly, while a float would round the upper one to 2147483648
    // and overflow the cast. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    double v = std::round(double(value));
    v = std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    out = int(v);
    return true;
}

// ApplyValues subtracts Position from a part to get a slot from 0 to 2, so the last three must
// stay adjacent and in this order.
enum class TransformPart { None, Position, Euler, Scale };

/// Splits a built-in transform property ("localScale.y") into its part and axis (0..2).
TransformPart ParseTransform(std::string_view property, int& axis) {
    auto dot = property.rfind('.');
    // Exactly one character must follow the last dot: "localScale.y" has its dot at 10 and a size
    // of 12.
    if (dot == std::string_view::npos || dot + 2 != property.size()) return TransformPart::None;
    char a = property[dot + 1];
    if (a < 'x' || a > 'z') return TransformPart::None;
    // Written before the head is checked, so the axis means something only when the result is not
    // None.
    axis = a - 'x';
    std::string_view head = property.substr(0, dot);
    if (head == "localPosition") return TransformPart::Position;
    if (head == "localEulerAngles") return TransformPart::Euler;
    if (head == "localScale") return TransformPart::Scale;
    return TransformPart::None;
}

// The reference points into v, so callers can assign through it. A number other than 0 or 1
// selects z.
float& Axis(Vector3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

constexpr std::string_view kParamPrefix = "param.";

}  // namespace

void AnimatorBindings::Register(std::string property, Setter setter) {
    if (property.empty() || !setter) {
        Debug::LogWarning("AnimatorBindings: a binding needs a name and a setter");
        return;
    }
    // Assigning a whole Binding empties the other two setters, so a name that changes kind keeps
    // nothing of the old one.
    Setters()[std::move(property)] = Binding{std::move(setter), {}, {}};
}

void AnimatorBindings::RegisterInt(std::string property, IntSetter setter) {
    if (property.empty() || !setter) {
        Debug::LogWarning("AnimatorBindings: a binding needs a name and a setter");
        return;
    }
    Setters()[std::move(property)] = Binding{{}, std::move(setter), {}};
}

void AnimatorBindings::RegisterText(std::string property, TextSetter setter) {
    if (property.empty() || !setter) {
        Debug::LogWarning("AnimatorBindings: a binding needs a name and a setter");
        return;
    }
    Setters()[std::move(property)] = Binding{{}, {}, std::move(setter)};
}

void AnimatorBindings::Unregister(std::string_view property) {
    auto it = Setters().find(property);
    if (it != Setters().end()) Setters().erase(it);
}

// Transform names are tested first, as in Apply, so the two agree. A text property is not known
// here, since a curve yields numbers.
bool AnimatorBindings::IsKnown(std::string_view property) {
    int axis = 0;
    if (ParseTransform(property, axis) != TransformPart::None) return true;
    const Binding* b = Find(property);
    return b && (b->number || b->integer);
}

bool AnimatorBindings::IsInt(std::string_view property) {
    const Binding* b = Find(property);
    return b && b->integer;
}

bool AnimatorBindings::IsKnownText(std::string_view property) {
    const Binding* b = Find(property);
    return b && b->text;
}

bool AnimatorBindings::ApplyText(GameObject& object, std::string_view property, const std::string& value) {
    const Binding* b = Find(property);
    if (!b || !b->text) return false;
    b->text(object, value);
    return true;
}

// Transform names win over registered ones. Their branches read the whole vector, replace one axis
// and write it back; ApplyValues gathers transform axes itself and comes here for other names.
bool AnimatorBindings::Apply(GameObject& object, std::string_view property, float value) {
    int axis = 0;
    TransformPart part = ParseTransform(property, axis);
    Transform* t = object.transform();
    switch (part) {
        case TransformPart::Position: {
            Vector3 p = t->localPosition();
            Axis(p, axis) = value;
            t->SetLocalPosition(p);
            return true;
        }
        case TransformPart::Euler: {
            Vector3 e = t->localEulerAngles();
            Axis(e, axis) = value;
            t->SetLocalEulerAngles(e);
            return true;
        }
        case TransformPart::Scale: {
            Vector3 s = t->localScale();
            Axis(s, axis) = value;
            t->SetLocalScale(s);
            return true;
        }
        case TransformPart::None:
            break;
    }
    const Binding* b = Find(property);
    if (!b) return false;
    if (b->number) {
        b->number(object, value);
        return true;
    }
    int whole = 0;
    // A text binding has neither a number nor an integer setter, so it ends here as false.
    if (!b->integer || !RoundToInt(value, whole)) return false;
    b->integer(object, whole);
    return true;
}

// ---- animation events
// ---------------------------------------------------------------------------------------

namespace {

struct EventEntry {
    std::string typeName;
    std::function<bool(Component&, const std::string&)> accept;
};

// Grouped by method name, because an event brings a name and no type. Add keeps each type name at
// most once per list, in order of first registration.
std::map<std::string, std::vector<EventEntry>, std::less<>>& EventMethods() {
    static std::map<std::string, std::vector<EventEntry>, std::less<>> methods;
    return methods;
}

}  // namespace

void AnimationEvents::Add(std::string typeName, std::string method, Accept accept) {
    auto& list = EventMethods()[std::move(method)];
    for (EventEntry& e : list)
        if (e.typeName == typeName) {
            // Replaced in place, so the entry keeps its turn in the order Dispatch tries.
            e.accept = std::move(accept);
            return;
        }
    list.push_back({std::move(typeName), std::move(accept)});
}

void AnimationEvents::Unregister(std::string_view typeName, std::string_view method) {
    auto it = EventMethods().find(method);
    if (it == EventMethods().end()) return;
    auto& list = it->second;
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const EventEntry& e) { return e.typeName == typeName; }),
        list.end());
    if (list.empty()) EventMethods().erase(it);
}

int AnimationEvents::Dispatch(GameObject& object, const std::string& method, const std::string& argument) {
    auto it = EventMethods().find(method);
    if (it == EventMethods().end()) return 0;
    const std::vector<EventEntry> entries = it->second;  // a handler may register more
    // Pointers are collected first, as a handler that adds a component would otherwise change the
    // container during the loop.
    std::vector<Component*> components;
    for (auto& c : object.components())
        components.push_back(c.get());
    int called = 0;
    for (Component* c : components) {
        // Tested at each turn, since an earlier handler may have marked this component for
        // destruction.
        if (c->IsPendingDestroy()) continue;
        // The registration of the exact type first, then the first one whose type the component derives.
        const EventEntry* exact = nullptr;
        for (const EventEntry& e : entries)
            if (e.typeName == c->TypeName()) exact = &e;
        bool done = false;
        // Pass 0 tries the exact type's entry, pass 1 the whole list in order. With entries for a
        // base and then a derived type, a derived component goes to the second entry in pass 0,
        // and the base entry is not tried.
        for (size_t pass = 0; pass < 2 && !done; ++pass)
            for (const EventEntry& e : entries) {
                if (pass == 0 && &e != exact) continue;
                try {
                    done = e.accept(*c, argument);
                } catch (...) {
                    Debug::LogException(std::current_exception());
                    // A handler that throws counts as called, and no further entry is tried for
                    // this component.
                    done = true;
                }
                if (done) break;
            }
        if (done) ++called;
    }
    return called;
}

// ---- controllers ------------------------------------------------------------------------------------------

int RuntimeAnimatorController::AddLayer(std::string name) {
    // The default stays -1 until the layer gets its first state; Update passes over a layer whose
    // current state is -1.
    _layers.push_back({std::move(name), {}, -1});
    return int(_layers.size()) - 1;
}

bool RuntimeAnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                         int layer, float speed) {
    if (layer < 0 || layer >= int(_layers.size())) {
        Debug::LogWarning("RuntimeAnimatorController: no layer " + std::to_string(layer) +
                          " for the state '" + name + "'");
        return false;
    }
    // Names are unique within a layer because states are addressed by name; another layer may use
    // the same one.
    if (name.empty() || FindState(layer, name) >= 0) {
        Debug::LogWarning("RuntimeAnimatorController: the state name '" + name +
                          "' is empty or already used");
        return false;
    }
    if (!std::isfinite(speed) || speed < 0) {
        Debug::LogWarning("RuntimeAnimatorController: the state '" + name +
                          "' needs a speed of 0 or more; 1 is used");
        // A bad speed does not refuse the state. Zero is valid and holds the state at the time it
        // was started from.
        speed = 1;
    }
    Layer& l = _layers[size_t(layer)];
    // A null clip is accepted: the state can be played but yields no values and no events.
    l.states.push_back({std::move(name), std::move(clip), speed});
    if (l.defaultState < 0) l.defaultState = 0;
    return true;
}

bool RuntimeAnimatorController::SetDefaultState(std::string_view name, int layer) {
    // FindState also gives -1 for a layer out of range, so this one test covers both indices used
    // below.
    int index = FindState(layer, name);
    if (index < 0) {
        Debug::LogWarning("RuntimeAnimatorController: no state '" + std::string(name) +
                          "' to be the default");
        return false;
    }
    _layers[size_t(layer)].defaultState = index;
    return true;
}

void RuntimeAnimatorController::AddBool(std::string name, bool defaultValue) {
    // A repeated name takes the new default. Animators copy the defaults in Rebind, so a running
    // one keeps its own value until then.
    _bools[std::move(name)] = defaultValue;
}

int RuntimeAnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= int(_layers.size())) return -1;
    const auto& states = _layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

// ---- the animator -------------------------------------------------------------------------------------

namespace {

// The constructor adds and the destructor removes, so no pointer here outlives its animator.
std::vector<Animator*>& Animators() {
    static std::vector<Animator*> all;
    return all;
}

}  // namespace

Animator::Animator() {
    Animators().push_back(this);
    anim_detail::EnsureAnimSystem();
}

Animator::~Animator() {
    auto& all = Animators();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Animator::UpdateAll(float scaledDelta, float unscaledDelta) {
    // Update can run event handlers that create or destroy animators, so the loop walks a copy and
    // tests each reference before use.
    std::vector<Ref<Animator>> snapshot(Animators().begin(), Animators().end());
    for (const Ref<Animator>& a : snapshot) {
        if (!a || !a->isActiveAndEnabled() || a->_updateMode == AnimatorUpdateMode::Manual) continue;
        a->Update(a->_updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
    }
}

void Animator::OnEnable() {
    // The flag is false when a Play, cross-fade or Rebind came after activation but before this
    // call; restarting would throw that away.
    if (_restartOnEnable) Rebind();
}

void Animator::OnDisable() {
    _restartOnEnable = true;
}

namespace {

/// Switched on in an active object: what is asked now is not undone by the animator's own enable.
bool Live(const Animator& a) {
    return a.enabled() && a.gameObject() && a.gameObject()->activeInHierarchy();
}

}  // namespace

void Animator::SetController(std::shared_ptr<const RuntimeAnimatorController> controller) {
    _controller = std::move(controller);
    Rebind();
}

void Animator::ResetLayers() {
    // Makes one run per layer as counted now; a layer added to the controller later has none until
    // the next reset.
    _layers.assign(_controller ? _controller->layers().size() : 0, LayerRun{});
    // Each default state starts fresh, so an event at time 0 fires on the first step.
    for (size_t i = 0; i < _layers.size(); ++i)
        _layers[i].current = {_controller->layers()[i].defaultState, 0.0f, true};
}

void Animator::Rebind() {
    // While live, this call is itself the restart. Otherwise the flag is left alone, and a pending
    // restart still happens in OnEnable.
    if (Live(*this)) _restartOnEnable = false;
    _bools.clear();
    if (_controller)
        for (auto& [name, value] : _controller->bools())
            _bools[name] = value;
    ResetLayers();
    _warned.clear();
}

void Animator::SetSpeed(float speed) {
    // With dt and the state speed also kept at 0 or more, time never runs backwards, which the
    // event window in Advance relies on. Zero pauses playback.
    if (!std::isfinite(speed) || speed < 0) {
        Debug::LogWarning("Animator: the speed of '" + name() + "' must be 0 or more; it was not changed");
        return;
    }
    _speed = speed;
}

void Animator::SetBool(std::string_view param, bool value) {
    // Looked up rather than indexed, since operator[] would silently declare a misspelt name.
    auto it = _bools.find(param);
    if (it == _bools.end()) {
        Debug::LogWarning("Animator: the parameter '" + std::string(param) + "' does not exist on '" +
                          name() + "'");
        return;
    }
    it->second = value;
}

bool Animator::GetBool(std::string_view param) const {
    auto it = _bools.find(param);
    if (it == _bools.end()) {
        Debug::LogWarning("Animator: the parameter '" + std::string(param) + "' does not exist on '" +
                          name() + "'");
        return false;
    }
    return it->second;
}

// Returns nullptr for state -1, which marks an idle layer or an absent cross-fade, so callers can
// pass either Playing without testing it.
const AnimatorState* Animator::StateOf(int layer, const Playing& p) const {
    if (!_controller || p.state < 0 || layer < 0 || layer >= int(_controller->layers().size()))
        return nullptr;
    const auto& states = _controller->layers()[size_t(layer)].states;
    return p.state < int(states.size()) ? &states[size_t(p.state)] : nullptr;
}

// A result of 0 or more is a valid index into _layers and names a layer that has the state, so
// Play and the cross-fade index without further checks.
int Animator::ResolveLayer(std::string_view state, int layer, const char* call) const {
    const std::string where = std::string("Animator: ") + call + " on '" + name() + "': ";
    if (!_controller) {
        Debug::LogWarning(where + "no controller is set");
        return -1;
    }
    // The search runs upwards, so the lowest layer with the state wins. Other negative numbers are
    // refused below.
    if (layer == -1) {
        for (int l = 0; l < int(_layers.size()); ++l)
            if (_controller->FindState(l, state) >= 0) return l;
    } else if (layer < 0 || layer >= int(_layers.size())) {
        Debug::LogWarning(where + "there is no layer " + std::to_string(layer));
        return -1;
    } else if (_controller->FindState(layer, state) >= 0) {
        return layer;
    }
    Debug::LogWarning(where + "the state '" + std::string(state) + "' could not be found");
    return -1;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return _controller && _controller->FindState(layer, stateName) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int l = ResolveLayer(stateName, layer, "Play");
    if (l < 0) return;
    if (Live(*this)) _restartOnEnable = false;
    int index = _controller->FindState(l, stateName);
    LayerRun& run = _layers[size_t(l)];
    // Continue is minus infinity, so it must be recognised before the finite test, which would
    // warn about it.
    if (normalizedTime == Continue) {
        // During a cross-fade the state does not count as already playing, even if it is the one
        // fading out: it restarts and the fade is dropped.
        if (run.current.state == index && run.next.state < 0) return;
        normalizedTime = 0;
    } else if (!std::isfinite(normalizedTime)) {
        Debug::LogWarning("Animator: Play on '" + name() + "' needs a finite time; it starts from 0");
        normalizedTime = 0;
    }
    const AnimatorState& st = _controller->layers()[size_t(l)].states[size_t(index)];
    float len = st.clip ? st.clip->length() : 0.0f;
    // The fraction becomes seconds of clip: 0.5 of a 4 second clip starts at 2. Negative values
    // start at 0, as does a state without a clip.
    run.current = {index, double(std::max(normalizedTime, 0.0f)) * len, true};
    run.next = {};
    run.fadeDuration = run.fadeElapsed = 0;
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float offsetSeconds) {
    int l = ResolveLayer(stateName, layer, "CrossFadeInFixedTime");
    if (l < 0) return;
    if (Live(*this)) _restartOnEnable = false;
    int index = _controller->FindState(l, stateName);
    if (!std::isfinite(offsetSeconds) || offsetSeconds < 0) offsetSeconds = 0;
    LayerRun& run = _layers[size_t(l)];
    // With no usable duration, or nothing to fade from, the state takes over at once. The negated
    // comparison also catches NaN.
    if (!(seconds > 0) || !std::isfinite(seconds) || run.current.state < 0) {
        run.current = {index, offsetSeconds, true};
        run.next = {};
        run.fadeDuration = run.fadeElapsed = 0;
        return;
    }
    // A fade already under way loses its target; the new one leaves from the current state again,
    // with its weight back at 0.
    run.next = {index, offsetSeconds, true};
    run.fadeDuration = seconds;
    run.fadeElapsed = 0;
}

// Queues events later than the old time and up to the new one, so an event on the boundary of two
// steps fires once. They wait in _pending because the pose of this step is not applied yet.
void Animator::Advance(int layer, Playing& p, float dt) {
    const AnimatorState* st = StateOf(layer, p);
    const double from = p.time;
    const double to = from + double(dt) * (st ? st->speed : 1.0f);
    // A fresh state also fires events exactly at its starting time; clearing the flag keeps them
    // from firing again next step.
    bool includeStart = p.fresh;
    p.fresh = false;
    // Time is never wrapped or stopped here, even past the end of a clip; Sample and InfoOf derive
    // what they need from it.
    p.time = to;
    if (!st || !st->clip) return;
    const AnimationClip& clip = *st->clip;
    const float len = clip.length();
    auto due = [&](double t, double windowEnd) {
        return (t > from || (includeStart && t == from)) && t <= windowEnd;
    };
    if (clip.loop() && len > 0) {
        // With a length of 2, a step from 1.5 to 4.5 visits cycles 0 to 2; an event at 0.5 is then
        // due at 2.5 and 4.5, but not again at 0.5.
        double first = std::floor(from / len), last = std::floor(to / len);
        if (last - first > 100) first = last - 100;  // a huge step fires the last cycles only
        for (double k = std::max(first, 0.0); k <= last; ++k)
            for (const AnimationEvent& e : clip.events())
                if (e.time >= 0 && e.time <= len && due(k * len + e.time, to))
                    _pending.push_back({e.functionName, e.stringParameter, clip.name()});
    } else {
        // A looping clip of length 0 also comes here. The window ends at the clip's length, so
        // later events do not fire.
        for (const AnimationEvent& e : clip.events())
            if (e.time >= 0 && due(e.time, std::min(to, double(len))))
                _pending.push_back({e.functionName, e.stringParameter, clip.name()});
    }
}

void Animator::Sample(int layer, const Playing& p, Values& out, Texts& texts) const {
    const AnimatorState* st = StateOf(layer, p);
    if (!st || !st->clip) return;
    const AnimationClip& clip = *st->clip;
    const float len = clip.length();
    // A loop wraps: 5 seconds into a 2 second clip reads at 1, and exactly 2 reads at 0. Otherwise
    // the time stops at the length and the last pose holds.
    float local = float(clip.loop() ? (len > 0 ? std::fmod(std::max(p.time, 0.0), double(len)) : 0.0)
                                    : std::min(p.time, double(len)));
    for (const CurveBinding& b : clip.curves())
        out[{b.path, b.property}] = b.curve.Evaluate(local);
    for (const TextBinding& t : clip.texts())
        texts[{t.path, t.property}] = t.Evaluate(local);
}

GameObject* Animator::Target(const std::string& path) const {
    GameObject* self = gameObject();
    if (!self || path.empty()) return self;
    Transform* t = self->transform()->Find(path);
    return t ? t->gameObject() : nullptr;  // the child is not there (yet): nothing to animate
}

void Animator::ApplyTexts(const Texts& texts) {
    for (const auto& [key, value] : texts) {
        const std::string& property = key.second;
        GameObject* object = Target(key.first);
        if (!object) continue;
        // The name enters _warned only after a failure, so each is reported once until Rebind
        // clears the set.
        if (!AnimatorBindings::ApplyText(*object, property, value) && _warned.insert(property).second)
            Debug::LogWarning("Animator: '" + name() + "' animates the unknown text property '" + property +
                              "'");
    }
}

void Animator::ApplyValues(const Values& values) {
    GameObject* self = gameObject();
    if (!self) return;
    // Transform axes are gathered per object and written once, so Euler angles are not read back between
    // axes.
    struct TransformWrite {
        Vector3 part[3];
        unsigned mask[3] = {0, 0, 0};
    };
    std::vector<std::pair<Transform*, TransformWrite>> writes;
    for (const auto& [key, value] : values) {
        const auto& [path, property] = key;
        // Parameters belong to the animator, so the path is ignored. A curve value of 0.5 or more
        // reads as true and replaces what SetBool stored.
        if (property.rfind(kParamPrefix, 0) == 0) {
            std::string_view param = std::string_view(property).substr(kParamPrefix.size());
            auto it = _bools.find(param);
            if (it != _bools.end()) {
                it->second = value >= 0.5f;
            } else if (_warned.insert(property).second) {
                Debug::LogWarning("Animator: a clip on '" + name() + "' sets the undeclared parameter '" +
                                  std::string(param) + "'");
            }
            continue;
        }
        // The path is looked up on every step, so a child that appears later is animated from then
        // on.
        GameObject* object = Target(path);
        if (!object) continue;
        int axis = 0;
        TransformPart part = ParseTransform(property, axis);
        if (part != TransformPart::None) {
            Transform* t = object->transform();
            auto w = std::find_if(writes.begin(), writes.end(), [t](const auto& p) { return p.first == t; });
            if (w == writes.end()) w = writes.insert(writes.end(), {t, TransformWrite{}});
            int slot = int(part) - int(TransformPart::Position);
            Axis(w->second.part[slot], axis) = value;
            // Bits 1, 2 and 4 stand for x, y and z. Curves on x and z give 5, and merge takes y
            // from the transform.
            w->second.mask[slot] |= 1u << axis;
            continue;
        }
        if (!AnimatorBindings::Apply(*object, property, value) && _warned.insert(property).second)
            Debug::LogWarning("Animator: '" + name() + "' animates the unknown property '" + property + "'");
    }
    for (auto& [t, w] : writes) {
        // The initialiser gives w a name the lambda can capture, which C++17 does not allow for a
        // structured binding itself.
        auto merge = [&, &w = w](int slot, Vector3 current) {
            for (int a = 0; a < 3; ++a)
                if (!(w.mask[slot] & (1u << a))) Axis(w.part[slot], a) = Axis(current, a);
            return w.part[slot];
        };
        if (w.mask[0]) t->SetLocalPosition(merge(0, t->localPosition()));
        if (w.mask[1]) t->SetLocalEulerAngles(w.mask[1] == 7u ? w.part[1] : merge(1, t->localEulerAngles()));
        if (w.mask[2]) t->SetLocalScale(merge(2, t->localScale()));
    }
}

void Animator::Update(float dt) {
    if (!_controller || !gameObject() || !isActiveAndEnabled()) return;
    if (!std::isfinite(dt) || dt < 0) {
        Debug::LogWarning("Animator: Update on '" + name() + "' needs a step of 0 or more; 0 is used");
        dt = 0;
    }
    // Fades use this scaled step too: at speed 2 a 1 second fade takes half a second, and at speed
    // 0 it stands still.
    const float step = dt * _speed;
    Values values;
    Texts texts;
    _pending.clear();
    for (int l = 0; l < int(_layers.size()); ++l) {
        LayerRun& run = _layers[size_t(l)];
        if (run.current.state < 0) continue;
        Advance(l, run.current, step);
        Values layerValues;
        Texts layerTexts;
        Sample(l, run.current, layerValues, layerTexts);
        if (run.next.state >= 0) {
            Advance(l, run.next, step);
            run.fadeElapsed += step;
            float w = run.fadeDuration > 0 ? std::min(run.fadeElapsed / run.fadeDuration, 1.0f) : 1.0f;
            Values nextValues;
            Texts nextTexts;
            Sample(l, run.next, nextValues, nextTexts);
            // Numbers blend; integers and texts take the new state's value from half-way on.
            for (auto& [key, v] : nextValues) {
                // A property the old state lacks takes the new value at once; one the new state
                // lacks keeps the old state's value until the fade ends. Blending 10 towards 20 at
                // w = 0.25 gives 12.5.
                auto it = layerValues.find(key);
                if (it == layerValues.end() || w >= 1.0f)
                    layerValues[key] = v;
                else if (AnimatorBindings::IsInt(key.second))
                    it->second = w >= 0.5f ? v : it->second;
                else
                    it->second += (v - it->second) * w;
            }
            for (auto& [key, text] : nextTexts) {
                auto it = layerTexts.find(key);
                if (it == layerTexts.end() || w >= 0.5f) layerTexts[key] = text;
            }
            if (w >= 1.0f) {
                // The target keeps its time and fresh flag, so it plays on without a jump.
                run.current = run.next;
                run.next = {};
                run.fadeDuration = run.fadeElapsed = 0;
            }
        }
        for (auto& [key, v] : layerValues)
            values[key] = v;  // later layers override
        for (auto& [key, text] : layerTexts)
            texts[key] = text;
    }
    // Values and texts are written before the events go out, so handlers find the pose of this
    // step.
    ApplyValues(values);
    ApplyTexts(texts);
    std::vector<PendingEvent> events;
    // A handler may call Update on this animator, which clears _pending; the local list keeps this
    // loop intact.
    events.swap(_pending);
    for (const PendingEvent& e : events) {
        if (!isActiveAndEnabled()) break;  // an earlier event switched the animator off
        if (AnimationEvents::Dispatch(*gameObject(), e.function, e.argument) == 0)
            Debug::LogWarning("Animator: the event '" + e.function + "' of the clip '" + e.clip +
                              "' has no receiver on '" + name() + "'");
    }
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    const AnimatorState* st = StateOf(layer, p);
    if (!st) return info;
    info.name = st->name;
    const float clipLength = st->clip ? st->clip->length() : 0.0f;
    // A 4 second clip at state speed 2 lasts 2 seconds. Speed 0 would divide by zero, so the
    // clip's own length is given.
    info.length = st->speed > 0 ? clipLength / st->speed : clipLength;  // seconds of animator time
    // The time already moved at the state's speed, so it is divided by the clip's length and not
    // by info.length: 5 seconds into a 2 second clip gives 2.5.
    info.normalizedTime = clipLength > 0 ? float(p.time / clipLength) : 0.0f;
    info.speed = st->speed;
    info.loop = st->clip && st->clip->loop();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= int(_layers.size())) return {};
    return InfoOf(layer, _layers[size_t(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= int(_layers.size())) return {};
    // Without a cross-fade the state here is -1, for which InfoOf returns the empty info.
    return InfoOf(layer, _layers[size_t(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < int(_layers.size()) && _layers[size_t(layer)].next.state >= 0;
}
