#include "game/menus/UpgradeItem.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogEvolution.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogNewDevice.h"
#include "game/dialogs/DialogReplacePlane.h"
#include "game/dialogs/Toast.h"
#include "game/effects/MenuMotion.h"
#include "game/menus/MainController.h"
#include "game/menus/PartItem.h"
#include "game/menus/PartUpgrade.h"
#include "game/menus/SelectPart.h"
#include "game/menus/SkillDetail.h"
#include "game/menus/UpgradePanel.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/services/AnalyticsController.h"

namespace game {

QV_COMPONENT(UpgradeItem, BaseController) {
    f.Add("SelectPart_", &UpgradeItem::SelectPart_)
        .Add("PartType", &UpgradeItem::PartType)
        .Add("AnimatedIcon", &UpgradeItem::AnimatedIcon)
        .Add("ImagePowerCore1", &UpgradeItem::ImagePowerCore1)
        .Add("ImageAvatar", &UpgradeItem::ImageAvatar)
        .Add("TextName", &UpgradeItem::TextName)
        .Add("TextDescription", &UpgradeItem::TextDescription)
        .Add("TextPower", &UpgradeItem::TextPower)
        .Add("ImageStars", &UpgradeItem::ImageStars)
        .Add("ImageLevel", &UpgradeItem::ImageLevel)
        .Add("TextCurrentLevel", &UpgradeItem::TextCurrentLevel)
        .Add("TextMaxRank", &UpgradeItem::TextMaxRank)
        .Add("TextRank", &UpgradeItem::TextRank)
        .Add("TextUpgrade", &UpgradeItem::TextUpgrade)
        .Add("ButtonUpgradeCoin", &UpgradeItem::ButtonUpgradeCoin)
        .Add("ButtonUpgradeGem", &UpgradeItem::ButtonUpgradeGem)
        .Add("TextPriceCoin", &UpgradeItem::TextPriceCoin)
        .Add("TextPriceGem", &UpgradeItem::TextPriceGem)
        .Add("ProgressBarPiece", &UpgradeItem::ProgressBarPiece)
        .Add("TextPiece", &UpgradeItem::TextPiece)
        .Add("PieceGroup", &UpgradeItem::PieceGroup)
        .Add("ImageUp", &UpgradeItem::ImageUp)
        .Add("ButtonUpgradeStar", &UpgradeItem::ButtonUpgradeStar)
        .Add("ButtonSwicth", &UpgradeItem::ButtonSwicth)
        .Add("ButtonSwicthFree", &UpgradeItem::ButtonSwicthFree)
        .Add("TextSwicth", &UpgradeItem::TextSwicth)
        .Add("TextPriceSwitch", &UpgradeItem::TextPriceSwitch)
        .Add("ButtonDefault", &UpgradeItem::ButtonDefault)
        .Add("ImageDefault", &UpgradeItem::ImageDefault)
        .Add("TextSelected", &UpgradeItem::TextSelected)
        .Add("Skills", &UpgradeItem::Skills);
}

namespace {

const engine::Color STAR_OFF{0.0f, 0.0f, 0.0f, 0.6f};
const engine::Color PIP_OFF{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color LOCKED_AVATAR{1.0f, 1.0f, 1.0f, 0.75f};
const engine::Color LOCKED_CORE{0.5f, 0.5f, 0.5f, 0.5f};
// Stars 4 and 5 show from rank S, star 6 at rank SS.
constexpr size_t FIRST_S_STAR = 3, SS_STAR = 5;
constexpr size_t LEVEL_PIPS = 10;
constexpr float PULSE_SCALE = 1.2f, PULSE_TIME = 0.2f, ARROW_SCALE = 1.2f, ARROW_TIME = 0.3f, ARROW_IDLE_ALPHA = 0.25f;
// The menu picture plays its construction, then idles.
constexpr float CONSTRUCT_TIME = 2.1f;

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}
template <class C>
void Show(const engine::Ref<C>& c, bool shown) {
    if (C* component = c.get()) component->gameObject()->SetActive(shown);
}
void Say(const engine::Ref<engine::Text>& text, std::string_view value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

const char* RankLetter(int rank) { return rank <= 0 ? "" : rank == 1 ? "S" : "SS"; }

}  // namespace

Part* UpgradeItem::ItemInfo() const {
    return PartUpgrade::Find(DataManager::Instance().Record().PlayerProfile, PartType, ItemId);
}

void UpgradeItem::Start() {
    BaseController::Start();
    engine::Ref<UpgradeItem> self(this);
    const auto wire = [self](const engine::Ref<engine::Button>& button, auto action) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, action] {
                if (UpgradeItem* card = self.get()) action(*card);
            });
    };
    wire(ButtonUpgradeCoin, [](UpgradeItem& c) { c.Upgrade(true); });
    wire(ButtonUpgradeGem, [](UpgradeItem& c) { c.Upgrade(false); });
    wire(ButtonSwicth, [](UpgradeItem& c) { c.PressSwitch(); });
    wire(ButtonSwicthFree, [](UpgradeItem& c) { c.Change(); });
    wire(ButtonDefault, [](UpgradeItem& c) { c.PressDefault(); });
    wire(ButtonUpgradeStar, [](UpgradeItem& c) { c.PressEvolve(); });
}

void UpgradeItem::Update() {
    int held = -1;
    for (size_t i = 0; i < Skills.size(); ++i)
        if (const engine::Button* b = Skills[i].get(); b && b->isPressed()) held = static_cast<int>(i);
    if (held == _heldSkill) return;
    if (held >= 0) {
        OnSkillDown(held);
    } else {
        OnSkillUp();
    }
}

void UpgradeItem::SetInfo(const Part& info, int idDefault_, int idCurrent_) {
    ItemId = info.Id;
    PartType = PartUpgrade::KindOf(info);
    idDefault = idDefault_;
    idCurrent = idCurrent_;
    SetLevel(info.Level);
    SetStar(info.Level / 10);
    SetDefault(idDefault_, idCurrent_);
    const Part* part = ItemInfo();
    if (!part) return;

    Show(TextMaxRank, part->Rank == 2);
    Say(TextRank, RankLetter(part->Rank));
    for (size_t i = 0; i < ImageStars.size(); ++i) {
        const bool shown = i < FIRST_S_STAR || (i < SS_STAR ? part->Rank >= 1 : part->Rank >= 2);
        Show(ImageStars[i], shown);
    }

    // The pieces towards the next rank, with the arrow pulsing once there are enough.
    Show(PieceGroup, part->Rank < 2);
    Show(ButtonUpgradeStar, part->Rank < 2);
    if (engine::Image* bar = ProgressBarPiece.get())
        bar->SetFillAmount(static_cast<float>(part->Piece) / PartUpgrade::EVOLVE_PIECES);
    Say(TextPiece, std::to_string(part->Piece) + "/" + std::to_string(PartUpgrade::EVOLVE_PIECES));
    if (engine::Transform* arrow = ImageUp.get()) {
        const bool ready = part->Piece >= PartUpgrade::EVOLVE_PIECES;
        engine::DOKill(arrow);
        arrow->SetLocalScale({1, 1, 1});
        if (ready && !MenuMotion::PulseInstead(*arrow, ARROW_TIME, true))
            engine::DOScale(arrow, ARROW_SCALE, ARROW_TIME).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
        // Faint until there are pieces enough, so that only a ready evolution draws the eye.
        if (engine::Image* picture = arrow->GetComponent<engine::Image>())
            picture->SetAlpha(ready ? 1.0f : ARROW_IDLE_ALPHA);
    }
    Say(TextUpgrade, part->Level >= part->MaxLevel() ? TextData::MAX_LEVEL
                     : part->IsUnlock                ? TextData::UPGRADE_PART
                                                     : TextData::UNLOCK_PART);

    const TemplateController* registry = GameController::TemplateController.get();
    const size_t id = static_cast<size_t>(std::max(0, part->Id));
    switch (PartType) {
        case PartType::MAIN:
            Say(TextName, id < TextData::SHIP_NAME.size() ? TextData::SHIP_NAME[id] : "");
            Say(TextDescription, id < TextData::SHIP_DES.size() ? TextData::SHIP_DES[id] : "");
            if (engine::SkeletonGraphic* view = AnimatedIcon.get()) {
                if (registry)
                    SetSkeletonDataAsset(view, TemplateController::At(registry->ShipsConstructAsset, part->Id));
                SetSkeletionSkin(view, part->NameSkin());
                engine::Tweens::Kill(view);
                SetAnim(view, "construct", false);
                engine::Ref<engine::SkeletonGraphic> ref(view);
                engine::Sequence::Create()
                    .AppendInterval(CONSTRUCT_TIME)
                    .AppendCallback([ref] {
                        if (engine::SkeletonGraphic* v = ref.get()) SetAnim(v, "idle", true);
                    })
                    .SetTarget(view)
                    .SetUpdate(true);
            }
            if (engine::Image* avatar = ImageAvatar.get()) {
                if (registry) avatar->sprite = TemplateController::At(registry->SpriteCharacters, part->Id);
                avatar->material = part->IsUnlock ? engine::SpriteMaterial::Default : engine::SpriteMaterial::Greyscale;
                avatar->SetColor(part->IsUnlock ? engine::Color::white : LOCKED_AVATAR);
            }
            break;
        case PartType::SUB:
            Say(TextName, id < TextData::TINY_NAME.size() ? TextData::TINY_NAME[id] : "");
            Say(TextDescription, id < TextData::TINE_DES.size() ? TextData::TINE_DES[id] : "");
            if (engine::SkeletonGraphic* view = AnimatedIcon.get()) SetSkeletionSkin(view, part->NameSkin());
            break;
        case PartType::COREPOWER:
            Say(TextName, id < TextData::POWERCORE_NAME.size() ? TextData::POWERCORE_NAME[id] : "");
            Say(TextDescription, id < TextData::POWERCORE_DES.size() ? TextData::POWERCORE_DES[id] : "");
            if (engine::Image* image = ImagePowerCore1.get()) {
                if (registry) image->sprite = registry->GetPowerCoreSprite(part->Rank, part->Id);
                image->SetColor(part->IsUnlock ? engine::Color::white : LOCKED_CORE);
            }
            break;
        case PartType::NONE:
            break;
    }
    if (engine::SkeletonGraphic* view = AnimatedIcon.get()) view->greyscale = !part->IsUnlock;
    Say(TextPriceSwitch, FormatUtil::FormatMoneyDetail(PartUpgrade::PriceSwitch(part->Id)));
}

void UpgradeItem::SetLevel(int level) {
    Part* part = ItemInfo();
    if (!part) return;
    part->Level = level;
    const int max = part->MaxLevel();
    if (level >= max) Say(TextUpgrade, TextData::MAX_LEVEL);
    // Pips of the current ten: level 0 none, 1–10 one to ten, 11 one again.
    const int k = level <= 0 ? 0 : (level - 1) % 10 + 1;
    for (size_t i = 0; i < ImageLevel.size() && i < LEVEL_PIPS; ++i)
        if (engine::Image* pip = ImageLevel[i].get()) pip->SetColor(static_cast<int>(i) < k ? PIP_ON : PIP_OFF);
    Say(TextCurrentLevel, std::to_string(level) + "/" + std::to_string(max));
    Show(ButtonUpgradeCoin, level < max);
    Show(ButtonUpgradeGem, level < max);

    priceUpgradeCoin = PartUpgrade::CoinPrice(*part);
    priceUpgradeGem = PartUpgrade::GemPrice(*part);
    Say(TextPriceCoin, FormatUtil::FormatMoneyDetail(priceUpgradeCoin));
    Say(TextPriceGem, FormatUtil::FormatMoneyDetail(priceUpgradeGem));
    Say(TextPower, std::to_string(PartUpgrade::AttackValue(*part)));

    const TemplateController* registry = GameController::TemplateController.get();
    for (size_t s = 0; s < Skills.size(); ++s) {
        engine::Button* button = Skills[s].get();
        engine::Image* icon = button ? button->GetComponent<engine::Image>() : nullptr;
        if (!icon) continue;
        if (registry) {
            if (const engine::Sprite* sprite = registry->GetSkillSprite(*part, static_cast<int>(s)))
                icon->sprite = sprite;
        }
        icon->material = PartUpgrade::SkillOpen(*part, static_cast<int>(s)) ? engine::SpriteMaterial::Default
                                                                            : engine::SpriteMaterial::Greyscale;
    }
}

void UpgradeItem::SetStar(int star) {
    const size_t lit = static_cast<size_t>(std::clamp(star, 0, 6));
    for (size_t i = 0; i < ImageStars.size(); ++i)
        if (engine::Image* image = ImageStars[i].get()) image->SetColor(i < lit ? engine::Color::white : STAR_OFF);
}

void UpgradeItem::SetDefault(int idDefault_, int idCurrent_) {
    const Part* part = ItemInfo();
    const bool unlocked = part && part->IsUnlock;
    const bool free =
        PartUpgrade::IsSwitchFree(DataManager::Instance().Record().PlayerProfile.VipRank, idDefault_, ItemId);
    Show(ButtonDefault, idDefault_ != ItemId && unlocked);
    Show(ImageDefault, idDefault_ == ItemId);
    const bool offerSwitch = idCurrent_ != ItemId && unlocked;
    Show(TextSwicth, offerSwitch);
    Show(ButtonSwicth, offerSwitch && !free);
    Show(ButtonSwicthFree, offerSwitch && free);
    Show(TextSelected, idCurrent_ == ItemId);
    idDefault = idDefault_;
}

void UpgradeItem::Upgrade(bool byGold) {
    Part* part = ItemInfo();
    if (!part) return;
    const bool lesson = PartType == PartType::MAIN && DataManager::Instance().Record().TutorialInfo.FirstUpgrade;
    const int oldPower = PartUpgrade::AttackValue(*part);
    switch (PartUpgrade::Upgrade(*part, byGold)) {
        case PartUpgrade::Outcome::REFUSED:
            return;
        case PartUpgrade::Outcome::LEVELLED:
            AudioController::PlaySound(AUDIO::UPGRADE);
            SetLevel(part->Level);
            SetStar(part->Level / 10);
            SetInfo(*part, idDefault, idCurrent);
            Celebrate(true, oldPower);
            if (lesson) StartCoroutine(_LessonDone());
            break;
        case PartUpgrade::Outcome::UNLOCKED:
            AudioController::PlaySound(AUDIO::UNLOCK);
            RefeshInfo();
            Celebrate(false, oldPower);
            if (game::DialogManager* dialogs = GameController::DialogManager.get())
                if (game::DialogNewDevice* dialog = dialogs->DialogNewDevice()) dialog->Show(*part, GetIconTransform());
            break;
    }
    if (game::UpgradePanel* panel = GetComponentInParent<game::UpgradePanel>()) panel->OnPartChanged();
}

void UpgradeItem::Celebrate(bool levelled, int oldPower) {
    if (engine::Text* text = TextCurrentLevel.get()) {
        engine::Transform* t = text->transform();
        engine::DOKill(t);
        t->SetLocalScale({1, 1, 1});
        engine::DOScale(t, PULSE_SCALE, PULSE_TIME).SetLoops(2, engine::LoopType::Yoyo).SetUpdate(true);
    }
    if (engine::Text* power = TextPower.get()) {
        const Part* part = ItemInfo();
        const int now = part ? PartUpgrade::AttackValue(*part) : oldPower;
        engine::Tweens::Kill(power);
        TweenNumber(oldPower, now, power, ROLL_TIME, "", 0.0f).SetTarget(power);
    }
    if (!levelled) return;
    if (TemplateController* registry = GameController::TemplateController.get()) {
        engine::Transform* icon = GetIconTransform();
        registry->StartPowupEffect(icon ? dynamic_cast<engine::RectTransform*>(icon) : nullptr);
    }
}

engine::Routine UpgradeItem::_LessonDone() {
    co_await engine::WaitForSecondsRealtime(LESSON_HOME_DELAY);
    if (game::UpgradePanel* panel = GetComponentInParent<game::UpgradePanel>()) panel->LessonDone();
}

void UpgradeItem::Change() {
    const Part* part = ItemInfo();
    if (!part) return;
    AudioController::PlaySound(AUDIO::CHANGE_SHIP);
    PartUpgrade::UseForNextMatch(*part);
    idCurrent = part->Id;
    RefeshInfo();
    if (game::UpgradePanel* panel = GetComponentInParent<game::UpgradePanel>()) panel->OnPartChanged();
    // The part chosen, the player goes back home to fly it.
    if (game::MainController* main = GameState::MainController()) main->FocusTab(MainController::TAB_HOME);
}

void UpgradeItem::PressSwitch() {
    const Part* part = ItemInfo();
    if (!part || !GameController::Purchase(true, PartUpgrade::PriceSwitch(part->Id))) return;
    Change();
}

void UpgradeItem::PressDefault() {
    const Part* part = ItemInfo();
    game::DialogManager* dialogs = GameController::DialogManager.get();
    game::DialogReplacePlane* dialog = dialogs ? dialogs->DialogReplacePlane() : nullptr;
    if (!part || !dialog) return;
    engine::Ref<UpgradeItem> self(this);
    dialog->Show(
        *part,
        [self] {
            UpgradeItem* card = self.get();
            const Part* shown = card ? card->ItemInfo() : nullptr;
            if (!shown || !PartUpgrade::MakeDefault(*shown)) return;
            AudioController::PlaySound(AUDIO::CHANGE_SHIP);
            card->SetInfo(*shown, shown->Id, shown->Id);
            card->RefeshInfo();
            if (game::UpgradePanel* panel = card->GetComponentInParent<game::UpgradePanel>()) panel->OnPartChanged();
        },
        PartUpgrade::PriceDefault(part->Id));
}

void UpgradeItem::PressEvolve() {
    Part* part = ItemInfo();
    if (!part) return;
    game::DialogManager* dialogs = GameController::DialogManager.get();
    if (!part->IsUnlock) {
        if (game::Toast* toast = dialogs ? dialogs->Toast() : nullptr) toast->Show(TextData::UNLOCK_REQUIRE);
        return;
    }
    AnalyticsController::LogEvent("click_evotution");
    if (game::DialogEvolution* dialog = dialogs ? dialogs->DialogEvolution() : nullptr) dialog->Show(*part, this);
}

void UpgradeItem::RefeshInfo() {
    if (const Part* part = ItemInfo()) SetInfo(*part, idDefault, idCurrent);
    if (game::UpgradePanel* panel = GetComponentInParent<game::UpgradePanel>()) panel->RefeshInfo(false);
}

engine::Transform* UpgradeItem::GetIconTransform() const {
    if (PartType == PartType::COREPOWER) {
        if (engine::Image* image = ImagePowerCore1.get()) return image->transform();
    }
    if (engine::SkeletonGraphic* view = AnimatedIcon.get()) return view->transform();
    return nullptr;
}

void UpgradeItem::OnSkillDown(int skill) {
    _heldSkill = skill;
    const Part* part = ItemInfo();
    if (game::SkillDetail* detail = SkillDetail_.get(); detail && part) detail->Show(*part, this, skill);
}

void UpgradeItem::OnSkillUp() {
    _heldSkill = -1;
    if (game::SkillDetail* detail = SkillDetail_.get()) detail->Hide();
}

}  // namespace game
