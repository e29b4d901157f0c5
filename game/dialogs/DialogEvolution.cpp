#include "game/dialogs/DialogEvolution.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogNewDevice.h"
#include "game/menus/PartUpgrade.h"
#include "game/menus/UpgradeItem.h"
#include "game/menus/UpgradePanel.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(DialogEvolution, Popup) {
    f.Add("PartOld", &DialogEvolution::PartOld)
        .Add("PartNew", &DialogEvolution::PartNew)
        .Add("PartTinyOld", &DialogEvolution::PartTinyOld)
        .Add("PartTinyNew", &DialogEvolution::PartTinyNew)
        .Add("ImagePowerCoreOld", &DialogEvolution::ImagePowerCoreOld)
        .Add("ImagePowerCoreNew", &DialogEvolution::ImagePowerCoreNew)
        .Add("TextOldPower", &DialogEvolution::TextOldPower)
        .Add("TextNewPower", &DialogEvolution::TextNewPower)
        .Add("TextRank", &DialogEvolution::TextRank)
        .Add("TextMorelevel", &DialogEvolution::TextMorelevel)
        .Add("TextSkill", &DialogEvolution::TextSkill)
        .Add("ImageSkill", &DialogEvolution::ImageSkill)
        .Add("ImageSkill2", &DialogEvolution::ImageSkill2)
        .Add("ImageMoreStars", &DialogEvolution::ImageMoreStars)
        .Add("ProgressBarPieces", &DialogEvolution::ProgressBarPieces)
        .Add("TextPieces", &DialogEvolution::TextPieces)
        .Add("ImageIconPiece", &DialogEvolution::ImageIconPiece)
        .Add("ButtonUpgrade", &DialogEvolution::ButtonUpgrade)
        .Add("ButtonBack", &DialogEvolution::ButtonBack)
        .Add("TextNeedMorePieces", &DialogEvolution::TextNeedMorePieces);
}

namespace {

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

void Say(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

void DialogEvolution::Start() {
    Popup::Start();
    engine::Ref<DialogEvolution> self(this);
    if (engine::Button* b = ButtonBack.get())
        b->onClick.AddListener([self] {
            if (DialogEvolution* d = self.get()) d->Hide();
        });
    if (engine::Button* b = ButtonUpgrade.get())
        b->onClick.AddListener([self] {
            if (DialogEvolution* d = self.get()) d->PressUpgrade();
        });
}

void DialogEvolution::Show(const Part& part, game::UpgradeItem* upgradeItem) {
    Popup::Show();
    PartKind = PartUpgrade::KindOf(part);
    PartId = part.Id;
    Card = upgradeItem;
    const int next = part.Rank + 1;
    const TemplateController* registry = GameController::TemplateController.get();

    const engine::Sprite* skill = registry ? registry->GetSkillSprite(part, next) : nullptr;
    for (const engine::Ref<engine::Image>* image : {&ImageSkill, &ImageSkill2})
        if (engine::Image* i = image->get()) i->sprite = skill;
    Say(TextSkill, TextData::GetSkillDescription(part, next));

    const bool main = PartKind == PartType::MAIN, sub = PartKind == PartType::SUB,
               core = PartKind == PartType::COREPOWER;
    for (engine::SkeletonGraphic* view : {PartOld.get(), PartNew.get()}) {
        SetShown(view, main);
        if (!main || !view) continue;
        if (registry) SetSkeletonDataAsset(view, TemplateController::At(registry->ShipsConstructAsset, part.Id));
        SetSkeletionSkin(view, part.GetNameSkin(view == PartOld.get() ? part.Rank : next));
        SetAnim(view, "idle", true);
    }
    for (engine::SkeletonGraphic* view : {PartTinyOld.get(), PartTinyNew.get()}) {
        SetShown(view, sub);
        if (sub && view) SetSkeletionSkin(view, part.GetNameSkin(view == PartTinyOld.get() ? part.Rank : next));
    }
    for (engine::Image* image : {ImagePowerCoreOld.get(), ImagePowerCoreNew.get()}) {
        SetShown(image, core);
        if (core && image && registry)
            image->sprite = registry->GetPowerCoreSprite(image == ImagePowerCoreOld.get() ? part.Rank : next, part.Id);
    }
    if (engine::Image* piece = ImageIconPiece.get()) {
        if (registry) {
            const auto& icons = main ? registry->SpriteShipItem : registry->SpriteTinyShipItem;
            if (const engine::Sprite* s =
                    core ? registry->GetPowerCoreSprite(0, part.Id) : TemplateController::At(icons, part.Id))
                piece->sprite = s;
        }
    }

    const int power = PartUpgrade::AttackValue(part);
    Say(TextOldPower, std::to_string(power));
    Say(TextNewPower, std::to_string(2 * power));
    if (engine::Image* bar = ProgressBarPieces.get())
        bar->SetFillAmount(static_cast<float>(part.Piece) / PartUpgrade::EVOLVE_PIECES);
    Say(TextPieces, std::to_string(part.Piece) + "/" + std::to_string(PartUpgrade::EVOLVE_PIECES));
    Say(TextRank, part.Rank == 0 ? "S" : "SS");
    Say(TextMorelevel, part.Rank == 0 ? "+20" : "+10");
    for (size_t i = 0; i < ImageMoreStars.size(); ++i)
        if (engine::GameObject* star = ImageMoreStars[i].get()) star->SetActive(part.Rank == 0 ? i < 2 : i == 2);

    const bool ready = part.Piece >= PartUpgrade::EVOLVE_PIECES;
    if (engine::Button* button = ButtonUpgrade.get()) {
        if (engine::Image* image = button->GetComponent<engine::Image>())
            image->material = ready ? engine::SpriteMaterial::Default : engine::SpriteMaterial::Greyscale;
    }
    if (engine::GameObject* note = TextNeedMorePieces.get()) note->SetActive(!ready);
}

bool DialogEvolution::PressUpgrade() {
    Part* part = PartUpgrade::Find(DataManager::Instance().Record().PlayerProfile, PartKind, PartId);
    if (!part || !PartUpgrade::Evolve(*part)) return false;
    Hide();
    game::UpgradeItem* card = Card.get();
    if (card) card->RefeshInfo();
    if (game::UpgradePanel* panel = card ? card->GetComponentInParent<game::UpgradePanel>() : nullptr)
        panel->OnPartChanged();
    if (game::DialogManager* dialogs = GameController::DialogManager.get())
        if (game::DialogNewDevice* dialog = dialogs->DialogNewDevice())
            dialog->Show(*part, card ? card->GetIconTransform() : nullptr);
    return true;
}

engine::Button* DialogEvolution::BackButton() const { return ButtonBack.get(); }

}  // namespace game
