// ComingSoonPage: the page a main tab shows while its panel is not in this build —
// the tab's name and "COMING SOON", so the tab never leads to an empty page.
#pragma once

#include <string_view>

#include "engine/core/Object.h"
#include "game/menus/GameState.h"

namespace engine {
class Text;
}

namespace game {

class ComingSoonPage : public GameState {
public:
    /// The feature's name (the tab's title).
    engine::Ref<engine::Text> TextTitle;
    /// The line under it.
    engine::Ref<engine::Text> TextNote;

    void SetFeature(std::string_view name);
};

}  // namespace game
