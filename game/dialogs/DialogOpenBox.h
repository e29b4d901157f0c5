// DialogOpenBox: opens one box — normal, super or mega — and reveals what it gave. The
// box is paid for (an owned box, 20 keys, or its price through Purchase) and every item
// drawn and granted, and the record saved, in the press itself (BoxRules); only then does
// the reveal start, so closing early or a crash mid-animation loses nothing and cannot
// grant twice.
//
// What must stay true: a refused payment opens nothing and changes nothing; the slot
// count is 3 for a normal box and 5 otherwise.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/dialogs/Popup.h"
#include "game/rules/BoxItemInfo.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class BoxItem;

class DialogOpenBox : public Popup {
public:
    engine::Ref<engine::Image> ImageChest;
    engine::Ref<engine::Button> ButtonOpen;
    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<engine::Button> ButtonWatchAd;
    engine::Ref<engine::GameObject> TextYouGot;
    engine::Ref<engine::Text> TextBoxName;
    engine::Ref<engine::Text> TextNumBox;
    std::vector<engine::Ref<game::BoxItem>> BoxItems;
    engine::Ref<engine::GameObject> GoPayFree;
    engine::Ref<engine::GameObject> GoPayNormal;
    engine::Ref<engine::GameObject> GoPaySuper;
    engine::Ref<engine::GameObject> GoPayMega;
    /// 0 normal, 1 super, 2 mega.
    int typeBox = 0;

    void Start() override;
    engine::Button* BackButton() const override;
    void Show() override { Show(typeBox); }
    void Show(int type);
    int GetNumBox() const;
    /// Shows the count and which price label applies (the counts themselves are the record's).
    void SetNumBox(int num);
    /// Pays for a box and, when paid, opens it (the press of ButtonOpen).
    void PressOpen();
    /// A watched video opens a normal box for free.
    void PressWatchAd();
    void PressClose();
    /// Opens a box already paid for: draws, grants and saves, then reveals.
    void Open();
    /// The items of the last opening, in slot order.
    const std::vector<BoxItemInfo>& LastItems() const { return _items; }

private:
    void Reset();
    void Reveal();
    void ShowButtons(bool shown);

    std::vector<BoxItemInfo> _items;
    engine::Sequence _reveal;
};

}  // namespace game
