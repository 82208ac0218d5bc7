/*
 * Plays animations on numbered tracks and writes the resulting pose to a skeleton. A track holds
 * its current entry, which links forward to the queued ones through _next and back to the one
 * fading out through _mixingFrom. Update moves the times, switches entries and collects
 * notifications, while Apply reads those times and samples the timelines without advancing
 * anything. Callbacks do not run in the middle of a change: they wait in _pending until Drain
 * delivers them, so a listener may change tracks itself.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Spine {

namespace {

// Serves mix durations as well as time scales. Zero passes: it freezes time as a scale and
// switches at once as a mix duration.
bool ValidScale(float scale) {
    return std::isfinite(scale) && scale >= 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// TrackEntry

void TrackEntry::SetTimeScale(float scale) {
    if (!ValidScale(scale)) {
        Debug::LogError("TrackEntry: ignored the time scale " + std::to_string(scale) + " of '" +
                        _animation->name + "'");
        return;
    }
    _timeScale = scale;
}

void TrackEntry::SetMixDuration(float seconds) {
    if (!ValidScale(seconds)) {
        Debug::LogError("TrackEntry: ignored the mix duration " + std::to_string(seconds) + " of '" +
                        _animation->name + "'");
        return;
    }
    _mixDuration = seconds;
}

void TrackEntry::SetTrackTime(float seconds) {
    if (!std::isfinite(seconds)) {
        Debug::LogError("TrackEntry: ignored a non-finite track time of '" + _animation->name + "'");
        return;
    }
    _trackTime = std::max(0.0, double(seconds));
    // Moving back pulls _lastTime along, so events after the new time can fire again. Moving
    // forward leaves it, so the next Update also fires what was skipped: a jump from 2 to 3 still
    // delivers an event at 2.5.
    if (_lastTime > _trackTime) _lastTime = _trackTime;
}

// Track time itself never wraps; only this result does. With a duration of 2 and a track time of
// 5, a looping entry gives 1 and a non-looping one holds at 2.
float TrackEntry::animationTime() const {
    const double duration = _animation->duration;
    if (duration <= 0) return 0;
    if (_loop) return float(std::fmod(_trackTime, duration));
    return float(std::min(_trackTime, duration));
}

float TrackEntry::mixAlpha() const {
    // Without an outgoing entry, or with no mix time, the entry counts fully; this also keeps the
    // division below away from zero.
    if (!_mixingFrom || !(_mixDuration > 0)) return 1;
    return float(std::clamp(_mixTime / double(_mixDuration), 0.0, 1.0));
}

bool TrackEntry::isComplete() const {
    // A looping entry is complete from the end of its first pass on, because its track time keeps
    // growing.
    return _trackTime >= double(_animation->duration);
}

// ---------------------------------------------------------------------------------------------------------
// AnimationState

const std::shared_ptr<const Animation>& AnimationState::EmptyAnimation() {
    // One shared instance for all states. Having no timelines, it keys no slot, so fading to it
    // uncovers the tracks below or the setup pose.
    static const std::shared_ptr<const Animation> empty =
        std::make_shared<const Animation>(Animation{"<empty>", 0, {}});
    return empty;
}

AnimationState::AnimationState(SkeletonDataPtr data) : _data(std::move(data)) {
    // Keeps _data non-null, so the other methods use it unchecked.
    if (!_data) _data = std::make_shared<const SkeletonData>();
}

void AnimationState::SetTimeScale(float scale) {
    if (!ValidScale(scale)) {
        Debug::LogError("AnimationState: ignored the time scale " + std::to_string(scale));
        return;
    }
    _timeScale = scale;
}

// The upper bound matters because SetCurrent grows the track list to whatever index it is given.
bool AnimationState::CheckTrack(int trackIndex, const char* call) const {
    if (trackIndex >= 0 && trackIndex < MaxTracks) return true;
    Debug::LogError(std::string("AnimationState: ") + call + " was given the track index " +
                    std::to_string(trackIndex) + ", outside 0.." + std::to_string(MaxTracks - 1));
    return false;
}

TrackEntryPtr AnimationState::NewEntry(int trackIndex, std::shared_ptr<const Animation> animation,
                                       bool loop) const {
    TrackEntryPtr entry(new TrackEntry(trackIndex, std::move(animation), loop));
    entry->_mixDuration = _data->defaultMix();
    return entry;
}

// Puts an entry on a track and links the replaced one behind it for the mix. The index must have
// been checked, and the caller must call Drain afterwards. If B plays while A still fades out and
// C is set, A ends and C mixes from B.
void AnimationState::SetCurrent(int trackIndex, const TrackEntryPtr& entry) {
    if (size_t(trackIndex) >= _tracks.size()) _tracks.resize(size_t(trackIndex) + 1);
    TrackEntryPtr from = _tracks[size_t(trackIndex)];
    _tracks[size_t(trackIndex)] = entry;
    if (!from) return;
    // When Update promotes a queued entry, that entry keeps its own _next, so the rest of the
    // queue survives.
    from->_next = nullptr;  // what was queued behind the replaced entry never plays
    // Only one entry mixes out at a time: an older one still mixing ends now.
    TrackEntryPtr older = std::move(from->_mixingFrom);
    if (!from->_started) {
        // An entry that never played does not mix out; the new one mixes from what that one mixed from.
        Queue(Kind::End, from);
        if (older) entry->_mixingFrom = std::move(older);
        return;
    }
    if (older) Queue(Kind::End, older);
    entry->_mixingFrom = std::move(from);
}

TrackEntryPtr AnimationState::SetAnimation(int trackIndex, std::string_view name, bool loop) {
    auto animation = _data->FindAnimation(name);
    if (!animation) {
        Debug::LogError("AnimationState: the skeleton '" + _data->name() + "' has no animation '" +
                        std::string(name) + "'");
        return nullptr;
    }
    return SetAnimation(trackIndex, std::move(animation), loop);
}

TrackEntryPtr AnimationState::SetAnimation(int trackIndex, std::shared_ptr<const Animation> animation,
                                           bool loop) {
    if (!animation) {
        Debug::LogError("AnimationState: SetAnimation was given no animation");
        return nullptr;
    }
    if (!CheckTrack(trackIndex, "SetAnimation")) return nullptr;
    TrackEntryPtr entry = NewEntry(trackIndex, std::move(animation), loop);
    SetCurrent(trackIndex, entry);
    // Listeners of the replaced entries may run before this returns. Start of the new entry waits
    // for an Update, which gives the caller time to attach listeners to it.
    Drain();
    return entry;
}

TrackEntryPtr AnimationState::AddAnimation(int trackIndex, std::string_view name, bool loop, float delay) {
    auto animation = _data->FindAnimation(name);
    if (!animation) {
        Debug::LogError("AnimationState: the skeleton '" + _data->name() + "' has no animation '" +
                        std::string(name) + "'");
        return nullptr;
    }
    return AddAnimation(trackIndex, std::move(animation), loop, delay);
}

TrackEntryPtr AnimationState::AddAnimation(int trackIndex, std::shared_ptr<const Animation> animation,
                                           bool loop, float delay) {
    if (!animation) {
        Debug::LogError("AnimationState: AddAnimation was given no animation");
        return nullptr;
    }
    if (!CheckTrack(trackIndex, "AddAnimation")) return nullptr;
    if (!std::isfinite(delay)) {
        Debug::LogError("AnimationState: AddAnimation was given a non-finite delay; 0 is used");
        delay = 0;
    }
    TrackEntryPtr entry = NewEntry(trackIndex, std::move(animation), loop);
    TrackEntryPtr last = GetCurrent(trackIndex);
    if (!last) {
        // On an empty track _delay is a waiting time that Update counts down. Behind another entry
        // it is instead the track time of that entry at which this one takes over.
        entry->_delay = std::max(0.0, double(delay));
        SetCurrent(trackIndex, entry);
        Drain();
        return entry;
    }
    // New entries go behind the last queued one, and the start point is computed from that one.
    while (last->_next)
        last = last->_next;
    double start = delay;
    // A positive delay is used as it stands. Zero or less counts from the end of the previous
    // animation, less the default mix, so that the mix finishes at that end: duration 2, mix 0.2
    // and delay 0 give 1.8.
    if (delay <= 0) {
        const double duration = last->_animation->duration;
        double end = last->_trackTime;  // a zero-length animation: follow at once
        if (duration > 0) {
            if (last->_loop) {
                // A looping entry ends with the pass it is in: duration 2 at track time 5 gives
                // floor(2.5) = 2 full passes, so the end is 6. If the quotient overflows, the
                // current time is used.
                const double cycles = std::floor(last->_trackTime / duration);
                end = std::isfinite(cycles) ? duration * (cycles + 1) : last->_trackTime;
            } else {
                end = std::max(duration, last->_trackTime);
            }
        }
        // Uses the data's default mix; changing the new entry's mix duration later does not move
        // this start point.
        start = std::max(0.0, end + delay - _data->defaultMix());
    }
    entry->_delay = start;
    last->_next = entry;
    return entry;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int trackIndex, float mixDuration) {
    TrackEntryPtr entry = SetAnimation(trackIndex, EmptyAnimation(), false);
    if (!entry) return nullptr;
    const float mix = ValidScale(mixDuration) ? mixDuration : 0.0f;
    entry->_mixDuration = mix;
    // Lets Update take the entry off the track once the fade is over. With a mix of 0 that happens
    // in the first Update.
    entry->_trackEnd = mix;
    return entry;
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || size_t(trackIndex) >= _tracks.size()) return;
    TrackEntryPtr current = std::move(_tracks[size_t(trackIndex)]);
    // The slot stays in the list as null, so the other tracks keep their indices.
    _tracks[size_t(trackIndex)] = nullptr;
    if (current) {
        current->_next = nullptr;
        Queue(Kind::End, current);
        if (TrackEntryPtr from = std::move(current->_mixingFrom)) Queue(Kind::End, from);
    }
    Drain();
}

void AnimationState::ClearTracks() {
    // Setting _draining makes the Drain inside each ClearTrack return at once. When a listener
    // called this, the delivery already running picks up the new notifications, and the flag is
    // left to it.
    const bool outer = !_draining;
    _draining = true;  // one delivery for the whole clear
    for (int i = 0; i < int(_tracks.size()); ++i)
        ClearTrack(i);
    // Emptied before the delivery, so an animation that an End listener sets is not wiped by this
    // clear.
    _tracks.clear();
    if (outer) {
        _draining = false;
        Drain();
    }
}

TrackEntryPtr AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || size_t(trackIndex) >= _tracks.size()) return nullptr;
    return _tracks[size_t(trackIndex)];
}

void AnimationState::Update(float delta, bool fireKeyedEvents) {
    if (!std::isfinite(delta) || delta < 0) {
        Debug::LogError("AnimationState: ignored an update by " + std::to_string(delta) + " seconds");
        return;
    }
    // Time is scaled twice: by the state here, then by each entry's own scale.
    const double step = double(delta) * _timeScale;
    for (size_t i = 0; i < _tracks.size(); ++i) {
        TrackEntryPtr current = _tracks[i];
        if (!current) continue;
        double d = step * current->_timeScale;
        if (current->_delay > 0) {
            current->_delay -= d;
            if (current->_delay > 0) continue;
            // The part of the step beyond the wait is played at once: a delay of 0.1 and a step of
            // 0.25 leave 0.15 to play.
            d = -current->_delay;
            current->_delay = 0;
        }
        if (!current->_started) {
            current->_started = true;
            Queue(Kind::Start, current);
        }
        if (TrackEntryPtr from = current->_mixingFrom) {
            // The mix runs on the incoming entry's scaled time, so a time scale of 0 on it also
            // holds the mix.
            current->_mixTime += d;
            if (current->_mixTime >= current->_mixDuration) {
                current->_mixingFrom = nullptr;
                Queue(Kind::End, from);
            } else {
                from->_trackTime += step * from->_timeScale;
                // The outgoing entry keeps moving for its pose, but Fire is not called for it: it
                // sends no events or Complete while it fades out.
                from->_lastTime = from->_trackTime;
            }
        }
        current->_trackTime += d;
        Fire(current, current->_lastTime, current->_trackTime, fireKeyedEvents);
        current->_lastTime = current->_trackTime;

        if (TrackEntryPtr next = current->_next; next && current->_trackTime >= next->_delay) {
            // The queued entry takes over with the time it has played since its start point.
            const double over = current->_trackTime - next->_delay;
            // The overshoot is in the old entry's scaled time, so it is divided by that scale and
            // multiplied by the new one. With a start point of 1.8, a track time of 1.9 and scales
            // 2 and 1, the new entry begins at 0.05.
            const double nextTime =
                current->_timeScale > 0 ? over / current->_timeScale * next->_timeScale : 0.0;
            // The value was a start point on the old entry; left in place, it would be taken for a
            // wait by Update and Apply.
            next->_delay = 0;
            SetCurrent(int(i), next);
            next->_started = true;
            Queue(Kind::Start, next);
            next->_trackTime = nextTime;
            // Starting from -1 includes events keyed at time 0.
            Fire(next, -1, nextTime, fireKeyedEvents);
            next->_lastTime = nextTime;
            // A track promotes at most one entry per Update; a further one that is already due
            // follows in the next.
            continue;
        }
        // A negative _trackEnd keeps the entry on the track, and an entry still mixing is not
        // removed.
        if (current->_trackEnd >= 0 && !current->_mixingFrom && current->_trackTime >= current->_trackEnd) {
            _tracks[i] = nullptr;  // an empty animation whose mix has run out leaves the track
            Queue(Kind::End, current);
        }
    }
    // Delivered after the loop, so listeners cannot change the track list while it is walked.
    Drain();
}

namespace {

/// Where a slot stands while the tracks are applied.
struct SlotPose {
    Vector2 offset, scale;
    Color color;
    std::string attachment;
    // While this stays false, Apply shows the slot's setup attachment.
    bool attachmentKeyed = false;
};

Vector2 Blend(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Color Blend(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// One entry's keyed values over what lies below (`pose`), blended in by `alpha` from `from`'s values.
void ApplyEntry(const TrackEntry& entry, const TrackEntry* from, float alpha, std::vector<SlotPose>& poses) {
    const Animation& animation = *entry.animation();
    const float time = entry.animationTime();
    const Animation* outgoing = from ? from->animation().get() : nullptr;
    const float fromTime = from ? from->animationTime() : 0;
    const auto apply = [&](int slotIndex) {
        // A timeline may name a slot that this skeleton does not have; it is skipped.
        if (slotIndex < 0 || size_t(slotIndex) >= poses.size()) return;
        SlotPose& pose = poses[size_t(slotIndex)];
        const SlotTimeline* in = animation.FindTimeline(slotIndex);
        const SlotTimeline* out = outgoing ? outgoing->FindTimeline(slotIndex) : nullptr;
        // Both ends start from the pose below, so a side without a timeline fades from or to that
        // pose. With 0 below, 10 in the outgoing timeline and no incoming one, an alpha of 0.25
        // gives 7.5.
        Vector2 a = pose.offset, b = pose.offset;
        if (out) out->SampleOffset(fromTime, a);
        if (in) in->SampleOffset(time, b);
        pose.offset = Blend(a, b, alpha);
        a = b = pose.scale;
        if (out) out->SampleScale(fromTime, a);
        if (in) in->SampleScale(time, b);
        pose.scale = Blend(a, b, alpha);
        Color ca = pose.color, cb = pose.color;
        if (out) out->SampleColor(fromTime, ca);
        if (in) in->SampleColor(time, cb);
        pose.color = Blend(ca, cb, alpha);
        std::string name;
        // Names cannot be blended: the incoming one shows from the start of the mix, and the
        // outgoing animation's attachment is not used.
        if (in && in->SampleAttachment(time, name)) {
            pose.attachment = std::move(name);
            pose.attachmentKeyed = true;
        }
    };
    for (const SlotTimeline& timeline : animation.timelines)
        apply(timeline.slotIndex);
    // Slots keyed only by the outgoing animation still need their fade. Those keyed by both were
    // handled above, and a second pass would blend on top of the blended pose.
    if (outgoing)
        for (const SlotTimeline& timeline : outgoing->timelines)
            if (!animation.FindTimeline(timeline.slotIndex)) apply(timeline.slotIndex);
}

}  // namespace

// Rebuilds the pose from the setup values on each call, so nothing accumulates between calls.
// Tracks are laid on in index order, and a higher track covers a lower one in the slots it keys.
void AnimationState::Apply(Skeleton& skeleton) const {
    const auto& slots = skeleton.slots();
    std::vector<SlotPose> poses(slots.size());
    const auto& setup = skeleton.data()->slots();
    for (size_t i = 0; i < slots.size() && i < setup.size(); ++i) {
        poses[i].offset = setup[i].offset;
        poses[i].scale = {1, 1};
        poses[i].color = setup[i].color;
    }
    for (const TrackEntryPtr& entry : _tracks) {
        // An entry still waiting out its delay does not show, nor does one queued behind another,
        // as only current entries are in the list.
        if (!entry || entry->_delay > 0) continue;
        const TrackEntry* from = entry->_mixingFrom.get();
        ApplyEntry(*entry, from, from ? entry->mixAlpha() : 1.0f, poses);
    }
    for (size_t i = 0; i < poses.size() && i < setup.size(); ++i) {
        SlotPose& pose = poses[i];
        skeleton.SetSlotPose(int(i), pose.offset, pose.scale, pose.color);
        skeleton.SetSlotAttachment(int(i), pose.attachmentKeyed ? std::string_view(pose.attachment)
                                                                : std::string_view(setup[i].attachmentName));
    }
}

// Queues the keyed events and completions in the span after `from` up to and including `to`.
// Leaving out `from` keeps an event on the border of two updates from firing twice. A negative
// `from` marks the first play.
void AnimationState::Fire(const TrackEntryPtr& entry, double from, double to, bool fireKeyedEvents) {
    const Animation& animation = *entry->_animation;
    const double duration = animation.duration;
    if (to < from) return;
    if (!(duration > 0) || !std::isfinite(to / duration)) {
        // A zero-length animation completes at its first update, and every update while it loops.
        if (from < 0 && fireKeyedEvents)
            for (const Event& e : animation.events)
                Queue(Kind::Event, entry, &e);
        if (from < 0 || entry->_loop) Queue(Kind::Complete, entry);
        return;
    }
    if (!entry->_loop) {
        if (fireKeyedEvents)
            for (const Event& e : animation.events)
                if (from < e.time && e.time <= to) Queue(Kind::Event, entry, &e);
        // True only for the step that crosses the end, so an entry holding its last pose does not
        // complete again in later updates.
        if (from < duration && duration <= to) Queue(Kind::Complete, entry);
        return;
    }
    // Passes are numbered from 0. With duration 2, a step from 1.5 to 4.5 covers passes 0 to 2 and
    // queues Complete at 2 and at 4.
    double first = from < 0 ? 0.0 : std::floor(from / duration);
    const double last = std::floor(to / duration);
    // After a very long step only the latest passes are reported, which bounds the work and the
    // number of callbacks; the earlier ones are dropped.
    if (last - first > MaxCyclesPerUpdate) first = last - MaxCyclesPerUpdate;
    for (double cycle = first; cycle <= last; cycle += 1) {
        const double base = cycle * duration;
        if (fireKeyedEvents)
            for (const Event& e : animation.events) {
                const double at = base + e.time;
                if (from < at && at <= to) Queue(Kind::Event, entry, &e);
            }
        const double end = base + duration;
        if (from < end && end <= to) Queue(Kind::Complete, entry);
    }
}

void AnimationState::Queue(Kind kind, const TrackEntryPtr& entry, const Event* event) {
    Pending p{kind, entry, {}};
    // The event is copied, so the delivery does not depend on the animation's list.
    if (event) p.event = *event;
    _pending.push_back(std::move(p));
}

void AnimationState::Drain() {
    // A call made from a listener returns here; the loop already running delivers what was added.
    if (_draining) return;
    // A listener may drop the last owner of this state (a component re-initialised from a callback).
    const std::shared_ptr<AnimationState> keepAlive = weak_from_this().lock();
    _draining = true;
    // Listeners may queue more; they are delivered in this same pass. The list is indexed, not iterated,
    // because it grows while it is walked.
    for (size_t i = 0; i < _pending.size(); ++i) {
        // A copy, because a listener that queues more can make the vector move its elements. It
        // also keeps the entry alive during the calls.
        Pending p = _pending[i];
        TrackEntry* entry = p.entry.get();
        switch (p.kind) {
            case Kind::Start:
                // For each kind the entry's own listeners hear it before those of the whole state.
                entry->_onStart.Invoke(entry);
                _onStart.Invoke(entry);
                break;
            case Kind::Event:
                entry->_onEvent.Invoke(entry, p.event);
                _onEvent.Invoke(entry, p.event);
                break;
            case Kind::Complete:
                entry->_onComplete.Invoke(entry);
                _onComplete.Invoke(entry);
                break;
            case Kind::End:
                entry->_onEnd.Invoke(entry);
                _onEnd.Invoke(entry);
                break;
        }
    }
    _pending.clear();
    _draining = false;
}

}  // namespace Spine
