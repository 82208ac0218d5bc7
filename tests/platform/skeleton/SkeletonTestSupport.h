// Helpers of the skeleton tests: skeleton data made from JSON text, a recorder of the notifications an
// animation state sends, and solid sprites registered by name.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonDataAsset.h"

/// Skeleton data read from JSON text (the text must be well-formed: tests of bad files use the asset).
inline Spine::SkeletonDataPtr DataFrom(const std::string& text) {
    std::string error;
    auto data = Spine::SkeletonData::FromJson(Json::parse(text), error);
    if (!data) return nullptr;
    return std::make_shared<const Spine::SkeletonData>(std::move(*data));
}

/// A solid sprite of `width` x `height` pixels at 100 pixels per unit, registered under `name`.
inline SpritePtr RegisterSolidSprite(const std::string& name, Color color, int width = 100,
                                     int height = 100) {
    SpritePtr sprite = Sprite::Create(name, Texture::Create(width, height, color));
    SpriteRegistry::Register(sprite);
    return sprite;
}

/// Writes down every notification of a state as one line: "start idle", "event idle step 1 0.5 b",
/// "complete idle", "end idle".
class StateRecorder {
public:
    explicit StateRecorder(Spine::AnimationState& state) {
        state.onStart().AddListener([this](Spine::TrackEntry* e) { lines.push_back("start " + Name(e)); });
        state.onComplete().AddListener(
            [this](Spine::TrackEntry* e) { lines.push_back("complete " + Name(e)); });
        state.onEnd().AddListener([this](Spine::TrackEntry* e) { lines.push_back("end " + Name(e)); });
        state.onEvent().AddListener([this](Spine::TrackEntry* e, const Spine::Event& ev) {
            lines.push_back("event " + Name(e) + " " + ev.name);
            events.push_back(ev);
            eventTrackTimes.push_back(e->trackTime());
        });
    }
    /// The lines so far, then forgets them.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
    std::vector<std::string> lines;
    std::vector<Spine::Event> events;
    std::vector<float> eventTrackTimes;

private:
    static std::string Name(Spine::TrackEntry* e) { return e->animation()->name; }
};
