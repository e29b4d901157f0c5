#include "game/dialogs/DialogVip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/RewardItem.h"
#include "game/menus/Home.h"
#include "game/record/Currency.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"
#include "game/widgets/ProgressBar.h"

namespace game {

QV_COMPONENT(DialogVip, Popup) {
    f.Add("ButtonClose", &DialogVip::ButtonClose)
        .Add("PageList", &DialogVip::PageList)
        .Add("RewardItems", &DialogVip::RewardItems)
        .Add("TextBenefit", &DialogVip::TextBenefit)
        .Add("ProgressBar_", &DialogVip::ProgressBar_)
        .Add("ButtonClaim", &DialogVip::ButtonClaim)
        .Add("ClaimDisable", &DialogVip::ClaimDisable)
        .Add("TextVip", &DialogVip::TextVip)
        .Add("GoBenefit", &DialogVip::GoBenefit)
        .Add("Vip1", &DialogVip::Vip1);
}

namespace {
constexpr int COIN_SLOT = 0, GEM_SLOT = 1, CARD_SLOT = 2;
// The VIP slot of a card: the third of its levels.
constexpr size_t VIP_CARD_LEVEL = 2;

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void DialogVip::Start() {
    Popup::Start();
    engine::Ref<DialogVip> self(this);
    if (engine::Button* close = ButtonClose.get())
        close->onClick.AddListener([self] {
            if (DialogVip* d = self.get()) d->Hide();
        });
    if (engine::Button* claim = ButtonClaim.get())
        claim->onClick.AddListener([self] {
            if (DialogVip* d = self.get()) d->PressClaim();
        });
}

void DialogVip::Show() { Show(DataManager::Instance().Record().PlayerProfile.VipRank); }

void DialogVip::Show(int tier) {
    SetShown(GoBenefit.get(), false);
    SetShown(Vip1.get(), false);
    vipTier = tier;
    _focused = -1;
    Popup::Show();
}

void DialogVip::OnLoadComplete() {
    engine::PageView* list = PageList.get();
    if (!list) return;
    list->startPage = vipTier;  // a list that has not run yet starts there
    list->GoToPage(vipTier, false);
    SetFocus(PageIcon(list->currentPage()));
    UpdateScale();
}

engine::Image* DialogVip::PageIcon(int page) const {
    const engine::PageView* list = PageList.get();
    const engine::RectTransform* content = list ? list->content.get() : nullptr;
    if (!content || page < 0 || page >= content->childCount()) return nullptr;
    return content->GetChild(page)->gameObject()->GetComponentInChildren<engine::Image>(true);
}

void DialogVip::Update() {
    Popup::Update();
    engine::PageView* list = PageList.get();
    if (!list || _focused < 0) return;  // until the opening has turned the list to its page
    UpdateScale();
    if (!list->isSnapping() && list->currentPage() != _focused) SetFocus(PageIcon(list->currentPage()));
}

float DialogVip::IconScale(float offset, float pageSize) {
    if (pageSize <= 0.0f) return 1.0f;
    return std::clamp(std::fabs(offset) / (-2.0f * pageSize) + 1.0f, SIDE_SCALE, 1.0f);
}

void DialogVip::UpdateScale() {
    const engine::PageView* list = PageList.get();
    const engine::RectTransform* content = list ? list->content.get() : nullptr;
    if (!content) return;
    const float pageSize = static_cast<const engine::RectTransform*>(list->transform())->rect().width;
    for (int page = 0; page < content->childCount(); ++page) {
        const auto* child = dynamic_cast<const engine::RectTransform*>(content->GetChild(page));
        if (!child) continue;
        // The page's centre seen from the view's centre. The list lays pages as wide as the
        // view from its left edge, so that is the content's shift plus the page's place in it.
        const float offset = content->anchoredPosition.x + child->anchoredPosition.x;
        if (engine::Image* icon = PageIcon(page)) {
            const float s = IconScale(offset, pageSize);
            icon->rectTransform()->SetLocalScale({s, s, 1});
        }
    }
}

void DialogVip::SetFocus(engine::Image* vipIcon) {
    const engine::PageView* list = PageList.get();
    const engine::RectTransform* content = list ? list->content.get() : nullptr;
    int page = -1;
    for (int i = 0; content && i < content->childCount(); ++i) {
        engine::Image* icon = PageIcon(i);
        if (!icon) continue;
        if (icon == vipIcon) page = i;
        engine::Tweens::Kill(icon);
        engine::DOFade(icon, icon == vipIcon ? 1.0f : ICON_DIM_ALPHA, ICON_FADE_TIME).SetUpdate(true);
    }
    if (page < 0) return;
    _focused = page;
    vipTier = page;
    if (engine::Text* text = TextVip.get()) text->SetText("VIP " + std::to_string(vipTier + 1));
    if (vipTier == 0) {
        SetShown(GoBenefit.get(), false);
        SetShown(Vip1.get(), true);
        return;
    }
    SetShown(GoBenefit.get(), true);
    SetShown(Vip1.get(), false);
    const DataManager& data = DataManager::Instance();
    const Profile& profile = DataManager::Instance().Record().PlayerProfile;
    const size_t k = static_cast<size_t>(vipTier);
    for (size_t i = 0; i < TextBenefit.size() && i < 2; ++i)
        if (engine::Text* text = TextBenefit[i].get())
            text->SetText(TextData::At(i == 0 ? TextData::VIP_BENEFIT1 : TextData::VIP_BENEFIT2, vipTier));
    const auto slot = [&](int index) -> RewardItem* {
        return index < static_cast<int>(RewardItems.size()) ? RewardItems[static_cast<size_t>(index)].get() : nullptr;
    };
    if (RewardItem* coin = slot(COIN_SLOT)) {
        coin->gameObject()->SetActive(true);
        if (engine::Text* t = coin->Textvalue.get()) t->SetText("+" + std::to_string(data.VipRewardCoin[k]));
    }
    if (RewardItem* gem = slot(GEM_SLOT)) {
        gem->gameObject()->SetActive(true);
        if (engine::Text* t = gem->Textvalue.get()) t->SetText("+" + std::to_string(data.VipRewardGem[k]));
    }
    if (RewardItem* card = slot(CARD_SLOT)) {
        const int cardId = data.VipRewardCard[k];
        card->gameObject()->SetActive(cardId >= 0);
        const TemplateController* registry = GameController::TemplateController.get();
        if (const engine::Sprite* legend =
                registry && cardId >= 0 ? TemplateController::At(registry->SpritesCardLegend, cardId) : nullptr)
            if (engine::Image* icon = card->ImageIcon.get()) icon->sprite = legend;
        if (engine::Text* t = card->Textvalue.get()) t->SetText(std::string(TextData::At(TextData::CARD_NAME, cardId)));
    }
    if (ProgressBar* bar = ProgressBar_.get()) bar->SetProgress(profile.VipPoint, data.VipPointRequire[k]);
    const bool claimable = CanClaim(vipTier);
    SetShown(ButtonClaim ? ButtonClaim->gameObject() : nullptr, claimable);
    SetShown(ClaimDisable.get(), !claimable);
}

bool DialogVip::CanClaim(int tier) {
    const Profile& profile = DataManager::Instance().Record().PlayerProfile;
    if (tier <= 0 || static_cast<size_t>(tier) >= profile.VipRewardReceiver.size()) return false;
    return profile.VipRank >= tier && !profile.VipRewardReceiver[static_cast<size_t>(tier)];
}

void DialogVip::PressClaim() {
    const int k = vipTier;
    if (!CanClaim(k)) return;
    DataManager& data = DataManager::Instance();
    Profile& profile = data.Record().PlayerProfile;
    const size_t tier = static_cast<size_t>(k);
    profile.VipRewardReceiver[tier] = true;
    SetShown(ButtonClaim ? ButtonClaim->gameObject() : nullptr, false);
    SetShown(ClaimDisable.get(), true);
    AudioController::PlaySound(AUDIO::CLAIM);
    Currency::Add(profile.Gem, data.VipRewardGem[tier]);
    Currency::Add(profile.Coin, data.VipRewardCoin[tier]);
    if (game::DialogManager* dialogs = GameController::DialogManager.get(); dialogs && ButtonClaim) {
        const engine::Vector3 from = ButtonClaim->transform()->position();
        dialogs->StartGemEffect(from);
        dialogs->StartCoinEffect(from);
    }
    const int cardId = data.VipRewardCard[tier];
    if (cardId >= 0 && static_cast<size_t>(cardId) < profile.CardsInfo.size()) {
        std::vector<bool>& unlocked = profile.CardsInfo[static_cast<size_t>(cardId)].IsUnlock;
        if (VIP_CARD_LEVEL < unlocked.size()) unlocked[VIP_CARD_LEVEL] = true;
    }
    if (game::Home* home = engine::FindObjectOfType<game::Home>()) home->CheckVipWarning();  // the home dot
    Preference::Instance().SaveData();
}

engine::Button* DialogVip::BackButton() const { return ButtonClose.get(); }

}  // namespace game
