// Frame time. Set by the frame loop before the frame's callbacks run.
// deltaTime is scaled by timeScale (0 freezes the match, 0.1 is slow motion);
// unscaled values keep moving for dialogs and countdowns.
#pragma once

namespace engine {

struct Time {
    /// Scaled seconds of this frame.
    static inline float deltaTime = 0.0f;
    /// Real seconds of this frame.
    static inline float unscaledDeltaTime = 0.0f;
    /// Scaled seconds since start-up.
    static inline float time = 0.0f;
    /// Real seconds since start-up.
    static inline float unscaledTime = 0.0f;
    /// The same clocks accumulated in double precision; waits compare against these.
    static inline double timeAsDouble = 0.0;
    static inline double unscaledTimeAsDouble = 0.0;
    /// Scaled seconds since the current screen was loaded (StartLevel), in both
    /// precisions. Game rules that keep times of their own (a weapon's next shot) read
    /// this clock: it starts from zero with every match, so a match plays the same
    /// whether it was opened at once or after an hour in the menus.
    static inline float levelTime = 0.0f;
    static inline double levelTimeAsDouble = 0.0;
    /// Multiplier from real to game time; never negative.
    static inline float timeScale = 1.0f;
    /// The step of headless runs (and the physics step everywhere).
    static inline float fixedDeltaTime = 1.0f / 60.0f;
    /// Longest frame accepted, so a stall does not teleport the match.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    /// Number of the current frame: 1 during the first frame, 0 before it.
    static inline int frameCount = 0;
    /// Frame rate that windowed runs aim for.
    static inline int targetFrameRate = 60;

    /// The level clock restarts (a screen finished loading).
    static void StartLevel() {
        levelTime = 0.0f;
        levelTimeAsDouble = 0.0;
    }
    /// Back to the start-up state (tests, a new engine).
    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = levelTime = 0.0f;
        timeAsDouble = unscaledTimeAsDouble = levelTimeAsDouble = 0.0;
        timeScale = 1.0f;
        frameCount = 0;
    }
};

}  // namespace engine
