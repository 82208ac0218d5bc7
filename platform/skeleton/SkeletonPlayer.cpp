/*
 * Builds a skeleton and its animation state from one asset, advances the state, poses the skeleton
 * with it and flattens the slots into a list of sprites to draw. Advance changes the pose, but the
 * draw list follows only when RebuildDrawList runs, either from Build or from the late-update step
 * in full update mode. Calls into the animation state can reach listeners that rebuild or clear
 * this object, so members are read again afterwards.
 */
#include "platform/skeleton/SkeletonPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Spine {

void SkeletonPlayer::SetStartingAnimation(std::string name, bool loop) {
    _startingAnimation = std::move(name);
    _startingLoop = loop;
    // While unbuilt or not playing, the choice is just stored; Initialize or the enable hook plays
    // it later.
    if (!_state || !OwnerPlaying()) return;
    if (TrackEntryPtr current = _state->GetCurrent(0);
        current && current->animation()->name == _startingAnimation && current->loop() == loop)
        return;
    PlayStartingAnimation();
}

void SkeletonPlayer::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Debug::LogError("Skeleton: ignored the time scale " + std::to_string(scale) + " of '" + OwnerName() +
                        "'");
        return;
    }
    _timeScale = scale;
}

bool SkeletonPlayer::HasAnimation(std::string_view name) const {
    return _skeleton && _skeleton->data()->FindAnimation(name) != nullptr;
}

void SkeletonPlayer::Initialize(bool overwrite) {
    if (valid() && !overwrite) return;
    if (!_asset) {
        // With `overwrite` and no asset, this also drops an earlier build, so the component does
        // not go on showing it.
        Clear();
        Debug::LogError("Skeleton: '" + OwnerName() + "' has no skeleton data asset to build from");
        return;
    }
    Build();
    if (OwnerPlaying()) PlayStartingAnimation();
}

void SkeletonPlayer::InitializeOnAwake() {
    if (valid() || !_asset) return;
    Build();  // the enable hook that follows plays the starting animation
}

void SkeletonPlayer::Build() {
    SkeletonDataPtr data = _asset->GetSkeletonData();  // logs a missing or malformed file; never null
    _skeleton = std::make_unique<Skeleton>(data);
    if (!_initialSkinName.empty() && _initialSkinName != "default") _skeleton->SetSkin(_initialSkinName);
    _state = std::make_shared<AnimationState>(data);
    // Runs in whatever update mode is set, since the list would otherwise still hold the previous
    // skeleton's sprites.
    RebuildDrawList();
}

void SkeletonPlayer::Clear() {
    _skeleton.reset();
    _state.reset();
    _drawList.clear();
}

void SkeletonPlayer::ClearState() {
    if (_state) _state->ClearTracks();
}

void SkeletonPlayer::PlayStartingAnimation() {
    if (!_state || _startingAnimation.empty()) return;
    _state->SetAnimation(0, _startingAnimation, _startingLoop);
}

void SkeletonPlayer::Advance(float delta) {
    if (!_state || _updateMode == UpdateMode::Nothing) return;
    if (!std::isfinite(delta) || delta < 0) {
        Debug::LogError("Skeleton: ignored an update by " + std::to_string(delta) + " seconds on '" +
                        OwnerName() + "'");
        return;
    }
    // The state stays alive through its own update even when a listener rebuilds this component.
    std::shared_ptr<AnimationState> state = _state;
    // The mode test relies on the order of the enum values: OnlyAnimationStatus (1) passes false,
    // and OnlyEventTimelines (2) and above pass true. A time scale of 2 turns a 0.02 s delta into
    // 0.04 s.
    state->Update(delta * _timeScale, _updateMode >= UpdateMode::OnlyEventTimelines);
    // A listener may have rebuilt or cleared the component: pose what is there now.
    if (_updateMode >= UpdateMode::EverythingExceptMesh && _state && _skeleton) _state->Apply(*_skeleton);
}

void SkeletonPlayer::RefreshIfFullUpdate() {
    if (_updateMode == UpdateMode::FullUpdate) RebuildDrawList();
}

void SkeletonPlayer::RebuildDrawList() {
    _drawList.clear();
    if (!_skeleton) return;
    const Skeleton& skeleton = *_skeleton;
    const float sx = skeleton.scaleX(), sy = skeleton.scaleY();
    const Color tint = skeleton.color();
    for (const Slot& slot : skeleton.slots()) {
        if (slot.spriteName.empty()) continue;
        if (!SpriteRegistry::Has(slot.spriteName)) {
            // One warning per sprite name: the list is rebuilt as often as each frame, and the
            // names already warned about outlast Clear and a rebuild.
            if (std::find(_warnedSprites.begin(), _warnedSprites.end(), slot.spriteName) ==
                _warnedSprites.end()) {
                _warnedSprites.push_back(slot.spriteName);
                Debug::LogWarning("Skeleton: '" + OwnerName() + "' shows the sprite '" + slot.spriteName +
                                  "', which is not registered; it draws nothing there");
            }
            continue;
        }
        SkeletonDrawItem item;
        item.sprite = SpriteRegistry::Find(slot.spriteName);
        // Keeps the list free of items without a sprite.
        if (!item.sprite) continue;
        const Vector2 offset = slot.offset;
        const Vector2 size{item.sprite->worldSize().x * slot.scale.x,
                           item.sprite->worldSize().y * slot.scale.y};
        const Vector2 pivot = item.sprite->pivot();
        // The slot offset places the sprite's pivot. With offset 10, width 4 and pivot 0.25, x
        // runs from 9 to 13.
        const float x0 = offset.x - pivot.x * size.x, x1 = offset.x + (1 - pivot.x) * size.x;
        const float y0 = offset.y - pivot.y * size.y, y1 = offset.y + (1 - pivot.y) * size.y;
        // The skeleton's scale is applied about its origin, after the offset. A scaleX of -1 turns
        // 9 and 13 into -9 and -13, which mirrors the picture while the corners keep their picture
        // order.
        item.corners[0] = {x0 * sx, y0 * sy};
        item.corners[1] = {x1 * sx, y0 * sy};
        item.corners[2] = {x1 * sx, y1 * sy};
        item.corners[3] = {x0 * sx, y1 * sy};
        item.color = {tint.r * slot.color.r, tint.g * slot.color.g, tint.b * slot.color.b,
                      tint.a * slot.color.a};
        _drawList.push_back(std::move(item));
    }
}

}  // namespace Spine
