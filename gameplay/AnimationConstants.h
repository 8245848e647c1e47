#pragma once

// Durations of the gameplay animations, in seconds.
class AnimationConstants {
public:
    static constexpr float FILL_DURATION = 0.2f;
    static constexpr float SPECIAL_FILL_DURATION = 0.325f;
    static constexpr float UNFILL_DURATION = 0.1f;
    static constexpr float SPECIAL_UNFILL_DURATION = 0.25f;
    // One half-cycle of the tip's idle pulse.
    static constexpr float TIP_CTA_DURATION = 0.625f;
    // The tip following the finger, and the tip reaching a teleport.
    static constexpr float TIP_MOVEMENT_DURATION = 0.075f;
    // One cycle of a portal ring.
    static constexpr float TELEPORT_CTA_DURATION = 2.0f;
    static constexpr float TIP_TELEPORT_DURATION = 0.3f;
    // The tip stepping back during a chain undo.
    static constexpr float CHAIN_SINGLE_DURATION = 0.1f;
    static constexpr float TIP_WIN_DURATION = 0.8f;
    static constexpr float TILE_WIN_DURATION_ENERGIZE = 0.16f;
    static constexpr float TILE_WIN_DURATION_DEENERGIZE = 0.45f;
    // Gap between consecutive tile flashes of a path.
    static constexpr float TILE_WIN_REPORTED_DURATION = 0.035f;
    static constexpr float HINT_FORWARD_SPEED = 2.0f;
    static constexpr float HINT_POINT_DURATION = 0.65f;

    AnimationConstants() = delete;
};
