#include "game/menus/CardsPanel.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/app/TextData.h"
#include "game/menus/CardItem.h"
#include "game/menus/MainController.h"
#include "game/record/DataGame.h"
#include "game/rules/AchieveRules.h"
#include "game/rules/DataManager.h"
#include "game/services/AnalyticsController.h"

namespace game {

QV_COMPONENT(CardItem, BaseController) {
    f.Add("ImageIcon", &CardItem::ImageIcon)
        .Add("TextPercent", &CardItem::TextPercent)
        .Add("Level", &CardItem::Level)
        .Add("ImageLock", &CardItem::ImageLock)
        .Add("ImageFocus", &CardItem::ImageFocus)
        .Add("Button_", &CardItem::Button_);
}

QV_COMPONENT(CardsPanel, GameState) {
    f.Add("ButtonCards", &CardsPanel::ButtonCards)
        .Add("CardSmallSize", &CardsPanel::CardSmallSize)
        .Add("CardItems", &CardsPanel::CardItems)
        .Add("TotalValue", &CardsPanel::TotalValue)
        .Add("TextName", &CardsPanel::TextName)
        .Add("TextDes", &CardsPanel::TextDes)
        .Add("ValueCard", &CardsPanel::ValueCard)
        .Add("ImageCard", &CardsPanel::ImageCard)
        .Add("ButtonCoin", &CardsPanel::ButtonCoin)
        .Add("ButtonGem", &CardsPanel::ButtonGem)
        .Add("TextPriceCoin", &CardsPanel::TextPriceCoin)
        .Add("TextPriceGem", &CardsPanel::TextPriceGem)
        .Add("GoPurchased", &CardsPanel::GoPurchased)
        .Add("TextRequireStar", &CardsPanel::TextRequireStar)
        .Add("TextRequireVip", &CardsPanel::TextRequireVip)
        .Add("ImageRequireVip", &CardsPanel::ImageRequireVip);
}

namespace {

const engine::Color UNFOCUSED{0.6f, 0.6f, 0.6f, 1.0f};
constexpr float PULSE_SCALE = 1.2f, PULSE_TIME = 0.2f;

const CardInfo* CardAt(int cardId) {
    const std::vector<CardInfo>& cards = DataManager::Instance().CardsData.Params;
    return cardId >= 0 && static_cast<size_t>(cardId) < cards.size() ? &cards[static_cast<size_t>(cardId)] : nullptr;
}

template <class T>
T LevelValue(const std::vector<T>& values, int level) {
    return level >= 0 && static_cast<size_t>(level) < values.size() ? values[static_cast<size_t>(level)] : T{};
}

bool Owned(int cardId, int level) {
    const std::vector<Card>& cards = DataManager::Instance().Record().PlayerProfile.CardsInfo;
    if (cardId < 0 || static_cast<size_t>(cardId) >= cards.size()) return false;
    return LevelValue(cards[static_cast<size_t>(cardId)].IsUnlock, level);
}

const engine::Sprite* LevelSprite(int cardId, int level) {
    const TemplateController* registry = GameController::TemplateController.get();
    if (!registry) return nullptr;
    const auto& set = level == 0   ? registry->SpritesCardCommon
                      : level == 1 ? registry->SpritesCardRare
                                   : registry->SpritesCardLegend;
    return TemplateController::At(set, cardId);
}

void Shown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

// -- Rules ------------------------------------------------------------------------------

const char* CardsPanel::Unit(int cardId) { return cardId == static_cast<int>(CardType::SUPER_TIME) ? "s" : "%"; }

std::string CardsPanel::ValueText(float value, int cardId) { return FormatUtil::FormatDecimal(value) + Unit(cardId); }

int CardsPanel::GemPrice(int coins) { return DataManager::ConvertGoldToGem(coins); }

CardsPanel::Offer CardsPanel::OfferOf(int cardId, int level) {
    const CardInfo* card = CardAt(cardId);
    if (!card || level < 0 || level > 2) return Offer::VIP_REQUIRED;
    if (Owned(cardId, level)) return Offer::OWNED;
    DataManager& data = DataManager::Instance();
    // RequireVip is the tier as shown (stored + 1).
    if (data.Record().PlayerProfile.VipRank < LevelValue(card->RequireVip, level) - 1) return Offer::VIP_REQUIRED;
    if (data.CountStars() < LevelValue(card->RequireStars, level)) return Offer::STARS_REQUIRED;
    return Offer::OPEN;
}

bool CardsPanel::Buy(int cardId, int level, bool byGold) {
    const Offer offer = OfferOf(cardId, level);
    if (offer == Offer::OWNED || offer == Offer::VIP_REQUIRED) return false;
    if (offer == Offer::STARS_REQUIRED && byGold) return false;
    const CardInfo* card = CardAt(cardId);
    DataManager& data = DataManager::Instance();
    std::vector<Card>& cards = data.Record().PlayerProfile.CardsInfo;
    if (static_cast<size_t>(cardId) >= cards.size()) return false;  // a record without that kind: nothing to keep it in
    const int coins = LevelValue(card->PriceGold, level);
    if (!GameController::Purchase(byGold, byGold ? coins : GemPrice(coins))) return false;
    std::vector<bool>& flags = cards[static_cast<size_t>(cardId)].IsUnlock;
    if (flags.size() <= static_cast<size_t>(level)) flags.resize(static_cast<size_t>(level) + 1, false);
    flags[static_cast<size_t>(level)] = true;
    if (AchieveInfo* achieve = data.GetAchieveInfo(AchieveType::UNLOCK_CARD)) AchieveRules::AddValue(*achieve, 1);
    AnalyticsController::LogEvent("unlock_card", "id", static_cast<float>(card->CardId));
    return true;
}

// -- The panel ------------------------------------------------------------------------------

void CardItem::SetInfo(const CardInfo& cardInfo, bool isUnlock) {
    if (engine::GameObject* lock = ImageLock.get()) lock->SetActive(!isUnlock);
    if (engine::Text* text = TextPercent.get())
        text->SetText(CardsPanel::ValueText(LevelValue(cardInfo.CardValues, Level), cardInfo.CardId));
    if (engine::Image* icon = ImageIcon.get()) {
        if (const engine::Sprite* sprite = LevelSprite(cardInfo.CardId, Level)) icon->sprite = sprite;
        icon->material = isUnlock ? engine::SpriteMaterial::Default : engine::SpriteMaterial::Greyscale;
    }
}

void CardItem::SetFocus(bool focus) {
    if (engine::GameObject* frame = ImageFocus.get()) frame->SetActive(focus);
}

void CardsPanel::Start() {
    GameState::Start();
    if (_started) return;
    _started = true;
    engine::Ref<CardsPanel> self(this);
    for (size_t i = 0; i < ButtonCards.size(); ++i)
        if (engine::Button* b = ButtonCards[i].get())
            b->onClick.AddListener([self, i] {
                if (CardsPanel* p = self.get()) p->SetFocusCard(static_cast<int>(i));
            });
    for (const engine::Ref<game::CardItem>& entry : CardItems) {
        game::CardItem* tile = entry.get();
        engine::Button* b =
            tile ? (tile->Button_ ? tile->Button_.get() : tile->GetComponent<engine::Button>()) : nullptr;
        if (!b) continue;
        const int level = tile->Level;
        b->onClick.AddListener([self, level] {
            if (CardsPanel* p = self.get()) p->SetInfo(level);
        });
    }
    if (engine::Button* b = ButtonCoin.get())
        b->onClick.AddListener([self] {
            if (CardsPanel* p = self.get()) p->UnlockCurent(true);
        });
    if (engine::Button* b = ButtonGem.get())
        b->onClick.AddListener([self] {
            if (CardsPanel* p = self.get()) p->UnlockCurent(false);
        });
    SetFocusCard(0);
}

void CardsPanel::Open() {
    GameState::Open();
    if (_started) {
        SetInfoCard(currentCard);
        SetInfo(currentCardLevel);
    }
}

const CardInfo* CardsPanel::Current() const { return CardAt(currentCard); }

void CardsPanel::SetFocusCard(int id) {
    for (size_t i = 0; i < ButtonCards.size(); ++i) {
        engine::Button* b = ButtonCards[i].get();
        auto* rect = b ? dynamic_cast<engine::RectTransform*>(b->transform()) : nullptr;
        if (!rect) continue;
        const bool focus = static_cast<int>(i) == id;
        engine::Tweens::Kill(rect);
        engine::DOSizeDelta(rect, focus ? CardSmallSize * FOCUS_SCALE : CardSmallSize, FOCUS_TIME).SetUpdate(true);
        if (engine::Image* image = b->GetComponent<engine::Image>())
            image->SetColor(focus ? engine::Color::white : UNFOCUSED);
    }
    SetInfoCard(id);
    SetInfo(0);
}

void CardsPanel::SetInfoCard(int id) {
    currentCard = id;
    const CardInfo* card = Current();
    if (!card) return;
    for (const engine::Ref<game::CardItem>& entry : CardItems)
        if (game::CardItem* tile = entry.get()) tile->SetInfo(*card, Owned(id, tile->Level));
}

void CardsPanel::SetInfo(int level) {
    currentCardLevel = level;
    const CardInfo* card = Current();
    if (!card) return;
    for (const engine::Ref<game::CardItem>& entry : CardItems)
        if (game::CardItem* tile = entry.get()) tile->SetFocus(tile->Level == level);
    const int id = card->CardId;
    const size_t k = static_cast<size_t>(std::clamp(id, 0, 6));
    if (engine::Text* t = TotalValue.get())
        t->SetText("Total: " + ValueText(DataManager::Instance().GetTotalBuffCard(id), id));
    if (engine::Text* t = TextName.get()) t->SetText(TextData::CARD_NAME[k]);
    if (engine::Text* t = TextDes.get()) t->SetText(TextData::CARD_DES[k]);
    if (engine::Text* t = ValueCard.get()) t->SetText(ValueText(LevelValue(card->CardValues, level), id));
    if (engine::Image* image = ImageCard.get()) image->sprite = LevelSprite(id, level);  // the preview, in colour

    const Offer offer = OfferOf(currentCard, level);
    if (engine::GameObject* mark = GoPurchased.get()) mark->SetActive(offer == Offer::OWNED);
    Shown(ButtonCoin.get(), offer == Offer::OPEN);
    Shown(ButtonGem.get(), offer == Offer::OPEN || offer == Offer::STARS_REQUIRED);
    currentPriceCoin = LevelValue(card->PriceGold, level);
    currentPriceGem = GemPrice(currentPriceCoin);
    if (engine::Text* t = TextPriceCoin.get()) t->SetText(std::to_string(currentPriceCoin));
    if (engine::Text* t = TextPriceGem.get()) t->SetText(std::to_string(currentPriceGem));

    Shown(TextRequireVip.get(), offer == Offer::VIP_REQUIRED);
    Shown(ImageRequireVip.get(), offer == Offer::VIP_REQUIRED);
    Shown(TextRequireStar.get(), offer == Offer::STARS_REQUIRED);
    const int vip = LevelValue(card->RequireVip, level);
    if (engine::Text* t = TextRequireVip.get()) t->SetText("REQUIRE VIP " + std::to_string(vip));
    if (engine::Image* badge = ImageRequireVip.get()) {
        const TemplateController* registry = GameController::TemplateController.get();
        if (const engine::Sprite* s = registry ? TemplateController::At(registry->SpritesVip, vip - 1) : nullptr)
            badge->sprite = s;
    }
    if (engine::Text* t = TextRequireStar.get())
        t->SetText("REQUIRE " + std::to_string(LevelValue(card->RequireStars, level)) + " STAR");
}

void CardsPanel::UnlockCurent(bool byGold) {
    const CardInfo* card = Current();
    if (!card || !Buy(currentCard, currentCardLevel, byGold)) return;
    AudioController::PlaySound(AUDIO::UNLOCK);
    SetInfo(currentCardLevel);
    for (const engine::Ref<game::CardItem>& entry : CardItems) {
        game::CardItem* tile = entry.get();
        if (!tile || tile->Level != currentCardLevel) continue;
        tile->SetInfo(*card, true);
        if (TemplateController* registry = GameController::TemplateController.get())
            registry->StartPowupEffect(dynamic_cast<engine::RectTransform*>(tile->transform()));
    }
    if (engine::Text* total = TotalValue.get()) {
        engine::Transform* t = total->transform();
        engine::DOKill(t);
        t->SetLocalScale({1, 1, 1});
        engine::DOScale(t, PULSE_SCALE, PULSE_TIME).SetLoops(2, engine::LoopType::Yoyo).SetUpdate(true);
    }
    if (game::MainController* main = GameState::MainController()) main->CheckAchievementAndQuest();
}

}  // namespace game
