// Easing curves for tweens: the usual named shapes, evaluated on a normalised time in [0, 1].
#pragma once

#include "platform/engine/TypeName.h"

/// The named easing shapes. `Unset` means "the library's default" (OutQuad for tweens, Linear for sequences).
enum class Ease : unsigned char {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

ORCHARD_ENUM_NAMES(Ease, {Ease::Unset, "Unset"}, {Ease::Linear, "Linear"}, {Ease::InSine, "InSine"},
                   {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"}, {Ease::InQuad, "InQuad"},
                   {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},
                   {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
                   {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},
                   {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
                   {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"}, {Ease::InCirc, "InCirc"},
                   {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"}, {Ease::InElastic, "InElastic"},
                   {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
                   {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
                   {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"},
                   {Ease::InOutBounce, "InOutBounce"});

class Easing {
public:
    /// The overshoot of the Back shapes (about 10 %).
    static constexpr float BackOvershoot = 1.70158f;
    /// The eased value of `t` (clamped to [0, 1]); every shape gives exactly 0 at 0 and 1 at 1. Unset reads
    /// as OutQuad.
    static float Evaluate(Ease ease, float t);
};
