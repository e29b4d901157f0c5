// STUB — replaced by the tween module.
#pragma once
#include <cstddef>
namespace engine {
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    static TweenManager* Current() { return s_current; }
    void Update(float deltaTime, float unscaledDeltaTime);
    size_t activeCount() const { return 0; }
private:
    static inline TweenManager* s_current = nullptr;
};
}  // namespace engine
