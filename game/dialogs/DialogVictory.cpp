#include "game/dialogs/DialogVictory.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dialogs/ResultsFlow.h"
#include "game/effects/MenuMotion.h"
#include "game/rules/DataManager.h"
#include "game/rules/MatchData.h"

namespace game {

QV_COMPONENT(DialogVictory, Popup) {
    f.Add("ButtonNext", &DialogVictory::ButtonNext)
        .Add("ImageEff", &DialogVictory::ImageEff)
        .Add("TextPercentDestroy", &DialogVictory::TextPercentDestroy)
        .Add("TextScore", &DialogVictory::TextScore)
        .Add("TextTime", &DialogVictory::TextTime)
        .Add("ImageGirl", &DialogVictory::ImageGirl);
}

int DialogVictory::PercentDestroy(const MatchData& match) {
    // Multiplying before dividing keeps what integer division would drop: 7 of 9 gives 700 / 9 =
    // 77, while 7 / 9 * 100 would give 0.
    return match.TotalEnemy > 0 ? match.EnemyDestroy * 100 / match.TotalEnemy : 0;
}

void DialogVictory::Start() {
    Popup::Start();
    engine::Ref<DialogVictory> self(this);
    if (engine::Button* next = ButtonNext.get())
        next->onClick.AddListener([self] {
            if (DialogVictory* d = self.get()) d->PressNext();
        });
}

void DialogVictory::Show() {
    if (engine::Text* text = TextPercentDestroy.get()) text->SetText("0%");
    if (engine::Text* text = TextScore.get()) text->SetText("0");
    if (engine::Text* text = TextTime.get()) text->SetText("00:00");
    ResultsFlow::SetPortrait(ImageGirl.get());
    if (engine::Image* glow = ImageEff.get(); glow && !MenuMotion::Reduced(*glow)) {
        engine::Tweens::Kill(glow->transform());
        engine::DOLocalRotate(glow->transform(), {0, 0, -360}, 12.0f, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1)
            .SetUpdate(true);
    }
    Popup::Show();
}

void DialogVictory::OnShowComplete() {
    const MatchData& match = DataManager::Instance().MatchData;
    TweenNumber(0, PercentDestroy(match), TextPercentDestroy.get(), 0.5f, "%", 0.0f);
    TweenNumber(0, match.Score, TextScore.get(), 0.5f, "", 0.25f);
    // The cast drops any fraction of a second, so 83.9 counts up to 83.
    TweenTime(0, static_cast<int>(match.TimePlay), TextTime.get(), 0.5f, 0.5f);
}

void DialogVictory::PressNext() {
    Hide();
    ResultsFlow::LeaveToMain(&ResultsFlow::OpenVictoryPage);
}

}  // namespace game
