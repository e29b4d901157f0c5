#include "game/menus/BossTrainer.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Resources.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/FormatUtil.h"
#include "game/app/GameController.h"
#include "game/app/GameTypes.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/ResultsFlow.h"
#include "game/match/Practice.h"
#include "game/menus/MainController.h"
#include "game/menus/SelectStage.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"

namespace game {

QV_COMPONENT(BossTrainer, GameState) {
    f.Add("ButtonBack", &BossTrainer::ButtonBack)
        .Add("ButtonKeepAlive", &BossTrainer::ButtonKeepAlive)
        .Add("KeepAliveOn", &BossTrainer::KeepAliveOn)
        .Add("KeepAliveOff", &BossTrainer::KeepAliveOff)
        .Add("ListContent", &BossTrainer::ListContent)
        .Add("RowTemplate", &BossTrainer::RowTemplate);
}

namespace {

// A locked boss's portrait is dimmed, as a locked stage's point is on the map.
const engine::Color OPEN_TINT{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color LOCKED_TINT{0.45f, 0.45f, 0.5f, 1.0f};

bool StageOpen(int stage) {
    const DataGame& record = DataManager::Instance().Record();
    return stage >= 0 && static_cast<size_t>(stage) < record.ListStages.size() &&
           record.ListStages[static_cast<size_t>(stage)].IsOpen;
}

template <class T>
T* ChildComponent(engine::GameObject* row, std::string_view path) {
    engine::Transform* child = row->transform()->Find(path);
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

std::vector<BossTrainer::Entry> BossTrainer::Entries() {
    std::vector<Entry> entries;
    const engine::Resources* resources = engine::Resources::Current();
    if (!resources) return entries;
    const std::vector<std::string>& roots = resources->roots();
    const bool tutorialSeen = !DataManager::Instance().Record().IsFirstTimeOpen;
    for (const std::string& name : BossPractice::KnownBosses(roots)) {
        std::string why;
        std::optional<BossPractice::Arena> arena = BossPractice::Find(name, roots, why);
        if (!arena) continue;
        Entry entry;
        entry.Reached = arena->Tutorial ? tutorialSeen : StageOpen(arena->Stage);
        entry.Arena = std::move(*arena);
        entries.push_back(std::move(entry));
    }
    // The campaign's order: the tutorial's boss first, then by the stage that brings each.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.Arena.Tutorial != b.Arena.Tutorial) return a.Arena.Tutorial;
        return a.Arena.Stage < b.Arena.Stage;
    });
    return entries;
}

std::string BossTrainer::DisplayName(const std::string& name) {
    std::string rest = name;
    std::string shown;
    for (const auto& [prefix, word] : {std::pair{"miniboss", "MINI-BOSS "}, std::pair{"boss", "BOSS "}}) {
        if (rest.rfind(prefix, 0) == 0) {
            shown = word;
            rest = rest.substr(std::string_view(prefix).size());
            break;
        }
    }
    // The tutorial's early build of a boss ("boss3stage0") is named apart from the campaign's
    // full one, which has its own row further down.
    bool early = false;
    if (const size_t at = rest.find("stage"); at != std::string::npos && at > 0) {
        rest.erase(at);
        early = true;
    }
    for (char c : rest) shown += c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (early) shown += " PROTOTYPE";
    return shown;
}

void BossTrainer::Start() {
    GameState::Start();
    if (_wired) return;
    _wired = true;
    engine::Ref<BossTrainer> self = this;
    if (engine::Button* b = ButtonBack.get())
        b->onClick.AddListener([self] {
            if (BossTrainer* page = self.get()) page->PressBack();
        });
    if (engine::Button* b = ButtonKeepAlive.get())
        b->onClick.AddListener([self] {
            if (BossTrainer* page = self.get()) page->PressKeepAlive();
        });
}

void BossTrainer::Open() {
    GameState::Open();
    if (game::MainController* main = GameState::MainController()) main->ShowTabMenu(false);
    _entries = Entries();
    BuildRows();
    ShowKeepAlive();
}

void BossTrainer::BuildRows() {
    engine::RectTransform* content = ListContent.get();
    if (!content || !RowTemplate) {
        engine::Log::Error("BossTrainer: the page has no list or no row template");
        return;
    }
    // Made again at every opening: what is reached changes between openings.
    for (engine::Transform* child : content->children()) engine::Destroy(child->gameObject());
    content->sizeDelta = {content->sizeDelta.x, ROW_STEP * static_cast<float>(_entries.size()) + 20.0f};
    engine::Ref<BossTrainer> self = this;
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& entry = _entries[i];
        engine::GameObject* row = engine::Instantiate(RowTemplate.get(), content);
        row->name = entry.Arena.Name;
        if (auto* rt = dynamic_cast<engine::RectTransform*>(row->transform()))
            rt->SetAnchoredPosition({0.0f, -10.0f - ROW_STEP * static_cast<float>(i)});
        if (auto* text = ChildComponent<engine::Text>(row, "Name")) text->SetText(DisplayName(entry.Arena.Name));
        if (auto* text = ChildComponent<engine::Text>(row, "Detail")) {
            const std::string where =
                entry.Arena.Tutorial ? std::string("FIRST FLIGHT") : "STAGE " + std::to_string(entry.Arena.Stage + 1);
            text->SetText(entry.Reached ? where : FormatUtil::Format(UNLOCK_TEXT, entry.Arena.Stage + 1));
        }
        if (engine::Transform* lock = row->transform()->Find("Lock")) lock->gameObject()->SetActive(!entry.Reached);
        if (auto* icon = ChildComponent<engine::Image>(row, "Icon"))
            icon->SetColor(entry.Reached ? OPEN_TINT : LOCKED_TINT);
        if (engine::Transform* fight = row->transform()->Find("ButtonFight")) {
            fight->gameObject()->SetActive(entry.Reached);
            if (auto* button = fight->gameObject()->GetComponent<engine::Button>()) {
                const std::string name = entry.Arena.Name;
                button->onClick.AddListener([self, name] {
                    if (BossTrainer* page = self.get()) page->PressFight(name);
                });
            }
        }
    }
}

void BossTrainer::ShowKeepAlive() {
    const bool on = Practice::KeepAliveChoice();
    if (engine::GameObject* look = KeepAliveOn.get()) look->SetActive(on);
    if (engine::GameObject* look = KeepAliveOff.get()) look->SetActive(!on);
}

void BossTrainer::PressBack() {
    Close();
    if (game::MainController* main = GameState::MainController(); main && main->SelectStage_)
        main->SelectStage_->Open();
}

void BossTrainer::PressKeepAlive() {
    Practice::SetKeepAliveChoice(!Practice::KeepAliveChoice());
    ShowKeepAlive();
}

void BossTrainer::PressFight(const std::string& name) {
    const auto it =
        std::find_if(_entries.begin(), _entries.end(), [&name](const Entry& e) { return e.Arena.Name == name; });
    if (it == _entries.end()) {
        engine::Log::Warning("BossTrainer: there is no boss " + name + " in the list");
        return;
    }
    if (!it->Reached) {
        GameState::ShowToast(FormatUtil::Format(UNLOCK_TEXT, it->Arena.Stage + 1));
        return;
    }
    game::ScreenManager* screens = GameController::ScreenManager.get();
    if (!screens) {
        engine::Log::Error("BossTrainer: no screen manager; the practice cannot start");
        return;
    }
    Practice::Begin(it->Arena, 0, Practice::KeepAliveChoice(), &BossTrainer::ReturnFromPractice);
    screens->OpenStage(GAME_SCENE::PLAY);
}

void BossTrainer::ReturnFromPractice() {
    ResultsFlow::LeaveToMain([] {
        Practice::End();
        if (BossTrainer* page = engine::FindObjectOfType<BossTrainer>(true)) {
            if (game::MainController* main = GameState::MainController()) main->CloseStagePages();
            page->Open();
        } else {
            engine::Log::Error("BossTrainer: the Main screen has no trainer page");
        }
    });
}

}  // namespace game
