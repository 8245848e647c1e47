#pragma once

#include <optional>
#include <string_view>

namespace Loom {

// The standard easing curves, by their usual names.
enum class Ease {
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
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween uses when none is set.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// How far the Back curves swing past their ends unless told otherwise.
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

// Eased progress for linear progress t in [0, 1]; 0 maps to 0 and 1 to 1 for every curve.
// `overshoot` shapes the Back curves only.
float Evaluate(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT);

// "OutBack" -> Ease::OutBack; nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

} // namespace Loom
