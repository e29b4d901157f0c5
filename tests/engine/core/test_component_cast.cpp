// Component lookups by type answer exactly as dynamic_cast does, though they remember
// each class's answer: bases, interfaces reached through a second base (the pointer
// moved to them), the order of several matches, and a component half torn down, whose
// class is for the moment one of its bases and must not teach the lookup otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

struct Marked {
    virtual ~Marked() = default;
    int mark = 7;
};

class Hull : public Behaviour {};
class ArmouredHull : public Hull, public Marked {};
class Cargo : public Behaviour {};

// While a Probe part of a Special is destroyed, the object is no longer a Special.
class Special;
class Probe : public Behaviour {
public:
    ~Probe() override;
    bool* sawSpecial = nullptr;
};
class Special : public Probe {};
Probe::~Probe() {
    if (sawSpecial) *sawSpecial = ComponentCast<Special>(this) != nullptr;
}

}  // namespace

TEST(ComponentCast, LookupsAnswerAsTheCastDoesEveryTimeTheyAreAsked) {
    Engine engine;
    GameObject* go = GameObject::Create("Ship");
    Hull* hull = go->AddComponent<Hull>();
    Cargo* cargo = go->AddComponent<Cargo>();
    ArmouredHull* armour = go->AddComponent<ArmouredHull>();
    for (int round = 0; round < 2; ++round) {  // the second round answers from what was learnt
        SCOPED_TRACE(round);
        EXPECT_EQ(go->GetComponent<Hull>(), hull) << "the first match in component order";
        EXPECT_EQ(go->GetComponent<ArmouredHull>(), armour);
        EXPECT_EQ(go->GetComponent<Cargo>(), cargo);
        Marked* marked = go->GetComponent<Marked>();
        ASSERT_EQ(marked, dynamic_cast<Marked*>(armour)) << "the interface's own place in the object";
        EXPECT_EQ(marked->mark, 7);
        EXPECT_EQ(go->GetComponent<Special>(), nullptr);
        std::vector<Hull*> hulls;
        go->GetComponents(hulls);
        EXPECT_EQ(hulls, (std::vector<Hull*>{hull, armour}));
        std::vector<Behaviour*> all;
        go->GetComponents(all);
        EXPECT_EQ(all.size(), 3u);
        for (Component* c :
             {static_cast<Component*>(hull), static_cast<Component*>(cargo), static_cast<Component*>(armour)}) {
            EXPECT_EQ(ComponentCast<ArmouredHull>(c), dynamic_cast<ArmouredHull*>(c));
            EXPECT_EQ(ComponentCast<Marked>(c), dynamic_cast<Marked*>(c));
            EXPECT_EQ(ComponentCast<Hull>(c), dynamic_cast<Hull*>(c));
        }
    }
    EXPECT_EQ(engine.world().FindObjectOfType<ArmouredHull>(), armour);
    EXPECT_EQ(ComponentCast<Hull>(nullptr), nullptr);
}

TEST(ComponentCast, AComponentHalfTornDownIsNotItsOwnClassAndTeachesNothing) {
    Engine engine;
    GameObject* first = GameObject::Create("First");
    bool sawSpecial = true;
    // The first question about Special is asked while a Special is half destroyed.
    first->AddComponent<Special>()->sawSpecial = &sawSpecial;
    Destroy(first);
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(sawSpecial) << "a Probe part being destroyed is no Special any more";
    GameObject* second = GameObject::Create("Second");
    Special* live = second->AddComponent<Special>();
    EXPECT_EQ(second->GetComponent<Special>(), live) << "a live Special is still one";
    EXPECT_EQ(second->GetComponent<Probe>(), live);
}
