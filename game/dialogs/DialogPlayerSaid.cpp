#include "game/dialogs/DialogPlayerSaid.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/combat/player/Player.h"
#include "game/dialogs/TextTalk.h"
#include "game/match/MatchQueries.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(DialogPlayerSaid, SlideDialog) {
    f.Add("ImageCharacter", &DialogPlayerSaid::ImageCharacter)
        .Add("ImageNPC", &DialogPlayerSaid::ImageNPC)
        .Add("TextTalk", &DialogPlayerSaid::TextTalk);
}

namespace {

// The pilot of the ship flown now: the rig's while a match runs, else the selection's.
int PilotShip() {
    if (const game::Player* player = MatchQueries::Player()) return player->CurrentShip;
    return DataManager::Instance().CurrentShip;
}

}  // namespace

void DialogPlayerSaid::Awake() {
    SlideDialog::Awake();
    _blurColor2 = backdropColor();
}

void DialogPlayerSaid::Show(std::string_view text, bool isNPC, bool isEnd, bool isBlur) {
    if (game::TextTalk* talk = TextTalk.get()) talk->SetText({});
    _text.assign(text.data(), text.size());
    _isEnd = isEnd;
    if (engine::Image* pilot = ImageCharacter.get()) {
        if (const TemplateController* registry = GameController::TemplateController.get())
            if (const engine::Sprite* portrait = TemplateController::At(registry->SpriteCharacters, PilotShip()))
                pilot->sprite = portrait;
        pilot->gameObject()->SetActive(!isNPC);
    }
    if (engine::Image* guide = ImageNPC.get()) guide->gameObject()->SetActive(isNPC);
    if (engine::Image* backdrop = BackgroundBlur.get()) backdrop->gameObject()->SetActive(isBlur);
    SlideDialog::Show();
}

void DialogPlayerSaid::ShowEffect() {
    SlideDialog::ShowEffect();
    engine::Image* backdrop = BackgroundBlur.get();
    if (!_isEnd || !backdrop) return;
    // The last line of a lesson dims the field nearly to black: the same fade, to
    // another alpha, and the same completion.
    engine::Tweens::Kill(backdrop);
    engine::Ref<DialogPlayerSaid> self(this);
    engine::DOFade(backdrop, END_ALPHA, timeOpen).SetUpdate(true).OnComplete([self] {
        if (DialogPlayerSaid* d = self.get(); d && d->gameObject()->activeSelf()) d->OnShowComplete();
    });
}

void DialogPlayerSaid::OnShowComplete() {
    if (game::TextTalk* talk = TextTalk.get()) talk->SetText(_text);
}

}  // namespace game
