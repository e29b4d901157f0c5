#include "game/menus/ComingSoonPage.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/ui/Text.h"
#include "game/app/TextData.h"

namespace game {

QV_COMPONENT(ComingSoonPage, GameState) {
    f.Add("TextTitle", &ComingSoonPage::TextTitle).Add("TextNote", &ComingSoonPage::TextNote);
}

void ComingSoonPage::SetFeature(std::string_view name) {
    if (TextTitle) TextTitle->SetText(name);
    if (TextNote) TextNote->SetText(TextData::COMING_SOON);
}

}  // namespace game
