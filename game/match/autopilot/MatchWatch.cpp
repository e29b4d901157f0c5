#include "game/match/autopilot/MatchWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/app/GameController.h"
#include "game/app/ScreenManager.h"
#include "game/combat/Character.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/player/MainFighter.h"
#include "game/combat/player/Player.h"
#include "game/match/MatchQueries.h"
#include "game/match/PlayController.h"
#include "game/record/DataGame.h"
#include "game/rules/DataManager.h"
#include "game/rules/MatchData.h"

namespace game {

namespace {

game::PlayController* Match() { return MatchQueries::Play(); }

}  // namespace

const char* MatchReport::OutcomeName(MatchOutcome outcome) {
    switch (outcome) {
        case MatchOutcome::VICTORY:
            return "victory";
        case MatchOutcome::DEFEAT:
            return "defeat";
        case MatchOutcome::TIMEOUT:
            return "timeout";
        case MatchOutcome::NONE:
            break;
    }
    return "unfinished";
}

std::string MatchReport::ToJsonLine() const {
    static const char* const MODES[] = {"NORMAL", "HARD", "HELL"};
    const char* mode = Mode >= 0 && Mode < 3 ? MODES[Mode] : "?";
    // Rounded so that the line reads well and compares exactly between runs.
    const auto r1 = [](float v) { return std::round(v * 10.0f) / 10.0f; };
    char line[512];
    std::snprintf(line, sizeof line,
                  "{\"stage\":%d,\"mode\":\"%s\",\"seed\":%llu,\"result\":\"%s\",\"time\":%.1f,\"kills\":%d,"
                  "\"enemies\":%d,\"hits\":%d,\"damage\":%.1f,\"hp_left\":%.1f,\"coins\":%.1f,"
                  "\"levels\":{\"ship\":%d,\"sub\":%d,\"core\":%d},\"frames\":%d}",
                  Stage + 1, mode, static_cast<unsigned long long>(Seed), OutcomeName(Outcome), r1(Time), Kills,
                  TotalEnemy, Hits, r1(Damage), r1(HpLeft), r1(Coins), ShipLevel, TinyLevel, CoreLevel, Frames);
    std::string text = line;
    if (!Boss.empty()) {
        // A boss practice: the same fields, then the boss and its fight.
        std::snprintf(line, sizeof line, ",\"boss\":{\"name\":\"%s\",\"level\":%d,\"fight\":%.1f}}", Boss.c_str(),
                      BossLevel, r1(std::max(BossTime, 0.0f)));
        text.pop_back();
        text += line;
    }
    return text;
}

void MatchWatch::TimeOut() {
    if (Decided()) return;
    Fill();
    _report.Outcome = MatchOutcome::TIMEOUT;
}

// Fills a copy, so the watch stays undecided and can go on. The damage added up so far comes along
// with the copy.
MatchReport MatchWatch::Snapshot() const {
    if (Decided()) return _report;
    MatchReport report = _report;
    Fill(report);
    return report;
}

void MatchWatch::Fill(MatchReport& report) const {
    const game::MatchData& data = DataManager::Instance().MatchData;
    if (_bossArrival >= 0) report.BossTime = data.TimePlay - _bossArrival;
    report.Stage = data.Stage;
    report.Mode = data.ModeGame;
    report.Time = data.TimePlay;
    report.Kills = data.EnemyDestroy;
    report.TotalEnemy = data.TotalEnemy;
    report.Hits = data.DamagedCount;
    report.Coins = data.CoinColect;
    report.Frames = engine::Time::frameCount;
    const game::Player* player = MatchQueries::Player();
    if (const game::MainFighter* ship = player ? player->MainFighter.get() : nullptr) {
        report.HpLeft = ship->MaxHearth > 0 ? 100.0f * std::max(ship->CurrentHearth, 0.0f) / ship->MaxHearth : 0.0f;
        if (ship->IsDead) report.HpLeft = 0.0f;
    }
    const Profile& profile = DataManager::Instance().Record().PlayerProfile;
    const DataManager& manager = DataManager::Instance();
    if (const Part* p = profile.GetShipInfo(manager.CurrentShip)) report.ShipLevel = p->Level;
    if (const Part* p = profile.GetTinyInfo(manager.CurrentTinyShip)) report.TinyLevel = p->Level;
    if (const Part* p = profile.GetPowerCoreInfo(manager.CurrentPowerCore)) report.CoreLevel = p->Level;
}

void MatchWatch::Observe() {
    if (Decided()) return;
    game::PlayController* play = Match();
    if (!play) return;
    using Status = PlayController::Game_Status;
    const game::MainFighter* ship = MatchQueries::PlayerShip();
    if (!_started) {
        if (!MatchQueries::IsPlaying(play) || !ship) return;
        _started = true;
    }
    if (_bossArrival < 0) {
        for (const engine::Ref<Character>& enemy : play->ListEnemy) {
            const auto* e = dynamic_cast<const Enemy*>(enemy.get());
            if (e && e->IsBoss()) {
                _bossArrival = DataManager::Instance().MatchData.TimePlay;
                break;
            }
        }
    }
    // Hit points lost, frame by frame (a part swap makes a new ship: start over from it).
    if (ship && _lastShip.get() != ship) {
        _lastShip = ship;
        _lastHp = ship->CurrentHearth;
    }
    if (ship && !ship->IsDead) {
        if (ship->CurrentHearth < _lastHp) _report.Damage += _lastHp - ship->CurrentHearth;
        _lastHp = ship->CurrentHearth;
        const engine::Vector3 at = ship->transform()->position();
        _report.ShipX = at.x;
        _report.ShipY = at.y;
    }
    const game::Player* player = MatchQueries::Player();
    const bool lost = !ship || ship->IsDead || !player || !player->gameObject()->activeInHierarchy();
    if (lost) {
        if (ship && _lastHp > 0) _report.Damage += _lastHp;  // the killing blow
        Fill();
        _report.Outcome = MatchOutcome::DEFEAT;
        return;
    }
    const bool won = DataManager::Instance().MatchData.IsWin ||
                     ((play->GameStatus == Status::WAIT || play->GameStatus == Status::GAMEOVER) && play->LastWave &&
                      play->NoEnemyLeft());
    if (won) {
        Fill();
        _report.Outcome = MatchOutcome::VICTORY;
    }
}

}  // namespace game
