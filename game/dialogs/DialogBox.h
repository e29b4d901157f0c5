// DialogBox: the list of the three box kinds with the boxes and keys owned; each kind's
// button opens DialogOpenBox on it, and the drop-rate button shows the table behind them.
// The mega button appears only once 20 keys are collected; until then the key progress
// shows in its place.
//
// What must stay true: InitInfo only reads the record; the counts shown are the record's.
#pragma once

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class DialogBox : public Popup {
public:
    engine::Ref<engine::Button> ButtonBack;
    engine::Ref<engine::Button> ButtonOpenBoxNormal;
    engine::Ref<engine::Button> ButtonOpenBoxRare;
    engine::Ref<engine::Button> ButtonOpenMega;
    engine::Ref<engine::Button> ButtonDropRate;
    engine::Ref<engine::GameObject> GoKey;
    engine::Ref<engine::Text> TextKey;
    engine::Ref<engine::Text> TextNumNormalBox;
    engine::Ref<engine::Text> TextNumSuperBox;

    void Start() override;
    engine::Button* BackButton() const override;
    void Show() override;
    void InitInfo();
    void PressBack();
    /// Opens DialogOpenBox on box kind `type`.
    static void OpenBox(int type);
};

}  // namespace game
