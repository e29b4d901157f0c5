// The boss skeletons as the boss code uses them. A boss part is its own object that the
// boss places, every frame, at the position of the bone of its slot "part<k>": so each
// such slot must exist, must show nothing in play (the part draws itself), and its bone
// must stay upright and unscaled through every animation, or the "parts" and "wrecks"
// preview skins — the living bodies and wrecks the templates give the parts — would not
// show what play shows. The phases play the animations named here, and the play field
// is balanced for these sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

using namespace engine;

namespace {

struct BossContract {
    std::string path;
    std::vector<int> parts;               // k of every slot "part<k>"
    std::vector<std::string> animations;  // what the kind's phases play
    float minWidth, maxWidth;             // world units across, parts on, glows left out
    std::vector<std::string> bones;       // anchors the templates follow
};

const std::vector<BossContract>& Contracts() {
    static const std::vector<BossContract> c = {
        {"skeletons/bosses/boss1", {1, 2, 3, 4, 5, 6}, {"idle"}, 4.0f, 5.0f, {}},
        {"skeletons/bosses/boss2", {1, 2, 3, 4}, {"idle", "anim2"}, 4.2f, 5.6f, {}},
        {"skeletons/bosses/boss3", {1, 2, 3, 4, 5, 6, 7}, {"idle"}, 4.4f, 6.1f, {}},
        {"skeletons/bosses/boss3stage0", {1, 2, 3, 4, 5}, {"idle"}, 4.4f, 5.6f, {"laser"}},
        {"skeletons/bosses/boss4", {1, 2, 3, 4, 5}, {"idle"}, 4.6f, 5.6f, {"rail0", "rail1", "rail2"}},
        {"skeletons/bosses/boss5", {1, 2, 3, 4, 5, 6}, {"idle"}, 4.8f, 5.8f, {}},
        {"skeletons/bosses/boss6", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {"idle", "rage"}, 5.0f, 6.0f, {}},
        {"skeletons/bosses/boss7", {1, 2, 3, 4, 5, 6, 7, 8}, {"idle"}, 5.8f, 6.8f, {"top"}},
        {"skeletons/bosses/boss7_top", {9, 10}, {"idle", "flying"}, 3.0f, 4.6f, {}},
        {"skeletons/bosses/boss8", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {"idle"}, 5.2f, 6.2f, {}},
        {"skeletons/bosses/boss9", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {"idle"}, 5.4f, 6.4f, {}},
        {"skeletons/bosses/boss10", {1, 2, 3, 4, 5, 6, 7}, {"idle"}, 5.5f, 6.5f, {}},
        {"skeletons/bosses/miniboss1", {1, 2, 3, 4}, {"taunt", "fire"}, 2.0f, 3.0f, {}},
        {"skeletons/bosses/miniboss2", {1, 2, 3, 4, 5, 6}, {"idle"}, 2.0f, 3.0f, {}},
        {"skeletons/bosses/miniboss3", {1, 2, 3}, {"idle"}, 2.0f, 3.0f, {}},
        {"skeletons/bosses/miniboss4", {1}, {"idle"}, 2.0f, 3.0f, {"eyeConnectL", "eyeConnectR", "eyeL", "eyeR"}},
    };
    return c;
}

// Test names and failures show the skeleton, not the record's bytes.
void PrintTo(const BossContract& c, std::ostream* os) { *os << c.path; }

std::string PartSlot(int k) { return "part" + std::to_string(k); }

class BossArt : public ::testing::TestWithParam<BossContract> {
protected:
    void SetUp() override {
        EngineConfig config;
        config.resourceRoots = {QUORVEX_ASSETS_DIR};
        _engine = std::make_unique<Engine>(config);
        data = _engine->resources().Get<SkeletonData>(GetParam().path);
        ASSERT_NE(data, nullptr) << GetParam().path << " does not load";
    }
    // A skeleton in `skin`, posed at `time` of `animation` ("" for the setup pose).
    std::unique_ptr<engine::Skeleton> Posed(const std::string& skin, const std::string& animation = "",
                                            float time = 0) {
        auto s = std::make_unique<engine::Skeleton>(*data);
        EXPECT_TRUE(s->SetSkin(skin)) << GetParam().path << ": no skin \"" << skin << "\"";
        s->SetSlotsToSetupPose();
        if (!animation.empty()) {
            AnimationState state(*data);
            state.SetAnimation(0, animation, true);
            state.Update(time);
            state.Apply(*s);
        }
        s->UpdateWorldTransform();
        return s;
    }
    static const Sprite* Shown(const engine::Skeleton& s, const std::string& slot) {
        const Slot* found = s.FindSlot(slot);
        return found && found->attachment() ? found->attachment()->sprite : nullptr;
    }

    const SkeletonData* data = nullptr;

private:
    std::unique_ptr<Engine> _engine;
};

TEST_P(BossArt, PlaysTheAnimationsOfItsPhases) {
    for (const std::string& a : GetParam().animations)
        EXPECT_NE(data->FindAnimation(a), nullptr) << GetParam().path << ": no animation \"" << a << "\"";
    for (const std::string& b : GetParam().bones)
        EXPECT_GE(data->FindBone(b), 0) << GetParam().path << ": no bone \"" << b << "\"";
}

TEST_P(BossArt, PartSlotsAreEmptyInPlayAndPreviewEachPartAliveAndWrecked) {
    auto play = Posed("body"), alive = Posed("parts"), wrecked = Posed("wrecks");
    for (int k : GetParam().parts) {
        const std::string slot = PartSlot(k);
        ASSERT_NE(play->FindSlot(slot), nullptr) << GetParam().path << ": no slot \"" << slot << "\"";
        EXPECT_EQ(Shown(*play, slot), nullptr) << GetParam().path << ": " << slot << " would draw the part twice";
        const Sprite* living = Shown(*alive, slot);
        const Sprite* wreck = Shown(*wrecked, slot);
        EXPECT_NE(living, nullptr) << GetParam().path << ": skin parts shows nothing in " << slot;
        EXPECT_NE(wreck, nullptr) << GetParam().path << ": skin wrecks shows nothing in " << slot;
        if (living && wreck) {
            EXPECT_NE(living, wreck) << GetParam().path << ": " << slot << " has no wreck of its own";
        }
    }
}

TEST_P(BossArt, IsTheSizeThePlayFieldIsBalancedFor) {
    auto s = Posed("parts");
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    for (const Slot* slot : s->drawOrder()) {
        const RegionAttachment* a = slot->attachment();
        if (!a || !a->sprite || slot->data().blend == SlotBlend::ADDITIVE) continue;
        const Vector2 size = a->sprite->size(), pivot = a->sprite->pivot;
        const Affine m = slot->bone().worldMatrix() * a->local;
        for (float fx : {-pivot.x, 1 - pivot.x})
            for (float fy : {-pivot.y, 1 - pivot.y}) {
                const float x = m.MultiplyPoint({fx * size.x, fy * size.y, 0}).x;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
            }
    }
    const float width = maxX - minX;
    EXPECT_GE(width, GetParam().minWidth) << GetParam().path;
    EXPECT_LE(width, GetParam().maxWidth) << GetParam().path;
}

TEST_P(BossArt, PartBonesStayUprightAndUnscaledThroughEveryAnimation) {
    for (const Animation& animation : data->animations) {
        for (int step = 0; step <= 12; ++step) {
            const float time = animation.duration() * static_cast<float>(step) / 12.0f;
            auto s = Posed("parts", animation.name(), time);
            for (int k : GetParam().parts) {
                const Slot* slot = s->FindSlot(PartSlot(k));
                if (!slot) continue;  // reported by the slot test
                const Bone& bone = slot->bone();
                const float turn = std::remainder(bone.worldRotation(), 360.0f);
                const Vector2 scale = bone.worldScale();
                EXPECT_NEAR(turn, 0.0f, 0.5f) << GetParam().path << " " << animation.name() << " at " << time
                                              << " s: bone " << bone.data().name << " of part " << k << " turns";
                EXPECT_NEAR(scale.x, 1.0f, 0.01f) << GetParam().path << " " << animation.name() << " at " << time
                                                  << " s: bone " << bone.data().name << " of part " << k;
                EXPECT_NEAR(scale.y, 1.0f, 0.01f) << GetParam().path << " " << animation.name() << " at " << time
                                                  << " s: bone " << bone.data().name << " of part " << k;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossArt, ::testing::ValuesIn(Contracts()),
                         [](const ::testing::TestParamInfo<BossContract>& info) {
                             return info.param.path.substr(info.param.path.find_last_of('/') + 1);
                         });

}  // namespace
