// The dialog registry: lazy creation from templates, one instance per dialog,
// re-creation after destruction, refusals of what is not a dialog, hiding all, and
// the order in which dialogs shown one after another are drawn.
#include <algorithm>
#include <functional>
#include <ostream>

#include "DialogTestSupport.h"
#include "engine/ui/Canvas.h"
#include "game/dialogs/DialogAboutUs.h"
#include "game/dialogs/DialogBuyEnergy.h"
#include "game/dialogs/DialogDailyBonus.h"
#include "game/dialogs/DialogDrone.h"
#include "game/dialogs/DialogDropRate.h"
#include "game/dialogs/DialogEvolution.h"
#include "game/dialogs/DialogLoad.h"
#include "game/dialogs/DialogNewDevice.h"
#include "game/dialogs/DialogNoti.h"
#include "game/dialogs/DialogRank.h"
#include "game/dialogs/DialogRateUs.h"
#include "game/dialogs/DialogReplacePlane.h"
#include "game/dialogs/DialogSetting.h"
#include "game/dialogs/DialogSupplyDrop.h"
#include "game/dialogs/DialogVip.h"
#include "game/dialogs/Popup.h"
#include "game/dialogs/Toast.h"

using dialog_test::DialogFixture;
using dialog_test::LogCapture;
using game::DialogManager;
using game::Popup;

namespace {

// The accessors return different dialog types, so each lambda converts its result to Popup* and
// one test body can serve all the rows.
struct AccessorCase {
    const char* name;
    std::function<Popup*(DialogManager&)> get;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const AccessorCase& c, std::ostream* os) { *os << c.name; }

const AccessorCase ACCESSORS[] = {
    {"DialogLoad", [](DialogManager& m) -> Popup* { return m.DialogLoad(); }},
    {"DialogNoti", [](DialogManager& m) -> Popup* { return m.DialogNoti(); }},
    {"Toast", [](DialogManager& m) -> Popup* { return m.Toast(); }},
    {"DialogDailyBonus", [](DialogManager& m) -> Popup* { return m.DialogDailyBonus(); }},
    {"DialogVip", [](DialogManager& m) -> Popup* { return m.DialogVip(); }},
    {"DialogBuyEnergy", [](DialogManager& m) -> Popup* { return m.DialogBuyEnergy(); }},
    {"DialogSetting", [](DialogManager& m) -> Popup* { return m.DialogSetting(); }},
    {"DialogAboutUs", [](DialogManager& m) -> Popup* { return m.DialogAboutUs(); }},
    {"DialogRateUs", [](DialogManager& m) -> Popup* { return m.DialogRateUs(); }},
    {"DialogDropRate", [](DialogManager& m) -> Popup* { return m.DialogDropRate(); }},
    {"DialogSupplyDrop", [](DialogManager& m) -> Popup* { return m.DialogSupplyDrop(); }},
    {"DialogReplacePlane", [](DialogManager& m) -> Popup* { return m.DialogReplacePlane(); }},
    {"DialogEvolution", [](DialogManager& m) -> Popup* { return m.DialogEvolution(); }},
    {"DialogNewDevice", [](DialogManager& m) -> Popup* { return m.DialogNewDevice(); }},
    {"DialogDrone", [](DialogManager& m) -> Popup* { return m.DialogDrone(); }},
    {"DialogRank", [](DialogManager& m) -> Popup* { return m.DialogRank(); }},
};

class AccessorTest : public DialogFixture, public ::testing::WithParamInterface<AccessorCase> {};

// Matches by address, so 1 means the popup was registered exactly once, 0 that it was never listed
// and 2 that it was added twice.
int Count(const DialogManager& m, const Popup* p) {
    return static_cast<int>(std::count_if(m.ListDialogs.begin(), m.ListDialogs.end(),
                                          [p](const engine::Ref<Popup>& d) { return d.get() == p; }));
}

}  // namespace

TEST_P(AccessorTest, CreatesHiddenOnceThenAfreshAfterDestruction) {
    Popup* first = GetParam().get(*dialogs);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "created hidden";
    EXPECT_EQ(first->transform()->parent(), dialogs->ParentDialog.get());
    EXPECT_EQ(Count(*dialogs, first), 1);

    Frame();
    EXPECT_EQ(GetParam().get(*dialogs), first) << "the same instance";
    EXPECT_EQ(dialogs->ListDialogs.size(), 1u) << "registered once";

    // The id is copied while the popup still exists, because first must not be dereferenced after
    // the destruction. Ids are compared rather than addresses, since a new popup could be
    // allocated where the old one stood.
    const engine::ObjectId firstId = first->id();
    engine::Destroy(first->gameObject());
    Frame();
    Popup* second = GetParam().get(*dialogs);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->id(), firstId) << "a fresh instance";
    // A size of 2 would mean the dead entry was kept beside the new one, so the accessor has to
    // notice that its cached dialog is gone and the list has to lose it.
    ASSERT_EQ(dialogs->ListDialogs.size(), 1u) << "the destroyed one is gone from the list";
    EXPECT_EQ(dialogs->ListDialogs[0].get(), second);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, AccessorTest, ::testing::ValuesIn(ACCESSORS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogFixture, DialogsNotBuiltYetAreNullAndSaySo) {
    LogCapture log;
    EXPECT_EQ(dialogs->DialogOpenChest(), nullptr);
    EXPECT_EQ(dialogs->DialogBox(), nullptr);
    EXPECT_TRUE(log.Contains("DialogOpenChest"));
    EXPECT_TRUE(log.Contains("DialogBox"));
    EXPECT_TRUE(dialogs->ListDialogs.empty());
}

TEST_F(DialogFixture, WhatIsNotADialogIsRefusedAndLeavesNothingBehind) {
    LogCapture log;
    // A template whose root has no Popup.
    engine::GameObject* prefab = engine::World::CreateTemplateObject("Plain");
    // Counted after the template object is made, so only an instance left over by createDialog can
    // change the number.
    const size_t before = engine.world().objectCount();
    EXPECT_EQ(dialogs->createDialog(prefab), nullptr);
    Frame();
    EXPECT_EQ(engine.world().objectCount(), before) << "the instance is destroyed";
    EXPECT_TRUE(log.Contains("Plain"));
    // The test made this template by hand, so it also destroys it, once the count and the log have
    // been checked.
    engine::World::DestroyTemplate(prefab);

    // A path with no template behind it.
    EXPECT_EQ(dialogs->createDialog(std::string("templates/dialogs/no_such_dialog")), nullptr);
    EXPECT_TRUE(log.Contains("no_such_dialog"));
    EXPECT_TRUE(dialogs->ListDialogs.empty());
}

TEST_F(DialogFixture, HideAllHidesWhatIsShownAndShowsNothing) {
    Popup* notice = dialogs->DialogNoti();
    Popup* toast = dialogs->Toast();
    Popup* load = dialogs->DialogLoad();

    // All three exist but none has been shown, so this pass proves that hiding a hidden dialog
    // does not bring it up, even two frames later.
    dialogs->HideAllDialog();
    Frames(2);
    for (Popup* p : {notice, toast, load}) EXPECT_FALSE(p->gameObject()->activeSelf()) << p->gameObject()->name;

    // The toast stays hidden here, so the second call meets shown and hidden dialogs together.
    dialogs->DialogNoti()->Show("one");
    dialogs->DialogLoad()->Show();
    Frames(2);
    dialogs->HideAllDialog();
    // No frame runs after HideAllDialog this time: the dialogs must already be inactive when it
    // returns.
    for (Popup* p : {notice, toast, load}) EXPECT_FALSE(p->gameObject()->activeSelf()) << p->gameObject()->name;
}

TEST_F(DialogFixture, TheDialogShownLastIsDrawnOnTop) {
    game::DialogNoti* notice = dialogs->DialogNoti();
    game::Toast* toast = dialogs->Toast();
    // Siblings under one parent are drawn in order, so the higher index is on top.
    auto index = [](Popup* p) { return p->transform()->GetSiblingIndex(); };

    notice->Show("first");
    toast->Show("second");
    EXPECT_GT(index(toast), index(notice));
    // The notice was already shown and now lies under the toast, so Show has to move it to the end
    // again and not only on its first opening.
    notice->Show("again");
    EXPECT_GT(index(notice), index(toast));

    // Flying icons made meanwhile stay under the dialog shown after them.
    dialogs->StartItemEffect(nullptr, {360, 640, 0}, {0, 0, 0});
    toast->Show("third");
    // Comparing with the last child, not with the notice, also catches a flying icon left above
    // the toast.
    const int last = dialogs->ParentDialog->childCount() - 1;
    EXPECT_EQ(index(toast), last);
}

// A plain TEST with its own engine, because the fixture's SetUp would create the manager from its
// template.
TEST(DialogManagerDirect, WorksWithoutItsTemplate) {
    // A manager added in code, on a canvas, places its dialogs under its own rectangle.
    engine::Engine engine(dialog_test::GameResources());
    engine::GameObject* root = engine::GameObject::Create("Dialogs");
    root->AddComponent<engine::Canvas>();
    auto* dialogs = root->AddComponent<DialogManager>();
    // Checked before any frame has run: the manager must settle on a parent as soon as it is
    // added.
    ASSERT_NE(dialogs->ParentDialog.get(), nullptr);
    EXPECT_EQ(dialogs->ParentDialog.get(), root->transform());

    game::DialogNoti* notice = dialogs->DialogNoti();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->transform()->parent(), root->transform());
    notice->Show("hello");
    engine.StepFrames(20);
    // activeInHierarchy also needs every ancestor to be active, so it says more than activeSelf
    // about a dialog placed under a root built in code.
    EXPECT_TRUE(notice->gameObject()->activeInHierarchy());
}
