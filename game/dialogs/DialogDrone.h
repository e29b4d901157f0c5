// DialogDrone: what the five drones are. It lists them (DroneItem thumbnails) and shows
// the name, animated picture and skill of the one in focus (DroneDetail); a locked drone
// is drawn in grey. It changes no saved data. The home panel opens it once the drone
// system is open (DataManager::IsDroneSystemOpen) and shows REQUIRE_DRONE before that.
//
// What must stay true: a reopening shows the drone focused last; the first shows drone 0.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
}

namespace game {

class DroneDetail;
class DroneItem;

class DialogDrone : public Popup {
public:
    engine::Ref<engine::Button> ButtonClose;
    std::vector<engine::Ref<game::DroneItem>> DroneItems;
    engine::Ref<game::DroneDetail> DroneDetail_;
    int FocusId = 0;

    /// Wires the close button and the thumbnails, and shows drone 0.
    void Start() override;
    void SetFocus(int idDrone);
    engine::Button* BackButton() const override;
};

}  // namespace game
