// DialogDropRate: the table of what each box kind gives, in percent — one row per item
// kind (BoxItemType order), one column per box (normal, super, mega). The numbers come
// from the boxes' own tables (BoxDropRates), so the table cannot drift from the draws;
// a box's unclaimed rest shows where the draw puts it (the first item).
//
// What must stay true: the rows are built once, when the dialog is created; each
// column adds up to 100.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace game {

class DialogDropRate : public Popup {
public:
    engine::Ref<engine::Button> ButtonClose;
    /// One row: an Image named Icon, and Texts named Name, Normal, Super and Mega.
    engine::Ref<engine::GameObject> RowTemplate;
    /// Where the rows go, top to bottom, ROW_HEIGHT apart.
    engine::Ref<engine::RectTransform> Rows;
    /// Row names and icons, by BoxItemType.
    std::vector<std::string> ItemNames;
    std::vector<const engine::Sprite*> ItemIcons;
    float ROW_HEIGHT = 56.0f;

    void Awake() override;
    void Start() override;
    engine::Button* BackButton() const override;
};

}  // namespace game
