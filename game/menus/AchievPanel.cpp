#include "game/menus/AchievPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/app/TextData.h"
#include "game/dialogs/DialogManager.h"
#include "game/effects/MenuMotion.h"
#include "game/menus/MainController.h"
#include "game/record/Currency.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/AchieveRules.h"
#include "game/rules/DataManager.h"
#include "game/rules/QuestRules.h"
#include "game/services/AdsController.h"

namespace game {

QV_COMPONENT(AchievPanel, GameState) {
    f.Add("QuestRowTemplate", &AchievPanel::QuestRowTemplate)
        .Add("QuestContent", &AchievPanel::QuestContent)
        .Add("AchieveContent", &AchievPanel::AchieveContent)
        .Add("TextTimeReset", &AchievPanel::TextTimeReset)
        .Add("ButtonBonusQuests", &AchievPanel::ButtonBonusQuests)
        .Add("ImageProcessQuest", &AchievPanel::ImageProcessQuest)
        .Add("ImageBackgroundProcess", &AchievPanel::ImageBackgroundProcess)
        .Add("PageQuests", &AchievPanel::PageQuests)
        .Add("PageAchieve", &AchievPanel::PageAchieve)
        .Add("ButtonTabQuests", &AchievPanel::ButtonTabQuests)
        .Add("ButtonTabAchieve", &AchievPanel::ButtonTabAchieve)
        .Add("VipRequire", &AchievPanel::VipRequire)
        .Add("ROW_HEIGHT", &AchievPanel::ROW_HEIGHT);
}

namespace {
// The achievements' own lines, by AchieveType ({0}: the target of the current level), in
// capitals like the quests' lines above them.
constexpr std::array<std::string_view, 8> ACHIEVE_DES = {
    "DESTROY {0} ENEMIES",     "DEFEAT {0} BOSSES",         "COLLECT {0} STARS",       "UNLOCK {0} CARD LEVELS",
    "UPGRADE SHIPS {0} TIMES", "UPGRADE WINGMEN {0} TIMES", "UPGRADE CORES {0} TIMES", "PLAY {0} MATCHES"};

engine::Text* TextAt(engine::GameObject* row, const char* child) {
    engine::Transform* t = row ? row->transform()->Find(child) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}
engine::Button* ButtonAt(engine::GameObject* row, const char* child) {
    engine::Transform* t = row ? row->transform()->Find(child) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}
void ShowChild(engine::GameObject* row, const char* child, bool on) {
    if (engine::Transform* t = row ? row->transform()->Find(child) : nullptr) t->gameObject()->SetActive(on);
}
void FillRow(engine::GameObject* row, const std::string& des, int current, int target, const std::string& reward,
             int status) {
    if (engine::Text* t = TextAt(row, "Content")) t->SetText(des);
    if (engine::Text* t = TextAt(row, "Progress"))
        t->SetText(std::to_string(std::min(current, target)) + "/" + std::to_string(target));
    if (engine::Text* t = TextAt(row, "RewardBox/Reward")) t->SetText(reward);
    ShowChild(row, "Go", status == 0);
    ShowChild(row, "Claim", status == 1);
    ShowChild(row, "Done", status == 2);
}
int ClaimedQuests(const DataGame& d) {
    return static_cast<int>(
        std::count_if(d.QuestInfos.begin(), d.QuestInfos.end(), [](const QuestInfo& q) { return q.Status == 2; }));
}
}  // namespace

void AchievPanel::Start() {
    GameState::Start();
    engine::Ref<AchievPanel> self(this);
    for (size_t k = 0; k < ButtonBonusQuests.size(); ++k)
        if (engine::Button* b = ButtonBonusQuests[k].get())
            b->onClick.AddListener([self, k] {
                if (AchievPanel* p = self.get()) p->PressCombo(static_cast<int>(k));
            });
    if (engine::Button* b = ButtonTabQuests.get())
        b->onClick.AddListener([self] {
            if (AchievPanel* p = self.get()) p->ShowPage(0);
        });
    if (engine::Button* b = ButtonTabAchieve.get())
        b->onClick.AddListener([self] {
            if (AchievPanel* p = self.get()) p->ShowPage(1);
        });
    ShowPage(0);
    Refresh();
}

void AchievPanel::OnEnable() {
    GameState::OnEnable();
    if (QuestRowTemplate) Refresh();
}

void AchievPanel::Open() {
    GameState::Open();
    DataManager& data = DataManager::Instance();
    if (data.NextDay()) {
        data.InitDaily();
        Preference::Instance().SaveData();
    }
    Refresh();
    StartEffect();
    // The page with something to claim comes first.
    if (game::MainController* main = GameState::MainController()) {
        if (main->IsDailyQuestWarning)
            ShowPage(0);
        else if (main->IsAchievementWarning)
            ShowPage(1);
    }
}

void AchievPanel::Update() {
    time_ += engine::Time::unscaledDeltaTime;
    if (time_ < 1.0f && TextTimeReset && !TextTimeReset->text.empty()) return;
    time_ = 0.0f;
    if (engine::Text* t = TextTimeReset.get())
        t->SetText(FormatUtil::Format(TextData::RESET_QUEST2, FormatUtil::FormatTime(DataManager::SecondsToNextDay())));
}

void AchievPanel::ShowPage(int page) {
    if (engine::GameObject* q = PageQuests.get()) q->SetActive(page == 0);
    if (engine::GameObject* a = PageAchieve.get()) a->SetActive(page == 1);
    // The tab of the page shown stands out; the other is dimmed.
    if (engine::Button* b = ButtonTabQuests.get()) SetRowAlpha(b->gameObject(), page == 0 ? 1.0f : 0.55f);
    if (engine::Button* b = ButtonTabAchieve.get()) SetRowAlpha(b->gameObject(), page == 1 ? 1.0f : 0.55f);
}

void AchievPanel::Build(engine::RectTransform* content, std::vector<engine::Ref<engine::GameObject>>& rows,
                        size_t count) {
    if (!content || !QuestRowTemplate) return;
    for (size_t i = rows.size(); i < count; ++i) {
        engine::GameObject* row = engine::Instantiate(QuestRowTemplate.get(), content, false);
        if (!row) break;
        row->name = "Row" + std::to_string(i);
        row->SetActive(true);
        if (auto* rt = dynamic_cast<engine::RectTransform*>(row->transform()))
            rt->SetAnchoredPosition({0, -ROW_HEIGHT * static_cast<float>(i)});
        engine::Ref<AchievPanel> self(this);
        const int index = static_cast<int>(i);
        const bool quests = &rows == &_questRows;
        if (engine::Button* go = ButtonAt(row, "Go"))
            go->onClick.AddListener([self, index, quests] {
                if (AchievPanel* p = self.get()) quests ? p->GoQuest(index) : p->GoAchieve(index);
            });
        if (engine::Button* claim = ButtonAt(row, "Claim"))
            claim->onClick.AddListener([self, index, quests] {
                if (AchievPanel* p = self.get()) quests ? p->PressClaimQuest(index) : p->PressClaimAchieve(index);
            });
        rows.push_back(row);
    }
    for (size_t i = count; i < rows.size(); ++i)
        if (engine::GameObject* row = rows[i].get()) row->SetActive(false);
    // The list is as tall as its rows, so a list longer than its view scrolls to the last one.
    content->SetSizeDelta({content->sizeDelta.x, ROW_HEIGHT * static_cast<float>(count) + 10.0f});
}

std::vector<int> AchievPanel::Sort(const std::vector<QuestInfo>& quests) {
    std::vector<int> order(quests.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    for (size_t i = 0; i < quests.size(); ++i) {
        const auto at = std::find(order.begin(), order.end(), static_cast<int>(i));
        if (quests[i].Status == 2)
            std::rotate(at, at + 1, order.end());
        else if (quests[i].Status == 1)
            std::rotate(order.begin(), at, at + 1);
    }
    return order;
}

void AchievPanel::SetRowAlpha(engine::GameObject* row, float alpha) {
    if (!row) return;
    auto* group = row->GetComponent<engine::CanvasGroup>();
    if (!group) group = row->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
}

void AchievPanel::StartEffect() {
    const DataGame& d = DataManager::Instance().Record();
    const std::vector<int> order = Sort(d.QuestInfos);
    for (size_t shown = 0; shown < order.size(); ++shown) {
        const size_t index = static_cast<size_t>(order[shown]);
        engine::GameObject* row = index < _questRows.size() ? _questRows[index].get() : nullptr;
        if (!row) continue;
        const float time = 0.15f * static_cast<float>(shown + 1);
        engine::Transform* t = row->transform();
        engine::Tweens::Kill(t);
        t->SetLocalScale({0, 0, 1});
        engine::DOScale(t, 1.0f, time).SetEase(engine::Ease::OutBack).SetTarget(t);
        SetRowAlpha(row, 0.0f);
        auto* group = row->GetComponent<engine::CanvasGroup>();
        engine::Tweens::Kill(group);
        engine::DOFade(group, d.QuestInfos[index].Status == 2 ? 0.6f : 1.0f, time).SetTarget(group);
    }
}

void AchievPanel::Refresh() {
    DataGame& d = DataManager::Instance().Record();
    Build(QuestContent.get(), _questRows, d.QuestInfos.size());
    for (size_t i = 0; i < d.QuestInfos.size() && i < _questRows.size(); ++i) {
        const QuestInfo& q = d.QuestInfos[i];
        FillRow(_questRows[i].get(), QuestRules::GetDes(q), q.CurrentValue, q.Value,
                FormatUtil::FormatMoneyDetail(q.Reward), q.Status);
        if (engine::GameObject* row = _questRows[i].get()) {
            row->SetActive(true);
            if (!engine::Tweens::IsTweening(row->GetComponent<engine::CanvasGroup>()))
                SetRowAlpha(row, q.Status == 2 ? 0.6f : 1.0f);
        }
    }
    const std::vector<int> order = Sort(d.QuestInfos);
    for (size_t shown = 0; shown < order.size(); ++shown)
        if (static_cast<size_t>(order[shown]) < _questRows.size())
            if (engine::GameObject* row = _questRows[static_cast<size_t>(order[shown])].get())
                if (auto* rt = dynamic_cast<engine::RectTransform*>(row->transform()))
                    rt->SetAnchoredPosition({0, -ROW_HEIGHT * static_cast<float>(shown)});
    if (engine::GameObject* note = VipRequire.get()) note->SetActive(d.PlayerProfile.VipRank < 2);
    Build(AchieveContent.get(), _achieveRows, d.AchieveInfos.size());
    for (size_t i = 0; i < d.AchieveInfos.size() && i < _achieveRows.size(); ++i) {
        const AchieveInfo& a = d.AchieveInfos[i];
        const size_t type = static_cast<size_t>(a.AchieveType);
        const int target = AchieveRules::NextValue(a);
        const std::string des =
            type < ACHIEVE_DES.size() ? FormatUtil::Format(ACHIEVE_DES[type], target) : std::string();
        FillRow(_achieveRows[i].get(), des, a.CurrentValue, target, std::to_string(AchieveRules::Reward(a)), a.Status);
        SetRowAlpha(_achieveRows[i].get(), a.Status == 2 ? 0.6f : 1.0f);
        // Achievements pay gems: the row's reward icon says so.
        if (engine::Transform* icon = _achieveRows[i] ? _achieveRows[i]->transform()->Find("RewardBox/Icon") : nullptr)
            if (auto* image = icon->gameObject()->GetComponent<engine::Image>(); image && GameController::DialogManager)
                if (GameController::DialogManager->GemSprite) image->sprite = GameController::DialogManager->GemSprite;
    }
    // A claimable achievement moves to the top of its list.
    std::vector<int> achieveOrder(d.AchieveInfos.size());
    for (size_t i = 0; i < achieveOrder.size(); ++i) achieveOrder[i] = static_cast<int>(i);
    for (size_t i = 0; i < d.AchieveInfos.size(); ++i)
        if (d.AchieveInfos[i].Status == 1) {
            const auto at = std::find(achieveOrder.begin(), achieveOrder.end(), static_cast<int>(i));
            std::rotate(achieveOrder.begin(), at, at + 1);
        }
    for (size_t shown = 0; shown < achieveOrder.size(); ++shown)
        if (static_cast<size_t>(achieveOrder[shown]) < _achieveRows.size())
            if (engine::GameObject* row = _achieveRows[static_cast<size_t>(achieveOrder[shown])].get())
                if (auto* rt = dynamic_cast<engine::RectTransform*>(row->transform()))
                    rt->SetAnchoredPosition({0, -ROW_HEIGHT * static_cast<float>(shown)});
    const int claimed = ClaimedQuests(d);
    if (engine::RectTransform* bar = ImageProcessQuest.get()) {
        const float full = ImageBackgroundProcess ? ImageBackgroundProcess->rect().width : 0.0f;
        engine::Tweens::Kill(bar);
        engine::DOSizeDelta(bar, {full * static_cast<float>(std::min(claimed, 6)) / 6.0f, bar->sizeDelta.y}, 0.3f)
            .SetTarget(bar);
    }
    for (size_t k = 0; k < doneDailyComBo.size(); ++k) {
        doneDailyComBo[k] = claimed > COMBO_AFTER[k];
        const bool received = k < d.ReceiveDailyCombo.size() && d.ReceiveDailyCombo[k];
        if (k < ButtonBonusQuests.size())
            if (engine::Button* b = ButtonBonusQuests[k].get()) {
                ShowChild(b->gameObject(), "Ready", doneDailyComBo[k] && !received);
                ShowChild(b->gameObject(), "Done", received);
                // A chest that can be opened now pulses; one out of reach is dimmed.
                engine::Transform* t = b->transform();
                engine::Tweens::Kill(t);
                t->SetLocalScale({1, 1, 1});
                SetRowAlpha(b->gameObject(), doneDailyComBo[k] ? 1.0f : 0.6f);
                if (doneDailyComBo[k] && !received && !MenuMotion::PulseInstead(*t, 0.3f))
                    engine::DOScale(t, 1.2f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(t);
            }
    }
    if (game::MainController* main = GameState::MainController()) main->CheckAchievementAndQuest();
}

bool AchievPanel::PressClaimQuest(int index) {
    DataGame& d = DataManager::Instance().Record();
    if (index < 0 || static_cast<size_t>(index) >= d.QuestInfos.size()) return false;
    if (!DataManager::Instance().ClaimQuest(d.QuestInfos[static_cast<size_t>(index)])) return false;
    Preference::Instance().SaveData();
    AudioController::PlaySound(AUDIO::CLAIM);
    if (game::DialogManager* dialogs = GameController::DialogManager.get())
        if (engine::GameObject* row = _questRows[static_cast<size_t>(index)].get())
            dialogs->StartCoinEffect(row->transform()->position());
    Refresh();
    return true;
}

bool AchievPanel::PressClaimAchieve(int index) {
    DataGame& d = DataManager::Instance().Record();
    if (index < 0 || static_cast<size_t>(index) >= d.AchieveInfos.size()) return false;
    if (!DataManager::Instance().ClaimAchieve(d.AchieveInfos[static_cast<size_t>(index)])) return false;
    Preference::Instance().SaveData();
    AudioController::PlaySound(AUDIO::CLAIM);
    if (game::DialogManager* dialogs = GameController::DialogManager.get())
        if (engine::GameObject* row = _achieveRows[static_cast<size_t>(index)].get())
            dialogs->StartGemEffect(row->transform()->position());
    Refresh();
    return true;
}

bool AchievPanel::PressCombo(int k) {
    DataGame& d = DataManager::Instance().Record();
    if (k < 0 || static_cast<size_t>(k) >= d.ReceiveDailyCombo.size() || d.ReceiveDailyCombo[static_cast<size_t>(k)])
        return false;
    if (ClaimedQuests(d) <= COMBO_AFTER[static_cast<size_t>(k)]) return false;
    d.ReceiveDailyCombo[static_cast<size_t>(k)] = true;
    Currency::Add(d.PlayerProfile.Gem, rewardCombo[static_cast<size_t>(k)]);
    Preference::Instance().SaveData();
    AudioController::PlaySound(AUDIO::CLAIM);
    if (game::DialogManager* dialogs = GameController::DialogManager.get())
        if (engine::Button* b = ButtonBonusQuests[static_cast<size_t>(k)].get())
            dialogs->StartGemEffect(b->transform()->position());
    Refresh();
    return true;
}

void AchievPanel::GoQuest(int index) {
    DataGame& d = DataManager::Instance().Record();
    if (index < 0 || static_cast<size_t>(index) >= d.QuestInfos.size()) return;
    const QuestType type = d.QuestInfos[static_cast<size_t>(index)].QuestType;
    game::MainController* main = GameState::MainController();
    if (type == QuestType::WATCH_ADS) {
        engine::Ref<AchievPanel> self(this);
        AdsController::Instance().ShowReward([self, index] {
            DataGame& r = DataManager::Instance().Record();
            if (static_cast<size_t>(index) >= r.QuestInfos.size()) return;
            QuestRules::AddValue(r.QuestInfos[static_cast<size_t>(index)], 1);
            Preference::Instance().SaveData();
            if (AchievPanel* p = self.get()) p->Refresh();
        });
        return;
    }
    if (!main) return;
    if (type == QuestType::UPGRADE_SHIP || type == QuestType::UPGRADE_TINY || type == QuestType::UPGRADE_POWER_CORE) {
        main->FocusTab(MainController::TAB_UPGRADE);
        return;
    }
    // Every other quest advances in a match: the stage map, one press from PLAY.
    main->FocusTab(MainController::TAB_HOME);
    main->GoHome(true);
}

void AchievPanel::GoAchieve(int index) {
    DataGame& d = DataManager::Instance().Record();
    game::MainController* main = GameState::MainController();
    if (!main || index < 0 || static_cast<size_t>(index) >= d.AchieveInfos.size()) return;
    switch (d.AchieveInfos[static_cast<size_t>(index)].AchieveType) {
        case AchieveType::UNLOCK_CARD:
            main->FocusTab(MainController::TAB_CARDS);
            return;
        case AchieveType::UPGRADE_MAIN:
        case AchieveType::UPGRADE_TINY:
        case AchieveType::UPGRADE_POWER_CORE:
            main->FocusTab(MainController::TAB_UPGRADE);
            return;
        default:
            main->FocusTab(MainController::TAB_HOME);
            main->GoHome(true);
            return;
    }
}

}  // namespace game
