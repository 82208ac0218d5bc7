// The animation state: numbered tracks, each playing one track entry (an animation with its loop flag,
// time scale, mix duration and track time) with a queue of entries to follow, and the notifications
// entries send as they play.
//
// Notifications (each entry's own listeners run first, then the state's):
// - Start: at the first update in which the entry plays, so listeners added right after SetAnimation hear it.
// - Event: for every keyed event whose time the entry passes (not while it mixes out, nor in the update
//   modes that leave keyed events out).
// - Complete: each time the entry reaches the end of its animation: once for a one-shot animation, once
//   per cycle for a looping one.
// - End: when the entry will never play again: cleared, or replaced (after the replacing entry's mix has
//   run out; at once when the entry never played).
// Notifications are queued while the state works and delivered when the call that caused them ends, so a
// listener may set, add or clear animations (what it causes is delivered in the same pass).
//
// Posing (Apply): the skeleton's slots go back to their setup pose, then the tracks apply in index order,
// a higher track over a lower one. An entry's keyed values replace what lies below; an entry still mixing
// in blends from the outgoing entry's values (where that one keys nothing: from what lies below) to its
// own, by the fraction of its mix duration that has run. Attachments follow the incoming entry. An entry
// waiting out its start delay does not apply.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/UnityEvent.h"

namespace Spine {

class AnimationState;
class TrackEntry;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

/// One animation playing (or queued) on a track. Handed out shared, so a held entry never dangles.
class TrackEntry {
public:
    using EntryEvent = UnityEvent<TrackEntry*>;
    using KeyedEvent = UnityEvent<TrackEntry*, const Event&>;

    const std::shared_ptr<const Animation>& animation() const { return _animation; }
    int trackIndex() const { return _trackIndex; }
    bool loop() const { return _loop; }
    /// Whether the animation repeats; a one-shot animation holds its last pose at the end.
    void SetLoop(bool loop) { _loop = loop; }
    /// The entry's speed factor (1 by default).
    float timeScale() const { return _timeScale; }
    /// Sets the speed factor; a negative or non-finite value logs an error and is ignored.
    void SetTimeScale(float scale);
    /// Seconds over which this entry mixes in from the one it replaced (the data's default mix at first).
    float mixDuration() const { return _mixDuration; }
    /// Sets the mix duration; a negative or non-finite value logs an error and is ignored.
    void SetMixDuration(float seconds);
    /// Seconds the mix has run.
    float mixTime() const { return float(_mixTime); }
    /// How far the mix in has come, 0 to 1 (1 when not mixing or with no mix duration).
    float mixAlpha() const;
    /// Seconds the entry has played, in its own time (counting every loop).
    float trackTime() const { return float(_trackTime); }
    /// Moves the entry to a time (seconds, clamped to 0 and up; non-finite logs an error and is ignored).
    /// The next update fires what lies between the last update and the new time; a time set back lets the
    /// events after it fire again.
    void SetTrackTime(float seconds);
    /// The time within the animation: the track time wrapped by the loop, or held at the end.
    float animationTime() const;
    /// For a queued entry: the previous entry's track time at which it starts. For a current entry with a
    /// start delay: seconds still to wait.
    float delay() const { return float(_delay); }
    /// Whether the entry has reached the end of its animation at least once.
    bool isComplete() const;
    /// The entry this one mixes in from (nullptr when not mixing).
    const TrackEntryPtr& mixingFrom() const { return _mixingFrom; }
    /// The entry queued to follow this one (nullptr when none).
    const TrackEntryPtr& next() const { return _next; }

    EntryEvent& onStart() { return _onStart; }
    EntryEvent& onComplete() { return _onComplete; }
    EntryEvent& onEnd() { return _onEnd; }
    KeyedEvent& onEvent() { return _onEvent; }

private:
    friend class AnimationState;
    TrackEntry(int trackIndex, std::shared_ptr<const Animation> animation, bool loop)
        : _animation(std::move(animation)), _trackIndex(trackIndex), _loop(loop) {}

    std::shared_ptr<const Animation> _animation;
    int _trackIndex = 0;
    bool _loop = false;
    float _timeScale = 1;
    float _mixDuration = 0;
    double _mixTime = 0;
    double _trackTime = 0;
    double _lastTime = -1;  // track time of the last update that fired; -1 before the first
    double _delay = 0;
    double _trackEnd = -1;  // an empty entry leaves its track this long after its mix; -1 = never
    bool _started = false;
    TrackEntryPtr _mixingFrom, _next;
    EntryEvent _onStart, _onComplete, _onEnd;
    KeyedEvent _onEvent;
};

class AnimationState : public std::enable_shared_from_this<AnimationState> {
public:
    /// The most tracks a state holds (indices 0 to MaxTracks - 1).
    static constexpr int MaxTracks = 256;
    /// Cycles of one looping entry one update reports at most (a huge step skips the ones before).
    static constexpr int MaxCyclesPerUpdate = 1000;

    /// A state for skeletons of `data` (a null data is taken as empty data).
    explicit AnimationState(SkeletonDataPtr data);

    const SkeletonDataPtr& data() const { return _data; }
    /// The speed factor of every track (1 by default).
    float timeScale() const { return _timeScale; }
    /// Sets the speed factor; a negative or non-finite value logs an error and is ignored.
    void SetTimeScale(float scale);

    /// Plays an animation of the data on a track at once, replacing what plays there (which mixes out over
    /// the new entry's mix duration) and dropping what was queued. An unknown name or a track index out of
    /// range logs an error and gives nullptr, changing nothing.
    TrackEntryPtr SetAnimation(int trackIndex, std::string_view name, bool loop);
    /// The same with an animation given directly (it need not belong to the data).
    TrackEntryPtr SetAnimation(int trackIndex, std::shared_ptr<const Animation> animation, bool loop);
    /// Queues an animation behind the last entry of a track; on an empty track it plays at once, after
    /// `delay` seconds. A positive `delay` starts it that many seconds after the previous entry started; 0
    /// or less starts it when the previous entry completes (a looping one: its cycle in progress) plus
    /// `delay`, less the data's default mix. Errors as SetAnimation.
    TrackEntryPtr AddAnimation(int trackIndex, std::string_view name, bool loop, float delay);
    /// The same with an animation given directly.
    TrackEntryPtr AddAnimation(int trackIndex, std::shared_ptr<const Animation> animation, bool loop,
                               float delay);
    /// Replaces what plays on a track by the empty animation, mixing out over `mixDuration` seconds; the
    /// track is then cleared. A negative or non-finite duration counts as 0.
    TrackEntryPtr SetEmptyAnimation(int trackIndex, float mixDuration);
    /// Ends what plays (and mixes out) on a track and drops what was queued there.
    void ClearTrack(int trackIndex);
    /// ClearTrack on every track; no track remains.
    void ClearTracks();
    /// The entry playing on a track; nullptr when the track is empty or the index is out of range.
    TrackEntryPtr GetCurrent(int trackIndex) const;
    /// One more than the highest track index used so far (0 after ClearTracks).
    int trackCount() const { return int(_tracks.size()); }

    /// Advances every track by `delta` seconds (times the state's and each entry's time scale): starts,
    /// mixes, keyed events (unless `fireKeyedEvents` is false), completions and queued entries. A negative
    /// or non-finite delta logs an error and does nothing.
    void Update(float delta, bool fireKeyedEvents = true);
    /// Poses `skeleton` from what plays now (see the top of this file).
    void Apply(Skeleton& skeleton) const;

    /// State-wide notifications: called for every entry, after the entry's own listeners.
    TrackEntry::EntryEvent& onStart() { return _onStart; }
    TrackEntry::EntryEvent& onComplete() { return _onComplete; }
    TrackEntry::EntryEvent& onEnd() { return _onEnd; }
    TrackEntry::KeyedEvent& onEvent() { return _onEvent; }

    /// The animation SetEmptyAnimation plays: named "<empty>", 0 seconds long, no events.
    static const std::shared_ptr<const Animation>& EmptyAnimation();

private:
    enum class Kind { Start, Event, Complete, End };
    struct Pending {
        Kind kind;
        TrackEntryPtr entry;
        Event event;
    };

    bool CheckTrack(int trackIndex, const char* call) const;
    TrackEntryPtr NewEntry(int trackIndex, std::shared_ptr<const Animation> animation, bool loop) const;
    void SetCurrent(int trackIndex, const TrackEntryPtr& entry);
    void Fire(const TrackEntryPtr& entry, double from, double to, bool fireKeyedEvents);
    void Queue(Kind kind, const TrackEntryPtr& entry, const Event* event = nullptr);
    void Drain();

    SkeletonDataPtr _data;
    float _timeScale = 1;
    std::vector<TrackEntryPtr> _tracks;
    std::vector<Pending> _pending;
    bool _draining = false;
    TrackEntry::EntryEvent _onStart, _onComplete, _onEnd;
    TrackEntry::KeyedEvent _onEvent;
};

}  // namespace Spine
