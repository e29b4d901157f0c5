#include "game/match/hud/UIPlay.h"

#include <algorithm>
#include <charconv>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/AudioController.h"
#include "game/app/AudioVocabulary.h"
#include "game/app/ComfortSettings.h"
#include "game/app/GameController.h"
#include "game/app/GameTypes.h"
#include "game/app/ScreenManager.h"
#include "game/app/TemplateController.h"
#include "game/combat/player/Player.h"
#include "game/combat/player/PowerCore.h"
#include "game/combat/player/Shield.h"
#include "game/dialogs/DialogManager.h"
#include "game/dialogs/DialogPlayerSaid.h"
#include "game/dialogs/Popup.h"
#include "game/match/MatchQueries.h"
#include "game/match/MatchResults.h"
#include "game/match/PlayController.h"
#include "game/match/Practice.h"
#include "game/match/PracticeRewind.h"
#include "game/match/hud/BossIncoming.h"
#include "game/match/hud/HudScale.h"
#include "game/match/hud/QuestInGame.h"
#include "game/match/hud/UIHPBar.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"
#include "game/rules/QuestRules.h"

namespace game {

QV_COMPONENT(UIPlay, BaseController) {
    f.Add("ButtonPause", &UIPlay::ButtonPause)
        .Add("ButtonRewind", &UIPlay::ButtonRewind)
        .Add("UIHPBar", &UIPlay::UIHPBar)
        .Add("BossIncoming", &UIPlay::BossIncoming)
        .Add("ButtonActivePowercore", &UIPlay::ButtonActivePowercore)
        .Add("ButtonBoosterShield", &UIPlay::ButtonBoosterShield)
        .Add("ButtonBoosterClear", &UIPlay::ButtonBoosterClear)
        .Add("Defeat", &UIPlay::Defeat)
        .Add("ImageReload", &UIPlay::ImageReload)
        .Add("BuffSprites", &UIPlay::BuffSprites)
        .Add("ImageBuff", &UIPlay::ImageBuff)
        .Add("ImageAvtar", &UIPlay::ImageAvtar)
        .Add("TextCountDown", &UIPlay::TextCountDown)
        .Add("QuestInGames", &UIPlay::QuestInGames)
        .Add("TextEnermyKill", &UIPlay::TextEnermyKill)
        .Add("ImageTop", &UIPlay::ImageTop)
        .Add("ImageBot", &UIPlay::ImageBot);
}

namespace {

bool HasBooster(BoosterType type) { return DataManager::Instance().ListBoosters[static_cast<size_t>(type)]; }

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

// The panel a text sits in (its parent), or the text's own object without one.
engine::GameObject* PanelOf(engine::Text* text) {
    if (!text) return nullptr;
    engine::Transform* parent = text->transform()->parent();
    return parent ? parent->gameObject() : text->gameObject();
}

// The countdown's digit lands with a small pop (real time).
void PopDigit(engine::Text* digit, std::string_view value) {
    if (!digit) return;
    digit->SetText(value);
    // Steps are 1 second apart and the pop takes 0.25, but a restarted countdown can land on a
    // running pop, which would fight over the scale.
    engine::Tweens::Kill(digit->transform());
    digit->transform()->SetLocalScale({1.6f, 1.6f, 1.0f});
    engine::DOScale(digit->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

}  // namespace

// -- Lifecycle ------------------------------------------------------------------------------

void UIPlay::Awake() {
    // At the player's size, before any element reads its place (the quest banners' slide).
    if (auto* root = dynamic_cast<engine::RectTransform*>(transform()))
        HudScale::Apply(*root, ComfortSettings::Current().HudScale);
    MatchQueries::InstallHud(this);
    MatchQueries::InstallPlayerHud(this);
    if (!ImageBuff) {
        if (engine::Button* skill = ButtonActivePowercore.get()) ImageBuff = skill->GetComponent<engine::Image>();
    }
}

void UIPlay::OnDestroy() {
    if (MatchQueries::Hud() == this) MatchQueries::InstallHud(nullptr);
    if (MatchQueries::PlayerHud() == this) MatchQueries::InstallPlayerHud(nullptr);
}

void UIPlay::Start() {
    BaseController::Start();
    engine::Ref<UIPlay> self(this);
    auto wire = [&self](const engine::Ref<engine::Button>& button, void (UIPlay::*press)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, press] {
                if (UIPlay* hud = self.get()) (hud->*press)();
            });
    };
    wire(ButtonPause, &UIPlay::PressPause);
    wire(ButtonRewind, &UIPlay::PressRewind);
    wire(ButtonActivePowercore, &UIPlay::PressSkill);
    wire(ButtonBoosterShield, &UIPlay::PressShield);
    wire(ButtonBoosterClear, &UIPlay::PressClear);

    const bool tutorial = IsTutorialStage();
    SetShown(ButtonBoosterShield, HasBooster(BoosterType::SHIELD));
    SetShown(ButtonBoosterClear, HasBooster(BoosterType::CLEAR_ENEMY));
    SetShown(ButtonPause, !tutorial);
    SetShown(ButtonRewind, Practice::Active());
    if (tutorial) SetShown(ButtonActivePowercore, false);
    if (engine::GameObject* kills = PanelOf(TextEnermyKill.get())) kills->SetActive(PlayController::IsEndless());
}

void UIPlay::Update() {
    if (engine::Input::GetKeyDown(engine::Key::R) && Practice::Active()) PressRewind();
    engine::Text* text = TextEnermyKill.get();
    if (!text) return;
    const int kills = DataManager::Instance().MatchData.EnemyDestroy;
    if (kills == _shownKills) return;
    _shownKills = kills;
    const auto end = std::to_chars(_killText.data(), _killText.data() + _killText.size(), kills).ptr;
    text->SetText(std::string_view(_killText.data(), static_cast<size_t>(end - _killText.data())));
}

// -- MatchHud ---------------------------------------------------------------------------------

void UIPlay::Open() {
    std::vector<QuestInfo*> quests = DataManager::Instance().Get3QuestInfos();
    const bool endless = PlayController::IsEndless();
    for (size_t i = 0; i < QuestInGames.size(); ++i) {
        game::QuestInGame* banner = QuestInGames[i].get();
        if (!banner) continue;
        const QuestInfo* quest = i < quests.size() ? quests[i] : nullptr;
        // A practice moves no quest, so none is shown.
        if (quest && QuestRules::IsIngame(*quest) && !endless && !Practice::Active() && !QuestRules::IsDone(*quest)) {
            banner->Open(*quest, 0.3f * static_cast<float>(i) + 0.2f);
        } else {
            engine::Destroy(banner->gameObject());
        }
    }
}

void UIPlay::ShowDefeat() {
    engine::GameObject* banner = Defeat.get();
    if (!banner) return;
    engine::Transform* t = banner->transform();
    engine::Tweens::Kill(t);
    // Scale is zeroed before activation so the banner is not seen at full size before its pop.
    t->SetLocalScale({0.0f, 0.0f, 0.0f});
    banner->SetActive(true);
    engine::DOScale(t, 1.0f, DEFEAT_POP_SECONDS).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void UIPlay::SetBorderColor(engine::Color color) {
    if (engine::Image* top = ImageTop.get()) top->SetColor(color);
    if (engine::Image* bottom = ImageBot.get()) bottom->SetColor(color);
}

void UIPlay::ShowBossIncoming() {
    AudioController::PlaySound(AUDIO::BOSS_WARNING);
    if (IsTutorialStage() || !BossIncoming) return;
    StopCoroutine(_bossWarning);
    _bossWarning = StartCoroutine(_BossIncoming());
}

engine::Routine UIPlay::_BossIncoming() {
    if (game::BossIncoming* banner = BossIncoming.get()) banner->Show();
    co_await engine::WaitForSeconds(BOSS_WARNING_SECONDS);
    // The Ref is read again because the banner may have been destroyed during the wait.
    if (game::BossIncoming* banner = BossIncoming.get()) banner->Hide();
}

void UIPlay::ShowCountDown() {
    // Two countdowns running together would mix their digits and resume the match twice, the first
    // time too early.
    StopCoroutine(_countDown);
    _countDown = StartCoroutine(_CountDown());
}

engine::Routine UIPlay::_CountDown() {
    engine::Text* digit = TextCountDown.get();
    PopDigit(digit, "3");
    if (engine::GameObject* panel = PanelOf(digit)) panel->SetActive(true);
    co_await engine::WaitForSecondsRealtime(COUNTDOWN_STEP);
    PopDigit(TextCountDown.get(), "2");
    co_await engine::WaitForSecondsRealtime(COUNTDOWN_STEP);
    PopDigit(TextCountDown.get(), "1");
    co_await engine::WaitForSecondsRealtime(COUNTDOWN_STEP);
    AudioController::PlaySound(AUDIO::REVIVE);
    if (engine::GameObject* panel = PanelOf(TextCountDown.get())) panel->SetActive(false);
    if (game::PlayController* play = MatchQueries::Play()) play->Resume(false);
}

void UIPlay::HideSkillButton() { SetShown(ButtonActivePowercore, false); }

void UIPlay::ShowSpeech(std::string_view text, bool isNPC, bool isEnd, bool isBlur) {
    game::DialogManager* dialogs = GameController::DialogManager.get();
    if (game::DialogPlayerSaid* panel = dialogs ? dialogs->DialogPlayerSaid() : nullptr)
        panel->Show(text, isNPC, isEnd, isBlur);
}

void UIPlay::HideSpeech() {
    // This check also guards the next line: it returns false when there is no dialog manager, so
    // the manager can be used there without another test. It also avoids making a panel merely to
    // hide it.
    if (!IsSpeechVisible()) return;
    if (game::DialogPlayerSaid* panel = GameController::DialogManager->DialogPlayerSaid()) panel->Hide();
}

bool UIPlay::IsSpeechVisible() const {
    // Asked often (every pickup and hit): look among the dialogs made so far instead of
    // making the panel.
    const game::DialogManager* dialogs = GameController::DialogManager.get();
    if (!dialogs) return false;
    for (const engine::Ref<Popup>& dialog : dialogs->ListDialogs) {
        // dynamic_cast gives null both for an empty entry and for another kind of dialog, so one
        // test covers both.
        const auto* panel = dynamic_cast<const game::DialogPlayerSaid*>(dialog.get());
        if (panel && panel->gameObject()->activeSelf()) return true;
    }
    return false;
}

// -- PlayerHud ----------------------------------------------------------------------------------

void UIPlay::SetHPPercent(float percent) {
    if (game::UIHPBar* bar = UIHPBar.get()) bar->SetHPPercent(percent);
}

void UIPlay::SetBoostNum(int num) {
    if (game::UIHPBar* bar = UIHPBar.get()) bar->SetBoostNum(num);
}

void UIPlay::SetAura(float time) {
    if (game::UIHPBar* bar = UIHPBar.get()) bar->SetAura(time);
}

void UIPlay::UpdateAvatar(int id) {
    engine::Image* avatar = ImageAvtar.get();
    const TemplateController* registry = GameController::TemplateController.get();
    if (!avatar || !registry) return;
    // When the lookup gives no sprite for the id, the present avatar stays instead of going blank.
    if (const engine::Sprite* sprite = TemplateController::At(registry->SpriteAvatar, id)) avatar->sprite = sprite;
}

void UIPlay::SetBuffType(int id) {
    if (engine::Image* picture = ImageBuff.get()) {
        if (const engine::Sprite* sprite = TemplateController::At(BuffSprites, id)) picture->sprite = sprite;
    }
    // This runs even when no picture was found. Core 3 hides the button, and the tutorial test
    // keeps a core change from bringing back the button that Start hid.
    SetShown(ButtonActivePowercore, id != PASSIVE_CORE && !IsTutorialStage());
}

void UIPlay::SetSkillCooldownTime(float time) {
    // Despite its name, the value is used as a fraction: 0.25 leaves a quarter of the ring filled.
    // It is stored even without a ring, since PressSkill depends on it.
    _cooldownP = time;
    if (engine::Image* ring = ImageReload.get()) ring->SetFillAmount(time);
}

// -- Buttons ---------------------------------------------------------------------------------------

game::PlayController* UIPlay::PlayingMatch() {
    game::PlayController* play = MatchQueries::Play();
    return MatchQueries::IsPlaying(play) ? play : nullptr;
}

void UIPlay::PressRewind() { PracticeRewind::Request(); }

void UIPlay::PressPause() {
    game::PlayController* play = PlayingMatch();
    if (!play) return;
    if (MatchQueries::Results()) {
        play->Pause();
        return;
    }
    // Without a results flow there is no pause dialog to come back from: the button
    // then leaves the match for the Main screen, as that dialog's home button does.
    if (game::ScreenManager* screens = GameController::ScreenManager.get()) screens->OpenStage(GAME_SCENE::MAIN);
}

void UIPlay::PressSkill() {
    if (_cooldownP > 0.0f || !PlayingMatch()) return;
    const game::Player* player = MatchQueries::Player();
    if (game::PowerCore* core = player ? player->PowerCore.get() : nullptr) core->ActiveSkill();
}

void UIPlay::PressShield() {
    if (!PlayingMatch()) return;
    SetShown(ButtonBoosterShield, false);
    const game::Player* player = MatchQueries::Player();
    if (game::Shield* shield = player ? player->Shield.get() : nullptr) shield->ActiveShield();
}

void UIPlay::PressClear() {
    if (!PlayingMatch()) return;
    SetShown(ButtonBoosterClear, false);
    if (game::Player* player = MatchQueries::Player()) player->ActiveClearEnemy();
    engine::Time::timeScale = CLEAR_TIME_SCALE;
}

bool UIPlay::IsTutorialStage() {
    // The first-launch flag alone is not enough, since an endless match is never the tutorial even
    // while that flag is set.
    return !PlayController::IsEndless() && DataManager::Instance().Record().IsFirstTimeOpen;
}

}  // namespace game
