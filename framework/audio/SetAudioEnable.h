// Plays a sound through an AudioObjectController each time its object is enabled: a random clip of the
// key, looping on the controller's source, or once on top of it.
#pragma once

#include "framework/audio/AudioKeys.h"
#include "framework/audio/AudioObjectController.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"

namespace Loomkit::Audio::Scripts {

class SetAudioEnable : public MonoBehaviour {
    ORCHARD_TYPE(SetAudioEnable, "Loomkit.Audio.Scripts.SetAudioEnable")

public:
    /// The controller played through (none: the enable logs an error and plays nothing).
    Ref<AudioObjectController> audioControl;
    /// The sound played.
    eSoundName soundName = eSoundName::None;
    /// True: the clip loops on the controller's source; false: it plays once on top.
    bool loop = false;
    /// The spatial blend the controller's source is given at each enable.
    float spatialBlendStart = 1.0f;

protected:
    /// Sets the blend and looping, then plays the sound (only when the controller exists).
    void OnEnable() override;
};

}  // namespace Loomkit::Audio::Scripts
