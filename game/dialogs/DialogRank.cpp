#include "game/dialogs/DialogRank.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GameController.h"
#include "game/dialogs/RankItem.h"
#include "game/services/APIHelper.h"
#include "game/services/FacebookHelper.h"
#include "game/services/RemoteImage.h"
#include "game/services/ServerAddress.h"

namespace game {

QV_COMPONENT(DialogRank, Popup) {
    f.Add("ButtonClose", &DialogRank::ButtonClose)
        .Add("ImageLoad", &DialogRank::ImageLoad)
        .Add("RankItemTemplate", &DialogRank::RankItemTemplate)
        .Add("ScrollContent", &DialogRank::ScrollContent)
        .Add("ScrollContentCurrent", &DialogRank::ScrollContentCurrent)
        .Add("ButtonLoginFb", &DialogRank::ButtonLoginFb)
        .Add("ImageFlag", &DialogRank::ImageFlag)
        .Add("MyInfoItem", &DialogRank::MyInfoItem)
        .Add("ButtonWorld", &DialogRank::ButtonWorld)
        .Add("ButtonCountry", &DialogRank::ButtonCountry)
        .Add("ViewWorld", &DialogRank::ViewWorld)
        .Add("ViewCountry", &DialogRank::ViewCountry)
        .Add("TextStatus", &DialogRank::TextStatus);
}

namespace {
constexpr const char* STATUS_OFFLINE = "OFFLINE - PLAY ON, THE RANKING WAITS";
constexpr const char* STATUS_LOADING = "LOADING...";
}  // namespace

void DialogRank::Awake() {
    Popup::Awake();
    // Wired at creation, not at the first frame shown: a table may arrive, and a
    // player may press, before the dialog's first Start.
    engine::Ref<DialogRank> self(this);
    if (engine::Button* close = ButtonClose.get())
        close->onClick.AddListener([self] {
            if (DialogRank* d = self.get()) d->Hide();
        });
    if (engine::Button* login = ButtonLoginFb.get())
        login->onClick.AddListener([self] {
            FacebookHelper* social = GameController::FacebookHelper.get();
            if (!social) return;
            social->LoginWithCallBack([self] {
                if (DialogRank* d = self.get()) d->OnSignedIn();
            });
        });
    if (engine::Button* world = ButtonWorld.get())
        world->onClick.AddListener([self] {
            if (DialogRank* d = self.get()) d->ShowWorld(true);
        });
    if (engine::Button* country = ButtonCountry.get())
        country->onClick.AddListener([self] {
            if (DialogRank* d = self.get()) d->ShowWorld(false);
        });
    if (RankItem* row = RankItemTemplate.get()) row->gameObject()->SetActive(false);
    ShowWorld(true);
}

void DialogRank::Start() {
    Popup::Start();
    engine::Ref<DialogRank> self(this);
    StartCoroutine(
        RemoteImage::Download(ServerAddress::Flag(APIHelper::GetUserCountry()), [self](const engine::Sprite* sprite) {
            if (DialogRank* d = self.get())
                if (engine::Image* flag = d->ImageFlag.get()) {
                    flag->sprite = sprite;
                    flag->gameObject()->SetActive(true);
                }
        }));
}

engine::Button* DialogRank::BackButton() const { return ButtonClose.get(); }

void DialogRank::Show() {
    Popup::Show();
    if (!ListPlayer.empty())
        SetLoading(false);
    else
        Refresh();
    FacebookHelper* social = GameController::FacebookHelper.get();
    const bool signedIn = social && social->IsLoggedIn();
    if (engine::Button* login = ButtonLoginFb.get())
        login->gameObject()->SetActive(!signedIn && ServerAddress::Online());
    if (signedIn)
        ShowOwnRow();
    else if (RankItem* mine = MyInfoItem.get())
        mine->gameObject()->SetActive(false);
}

void DialogRank::ShowOwnRow() {
    FacebookHelper* social = GameController::FacebookHelper.get();
    RankItem* mine = MyInfoItem.get();
    if (!social || !mine) return;
    mine->gameObject()->SetActive(true);
    UserInfoEntity::Param own = social->UpdateAndGetMyInfo();
    // The own row's place is its place in the world list, when it is there.
    own.Rank = 0;
    for (const UserInfoEntity::Param& row : social->GlobalRankInfo.Params)
        if (!own.Id_Facebook.empty() && row.Id_Facebook == own.Id_Facebook) own.Rank = row.Rank;
    mine->SetInfo(own);
}

void DialogRank::SetLoading(bool loading) {
    if (engine::Image* spinner = ImageLoad.get()) spinner->gameObject()->SetActive(loading);
    if (engine::Text* status = TextStatus.get()) {
        status->gameObject()->SetActive(loading);
        status->SetText(ServerAddress::Online() ? STATUS_LOADING : STATUS_OFFLINE);
    }
}

void DialogRank::Refresh() {
    SetLoading(true);
    FacebookHelper* social = GameController::FacebookHelper.get();
    if (!social) return;
    engine::Ref<DialogRank> self(this);
    social->GetRankTable([self] {
        DialogRank* d = self.get();
        FacebookHelper* s = GameController::FacebookHelper.get();
        if (!d || !s) return;
        d->SetLoading(false);
        d->Fill(d->ListPlayer, d->ScrollContent.get(), s->GlobalRankInfo);
        if (s->IsLoggedIn()) d->ShowOwnRow();
    });
    social->GetCurrentRankTable([self] {
        DialogRank* d = self.get();
        FacebookHelper* s = GameController::FacebookHelper.get();
        if (!d || !s) return;
        d->SetLoading(false);
        d->Fill(d->ListPlayerCurrent, d->ScrollContentCurrent.get(), s->CurrentRankInfo);
    });
}

void DialogRank::Fill(std::vector<engine::Ref<RankItem>>& list, engine::RectTransform* content,
                      const UserInfoEntity& table) {
    for (engine::Ref<RankItem>& row : list)
        if (RankItem* item = row.get()) engine::Destroy(item->gameObject());
    list.clear();
    RankItem* prototype = RankItemTemplate.get();
    if (!content || !prototype) return;
    float y = 0;
    for (const UserInfoEntity::Param& param : table.Params) {
        engine::GameObject* copy = engine::Instantiate(prototype->gameObject(), content->transform(), false);
        RankItem* item = copy ? copy->GetComponent<RankItem>() : nullptr;
        if (!item) continue;
        copy->SetActive(true);
        if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -y});
        item->SetInfo(param);
        list.emplace_back(item);
        y += ROW_HEIGHT;
    }
    content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, y);
}

void DialogRank::OnSignedIn() {
    if (engine::Button* login = ButtonLoginFb.get()) login->gameObject()->SetActive(false);
    ShowOwnRow();
    SetLoading(true);
    APIHelper* api = GameController::APIHelper.get();
    if (!api) return;
    engine::Ref<DialogRank> self(this);
    api->UpdateMyInfo([self] {
        if (DialogRank* d = self.get()) d->Refresh();
    });
}

void DialogRank::ShowWorld(bool world) {
    if (engine::GameObject* view = ViewWorld.get()) view->SetActive(world);
    if (engine::GameObject* view = ViewCountry.get()) view->SetActive(!world);
    if (engine::Button* tab = ButtonWorld.get())
        if (auto* image = tab->GetComponent<engine::Image>()) image->SetAlpha(world ? 1.0f : 0.45f);
    if (engine::Button* tab = ButtonCountry.get())
        if (auto* image = tab->GetComponent<engine::Image>()) image->SetAlpha(world ? 0.45f : 1.0f);
}

}  // namespace game
