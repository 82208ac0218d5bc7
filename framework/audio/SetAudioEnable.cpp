#include "framework/audio/SetAudioEnable.h"

#include "platform/engine/Log.h"

namespace Loomkit::Audio::Scripts {

void SetAudioEnable::OnEnable() {
    AudioObjectController* control = audioControl.get();
    // The controller is checked before its first use, the blend included.
    if (!control) {
        Debug::LogError("SetAudioEnable: no AudioObjectController is set on '" + name() + "'");
        return;
    }
    control->SetSpatialBlend(spatialBlendStart);
    control->SetLoop(loop);
    if (loop)
        control->ShotAudioClip(soundName, -1, 1.0f);
    else
        control->ShotAudioClipNoAdd(soundName, -1);
}

}  // namespace Loomkit::Audio::Scripts
