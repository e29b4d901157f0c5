// DialogRank: the ranking screen — the world list and the player's country list (one
// shown at a time, switched by the two tabs), the medals, avatars, flags and VIP
// badges of each row, the player's own row, and the sign-in button while signed out.
//
// Opening refreshes the tables only when the world list is empty (or after a sign-in);
// each table arrives on its own and replaces only its own list. A table that never
// arrives (offline, slow, garbage) leaves the loading indicator up and the rows that
// were there — nothing else changes.
//
// What must stay true: rows are created under their list's content in table order;
// the sign-in button shows exactly when the player is signed out and the own row
// exactly when signed in.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/dialogs/Popup.h"
#include "game/services/UserInfoEntity.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class RankItem;

class DialogRank : public Popup {
public:
    /// Height of one row, in reference pixels.
    static constexpr float ROW_HEIGHT = 104.0f;

    engine::Ref<engine::Button> ButtonClose;
    engine::Ref<engine::Image> ImageLoad;
    /// The row every list entry is copied from (kept hidden).
    engine::Ref<RankItem> RankItemTemplate;
    std::vector<engine::Ref<RankItem>> ListPlayer;
    engine::Ref<engine::RectTransform> ScrollContent;
    std::vector<engine::Ref<RankItem>> ListPlayerCurrent;
    engine::Ref<engine::RectTransform> ScrollContentCurrent;
    engine::Ref<engine::Button> ButtonLoginFb;
    engine::Ref<engine::Image> ImageFlag;
    engine::Ref<RankItem> MyInfoItem;
    /// The two tabs and the two scroll views they switch between.
    engine::Ref<engine::Button> ButtonWorld;
    engine::Ref<engine::Button> ButtonCountry;
    engine::Ref<engine::GameObject> ViewWorld;
    engine::Ref<engine::GameObject> ViewCountry;
    /// The line shown while no table has arrived.
    engine::Ref<engine::Text> TextStatus;

    /// Wires the buttons and shows the world list.
    void Awake() override;
    /// Starts fetching the player's flag.
    void Start() override;
    /// The close button.
    engine::Button* BackButton() const override;
    /// Opens the dialog (see the header comment).
    void Show() override;
    /// Fetches both tables again.
    void Refresh();
    /// The sign-in button's answer: the own row, its upload and fresh tables.
    void OnSignedIn();
    /// Shows the world list (true) or the country list.
    void ShowWorld(bool world);

private:
    void Fill(std::vector<engine::Ref<RankItem>>& list, engine::RectTransform* content, const UserInfoEntity& table);
    void SetLoading(bool loading);
    void ShowOwnRow();
};

}  // namespace game
