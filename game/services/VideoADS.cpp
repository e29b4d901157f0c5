#include "game/services/VideoADS.h"

#include <cstdint>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/record/DataGame.h"
#include "game/record/Preference.h"
#include "game/rules/DataManager.h"
#include "game/services/AdsController.h"

namespace game {

QV_COMPONENT(VideoADS, BaseController) { f.Add("Button", &VideoADS::Button); }

QV_COMPONENT(AdButton, BaseController) {
    f.Add("Button", &AdButton::Button).Add("Icon", &AdButton::Icon).Add("Loading", &AdButton::Loading);
}

void VideoADS::Start() {
    BaseController::Start();
    if (!Button.get()) Button = GetComponent<engine::Button>();
    engine::Ref<VideoADS> self(this);
    if (engine::Button* button = Button.get())
        button->onClick.AddListener([self] {
            if (VideoADS* v = self.get()) v->Press();
        });
}

void VideoADS::Press() {
    AdsController::Instance().ShowReward([] {
        DataManager& data = DataManager::Instance();
        int32_t& gems = data.Record().PlayerProfile.Gem;
        gems = gems > INT32_MAX - VIDEO_GEMS ? INT32_MAX : gems + VIDEO_GEMS;
        data.AddVipPoint(VIDEO_VIP_POINTS);
        Preference::Instance().SaveData();
    });
}

void AdButton::Update() {
    if (engine::Transform* spinner = Loading.get()) {
        spinner->Rotate({0, 0, -360.0f / SPIN_SECONDS * engine::Time::unscaledDeltaTime});
        spinner->gameObject()->SetActive(false);
    }
    if (engine::GameObject* icon = Icon.get()) icon->SetActive(true);
    if (engine::Button* button = Button.get()) button->interactable = true;
}

}  // namespace game
