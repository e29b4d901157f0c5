// The daily roll-over and its draws, quests and achievements: the DataManager
// operations that run on the calendar and after matches.
#include <algorithm>
#include <chrono>
#include <numeric>

#include "engine/core/Random.h"
#include "game/record/Currency.h"
#include "game/record/DataGame.h"
#include "game/record/RecordTime.h"
#include "game/rules/AchieveRules.h"
#include "game/rules/DataManager.h"
#include "game/rules/QuestRules.h"

namespace game {

namespace {

using Days = std::chrono::duration<int64_t, std::ratio<86400>>;

// The local calendar day of an instant in local ticks.
Days LocalDay(int64_t ticks) { return std::chrono::floor<Days>(RecordTime::LocalTimeOf(ticks).time_since_epoch()); }

// A uniform integer from a to b, both included.
int Between(int a, int b) { return engine::Random::Range(a, b + 1); }

constexpr int KEYS_FOR_A_MEGA_BOX = 20;
constexpr int PIECES_FOR_EVOLUTION = 40;
// Stages a day's stage quests may name.
constexpr int QUEST_STAGE_WINDOW = 5;

// The free daily gift: its kind, and the range of each kind's amount (a normal box is one).
constexpr int GIFT_COINS = 0;
constexpr int GIFT_GEMS = 1;
constexpr int GIFT_ENERGY = 2;
constexpr int GIFT_KINDS = 4;
constexpr int GIFT_COIN_STEP = 1000;
constexpr int GIFT_COIN_STEPS_MIN = 1, GIFT_COIN_STEPS_MAX = 9;
constexpr int GIFT_GEMS_MIN = 5, GIFT_GEMS_MAX = 14;
constexpr int GIFT_ENERGY_MIN = 4, GIFT_ENERGY_MAX = 9;
// VIP tiers above this one get the gift doubled.
constexpr int GIFT_DOUBLED_ABOVE_VIP = 3;

// The shop's daily offers, in gems: a super box costs a multiple of ten within a range,
// a key and a part's piece a fixed price each.
constexpr int OFFER_COUNT = 3;
constexpr int SUPER_BOX_PRICE_STEP = 10;
constexpr int SUPER_BOX_PRICE_STEPS_MIN = 10, SUPER_BOX_PRICE_STEPS_MAX = 14;
constexpr int PRICE_PER_KEY = 60;
constexpr int PRICE_PER_PIECE = 50;
// Extra keys or pieces an offer may add over what completes the box or the evolution.
constexpr int OFFER_EXTRA_MAX = 2;
// Pieces of a random part, when the offer is not the flown part's evolution.
constexpr int RANDOM_PIECES_MIN = 2, RANDOM_PIECES_MAX = 4;

}  // namespace

// Compares calendar dates, not elapsed time: 23:59 and 00:01 are different days. Any difference
// counts, so a clock moved back to an earlier date also starts a new day.
bool DataManager::NextDay() {
    const int64_t last = Record().DailyRewardLastTime;
    return last == 0 || LocalDay(last) != LocalDay(RecordTime::NowLocalTicks());
}

long DataManager::SecondsToNextDay() {
    const int64_t now = RecordTime::NowLocalTicks();
    // The day count starts at the Unix epoch, so the epoch offset is added to return to the tick
    // scale of `now`.
    const int64_t midnight =
        (LocalDay(now) + Days(1)).count() * RecordTime::TICKS_PER_DAY + RecordTime::UNIX_EPOCH_TICKS;
    // Rounds up: with half a second left the countdown still shows 1.
    return static_cast<long>((midnight - now + RecordTime::TICKS_PER_SECOND - 1) / RecordTime::TICKS_PER_SECOND);
}

void DataManager::InitDaily() {
    DataGame& d = Record();
    const bool newDay = NextDay();
    if (newDay) d.IsDailyBonus = true;
    if (newDay || d.QuestInfos.empty()) {
        d.QuestInfos.clear();
        // Every day has the ads quest, then distinct kinds among the others.
        const int otherKinds = static_cast<int>(EnumNames<QuestType>::NAMES.size()) - 1;
        const std::vector<int> kinds = RandomNumbers(NumQuest() - 1, otherKinds);
        // The stage window covers the stages up to the player's front line.
        const int first = std::max(0, std::min(LastStage(), d.MaxStage - QUEST_STAGE_WINDOW));
        const int last = first + QUEST_STAGE_WINDOW - 1;
        const int vip = d.PlayerProfile.VipRank;
        QuestInfo& ads = d.QuestInfos.emplace_back();
        QuestRules::Init(ads, QuestType::WATCH_ADS, first, last, vip);
        for (int k : kinds)
            QuestRules::Init(d.QuestInfos.emplace_back(), static_cast<QuestType>(k + 1), first, last, vip);
        d.ReceiveDailyCombo.assign(DataGame::DAILY_COMBO_COUNT, false);
        RandomDailyOffer();
        d.IsClaimedGiftDaily = false;
    }
    d.DailyRewardLastTime = RecordTime::NowLocalTicks();
}

std::vector<int> DataManager::RandomNumbers(int size, int max) {
    // Draws without replacement from a shrinking pool, so it ends even when size > max.
    std::vector<int> pool(static_cast<size_t>(std::max(0, max)));
    std::iota(pool.begin(), pool.end(), 0);
    std::vector<int> drawn;
    const int count = std::clamp(size, 0, static_cast<int>(pool.size()));
    drawn.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
        drawn.push_back(pool[k]);
        // Fills the hole with the last entry, so removal costs the same at any position: drawing
        // index 1 from {0, 1, 2, 3} leaves {0, 3, 2}.
        pool[k] = pool.back();
        pool.pop_back();
    }
    return drawn;
}

// With weights {30, 50, 20}, a roll of 29 gives 0, 30 gives 1 and 80 gives 2. Weights summing to
// less than 100 leave the remaining rolls to index 0.
int DataManager::RandomId(const std::vector<int>& weights) {
    const int r = engine::Random::Range(0, 100);
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum > r) return static_cast<int>(i);
    }
    return 0;
}

void DataManager::RandomDailyOffer() {
    DataGame& d = Record();
    d.DailyGiftId = Between(0, GIFT_KINDS - 1);
    switch (d.DailyGiftId) {
        case GIFT_COINS:
            d.DailyGiftValue = GIFT_COIN_STEP * Between(GIFT_COIN_STEPS_MIN, GIFT_COIN_STEPS_MAX);
            break;
        case GIFT_GEMS:
            d.DailyGiftValue = Between(GIFT_GEMS_MIN, GIFT_GEMS_MAX);
            break;
        case GIFT_ENERGY:
            d.DailyGiftValue = Between(GIFT_ENERGY_MIN, GIFT_ENERGY_MAX);
            break;
        default:
            d.DailyGiftValue = 1;
            break;  // a normal box
    }
    if (d.PlayerProfile.VipRank > GIFT_DOUBLED_ABOVE_VIP) d.DailyGiftValue *= 2;
    RandomItemOffer();
}

void DataManager::RandomItemOffer() {
    DataGame& d = Record();
    Profile& p = d.PlayerProfile;
    std::vector<OfferInfo> offers(OFFER_COUNT);
    const std::vector<int> kinds = RandomNumbers(OFFER_COUNT, static_cast<int>(EnumNames<OfferType>::NAMES.size()));
    for (size_t i = 0; i < offers.size(); ++i) {
        OfferInfo& offer = offers[i];
        offer.OfferType = static_cast<OfferType>(kinds[i]);
        // Keys only top a player up towards a mega box; with enough of them, sell ship pieces.
        if (offer.OfferType == OfferType::KEY && p.NumKey >= KEYS_FOR_A_MEGA_BOX)
            offer.OfferType = OfferType::SHIP_PIECES;
        switch (offer.OfferType) {
            case OfferType::SUPER_BOX:
                offer.Value = 1;
                offer.Price = SUPER_BOX_PRICE_STEP * Between(SUPER_BOX_PRICE_STEPS_MIN, SUPER_BOX_PRICE_STEPS_MAX);
                break;
            case OfferType::KEY:
                offer.Value = KEYS_FOR_A_MEGA_BOX - p.NumKey + Between(0, OFFER_EXTRA_MAX);
                offer.Price = PRICE_PER_KEY * offer.Value;
                break;
            default: {
                const bool ship = offer.OfferType == OfferType::SHIP_PIECES;
                const bool tiny = offer.OfferType == OfferType::TINY_PIECES;
                const Part* equipped = ship   ? p.GetShipInfo(p.DefaultShip)
                                       : tiny ? p.GetTinyInfo(p.DefaultTinyShip)
                                              : p.GetPowerCoreInfo(p.DefaultPowerCore);
                const int partCount = ship   ? Profile::SHIP_COUNT
                                      : tiny ? Profile::TINY_COUNT
                                             : Profile::POWER_CORE_COUNT;
                const int c = Between(0, 2);
                if (c == 0 && equipped && equipped->Piece < PIECES_FOR_EVOLUTION) {
                    // A third of the time, the pieces that complete the flown part's evolution.
                    offer.Id = equipped->Id;
                    offer.Value = PIECES_FOR_EVOLUTION - equipped->Piece + Between(0, OFFER_EXTRA_MAX);
                } else {
                    offer.Id = engine::Random::Range(0, partCount);
                    offer.Value = Between(RANDOM_PIECES_MIN, RANDOM_PIECES_MAX);
                }
                offer.Price = PRICE_PER_PIECE * offer.Value;
                break;
            }
        }
        offer.IsPurchased = false;
    }
    d.OfferInfos = std::move(offers);
}

// Three passes with ever looser filters fill the strip: running in-game quests, then other running
// ones, then whatever is left, in list order within each pass. The pointers refer into QuestInfos
// and go stale once InitDaily rebuilds it.
std::vector<QuestInfo*> DataManager::Get3QuestInfos() {
    std::vector<QuestInfo>& quests = Record().QuestInfos;
    std::vector<QuestInfo*> picked;
    auto take = [&](auto&& wanted) {
        for (QuestInfo& q : quests) {
            if (picked.size() >= 3) return;
            if (wanted(q) && std::find(picked.begin(), picked.end(), &q) == picked.end()) picked.push_back(&q);
        }
    };
    take([](const QuestInfo& q) { return q.Status == QuestStatus::RUNNING && QuestRules::IsIngame(q); });
    take([](const QuestInfo& q) { return q.Status == QuestStatus::RUNNING; });
    take([](const QuestInfo&) { return true; });
    return picked;
}

std::vector<QuestInfo*> DataManager::UpdateAndGet3QuestInfosAfterPlay() {
    std::vector<QuestInfo>& quests = Record().QuestInfos;
    // The values are copied first because UpdateValue changes the quests in place; comparing with
    // the copies afterwards shows which ones moved.
    std::vector<int32_t> before;
    before.reserve(quests.size());
    for (const QuestInfo& q : quests) before.push_back(q.CurrentValue);
    for (QuestInfo& q : quests) QuestRules::UpdateValue(q, MatchData);
    std::vector<QuestInfo*> picked;
    for (size_t i = 0; i < quests.size() && picked.size() < 3; ++i)
        if (quests[i].CurrentValue != before[i]) picked.push_back(&quests[i]);
    for (size_t i = 0; i < quests.size() && picked.size() < 3; ++i)
        if (quests[i].CurrentValue == before[i]) picked.push_back(&quests[i]);
    return picked;
}

// Match results are added to the counters, so a second call for the same match would count it
// twice.
void DataManager::UpdateAchieveAfterPlay() {
    for (AchieveInfo& a : Record().AchieveInfos) AchieveRules::UpdateValue(a, MatchData);
}

// The count is recomputed and overwrites the progress instead of adding to it, so repeated calls
// do no harm.
void DataManager::UpdateStarAchievement() {
    if (AchieveInfo* stars = GetAchieveInfo(AchieveType::COLLECT_STARS))
        AchieveRules::UpdateValue(*stars, CountStars());
}

QuestInfo* DataManager::GetQuestInfo(QuestType type) {
    for (QuestInfo& q : Record().QuestInfos)
        if (q.QuestType == type) return &q;
    return nullptr;
}

// The pointer refers into the record's vector and is valid only while that list is not resized.
AchieveInfo* DataManager::GetAchieveInfo(AchieveType type) {
    for (AchieveInfo& a : Record().AchieveInfos)
        if (a.AchieveType == type) return &a;
    return nullptr;
}

bool DataManager::ClaimQuest(QuestInfo& quest) {
    if (quest.Status != QuestStatus::DONE) return false;
    Profile& p = Record().PlayerProfile;
    Currency::Add(p.Coin, quest.Reward);
    quest.Status = QuestStatus::CLAIMED;
    return true;
}

bool DataManager::ClaimAchieve(AchieveInfo& achieve) {
    if (achieve.Status != AchieveStatus::CLAIMABLE) return false;
    Profile& p = Record().PlayerProfile;
    Currency::Add(p.Gem, AchieveRules::Reward(achieve));
    if (achieve.Level >= AchieveRules::LAST_LEVEL) {
        achieve.Status = AchieveStatus::FINISHED;
    } else {
        achieve.Status = AchieveStatus::RUNNING;
        achieve.Level += 1;
        AchieveRules::Check(achieve);  // progress beyond the next target makes it claimable at once
    }
    return true;
}

}  // namespace game
