// CardsPanel: the cards tab of the Main screen (templates/menus/cards_panel), a page
// filling its parent. Seven card kinds, each with three levels bought separately; a
// kind's buff is the sum of its owned levels (DataManager::GetTotalBuffCard), which the
// match applies: magnet reach, luck (drop rates), gold (the match's coin bonus),
// super-power seconds, main and sub ship damage and hit points, all in percent but the
// super-power seconds. A level may need a VIP tier (then it cannot be bought at all) or a
// number of stars (then only with gems).
//
// What must stay true:
// - A level is bought once; a refused payment or an unmet VIP requirement changes
//   nothing, and an unmet star requirement refuses coins but not gems.
// - "Total:" always shows the kind's buff as the match will apply it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/menus/GameState.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class CardItem;
struct CardInfo;

class CardsPanel : public GameState {
public:
    /// Size of an unfocused kind button; the focused one is FOCUS_SCALE times larger.
    static constexpr float FOCUS_SCALE = 1.3f;
    static constexpr float FOCUS_TIME = 0.25f;

    /// Whether a level can be bought and how.
    enum class Offer { OWNED, VIP_REQUIRED, STARS_REQUIRED, OPEN };

    std::vector<engine::Ref<engine::Button>> ButtonCards;
    engine::Vector2 CardSmallSize{84, 84};
    std::vector<engine::Ref<game::CardItem>> CardItems;
    engine::Ref<engine::Text> TotalValue;
    engine::Ref<engine::Text> TextName;
    engine::Ref<engine::Text> TextDes;
    engine::Ref<engine::Text> ValueCard;
    engine::Ref<engine::Image> ImageCard;
    engine::Ref<engine::Button> ButtonCoin;
    engine::Ref<engine::Button> ButtonGem;
    engine::Ref<engine::Text> TextPriceCoin;
    engine::Ref<engine::Text> TextPriceGem;
    engine::Ref<engine::GameObject> GoPurchased;
    engine::Ref<engine::Text> TextRequireStar;
    engine::Ref<engine::Text> TextRequireVip;
    engine::Ref<engine::Image> ImageRequireVip;

    /// The kind and level in focus, and the prices of that level.
    int currentCard = 0;
    int currentCardLevel = 0;
    int currentPriceCoin = 0;
    int currentPriceGem = 0;

    // -- Rules ------------------------------------------------------------------------
    /// The unit of kind `cardId`: "s" for SUPER_TIME, "%" otherwise.
    static const char* Unit(int cardId);
    /// A card value as the panel writes it: a plain decimal number and the unit.
    static std::string ValueText(float value, int cardId);
    /// The gem price of a coin price: 1 below 75, else coins / 75.
    static int GemPrice(int coins);
    /// Whether level `level` of kind `cardId` can be bought now.
    static Offer OfferOf(int cardId, int level);
    /// Buys level `level` of kind `cardId` with coins or gems; false (nothing changes)
    /// when it is owned, its requirements refuse it or the payment fails.
    static bool Buy(int cardId, int level, bool byGold);

    // -- The panel --------------------------------------------------------------------
    /// Wires the buttons and focuses kind 0 the first time.
    void Start() override;
    /// Opens the panel on the kind focused last.
    void Open() override;
    void SetFocusCard(int id);
    void SetInfoCard(int id);
    void SetInfo(int level);
    /// Buys the level in focus, celebrates and shows it.
    void UnlockCurent(bool byGold);

private:
    const CardInfo* Current() const;
    bool _started = false;
};

}  // namespace game
