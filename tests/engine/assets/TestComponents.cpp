#include "TestComponents.h"

namespace assets_test {

// The hooks only append, so a test that compares the whole list has to start from an empty one.
std::vector<std::string> g_hooks;

QV_COMPONENT(TestTracker, engine::Behaviour) { f.Add("Mark", &TestTracker::Mark); }

QV_COMPONENT(TestGun, engine::Behaviour) {
    f.Add("Damage", &TestGun::Damage)
        .Add("Bullet", &TestGun::Bullet)
        .Add("Twin", &TestGun::Twin)
        .Add("Ammo", &TestGun::Ammo);
}

QV_COMPONENT(TestProbe, engine::Behaviour) {
    f.Add("Flag", &TestProbe::Flag).Add("Count", &TestProbe::Count).Add("Small", &TestProbe::Small);
    f.Add("Big", &TestProbe::Big).Add("Speed", &TestProbe::Speed).Add("Precise", &TestProbe::Precise);
    f.Add("Label", &TestProbe::Label).Add("Dir", &TestProbe::Dir).Add("Offset", &TestProbe::Offset);
    f.Add("Tint", &TestProbe::Tint).Add("Area", &TestProbe::Area).Add("Kind", &TestProbe::Kind);
    f.Add("Raw", &TestProbe::Raw).Add("Info", &TestProbe::Info).Add("Steps", &TestProbe::Steps);
    f.Add("Parts", &TestProbe::Parts).Add("Notes", &TestProbe::Notes).Add("Target", &TestProbe::Target);
    f.Add("Anchor", &TestProbe::Anchor).Add("MainGun", &TestProbe::MainGun).Add("Bullet", &TestProbe::Bullet);
    f.Add("Spots", &TestProbe::Spots).Add("Socket", &TestProbe::Socket);
    f.Add("Lives", &TestProbe::Lives).Range(0, 9).Add("Delay", &TestProbe::Delay).Range(0, 2.5);
}

QV_COMPONENT(TestCharacter, engine::Behaviour) { f.Add("CharacterInfo", &TestCharacter::CharacterInfo); }
// Naming TestCharacter as the base lets a template set CharacterInfo on a TestEnemy without
// listing it again.
QV_COMPONENT(TestEnemy, TestCharacter) { f.Add("Score", &TestEnemy::Score); }
QV_COMPONENT(TestData, engine::Component) { f.Add("Value", &TestData::Value); }
QV_COMPONENT(TestRect, engine::Transform) { f.Add("Size", &TestRect::Size); }

}  // namespace assets_test
