// The size of the drawable screen in pixels. Headless runs use the 720 × 1280
// reference canvas; the window backend updates it when the window is resized.
#pragma once

namespace engine {

struct Screen {
    static inline int width = 720;
    static inline int height = 1280;
    static inline float dpi = 160.0f;
    /// Never time out the display while the game runs (phones); a no-op on desktop.
    static inline bool neverSleep = false;
};

}  // namespace engine
