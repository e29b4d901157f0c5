// Loading skeleton data: the sample file as a whole, and malformed input, where
// every problem names the file, the JSON path and the reason and nothing loads.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SkeletonTestUtil.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonJson.h"

using namespace engine;

// Loads the sample file through a resolver that hands out fake sprites made with 0.5. A width of
// 0.5 below therefore comes from the sprite, and any other width comes from the file. The counts
// of bones, slots and skins are tied to the sample file, so a change to that file has to be
// matched here.
TEST(SkeletonJsonTest, TheSampleShipLoadsWithEverySection) {
    std::vector<std::string> asked;
    auto data = LoadSkeletonData(skeleton_test::SampleShipPath(), [&](const std::string& path) -> const Sprite* {
        asked.push_back(path);
        // The store is static so that it outlives each call. A plain local would be destroyed on
        // return, while the loaded attachments go on holding the pointers that Get gave out.
        static skeleton_test::FakeSprites sprites;
        return sprites.Get(path, 0.5f);
    });
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, skeleton_test::SampleShipPath());
    EXPECT_EQ(data->bones.size(), 8u);
    // A bone's parent is stored as an index into the bones list and FindBone returns such an
    // index, so the two can be compared directly.
    EXPECT_EQ(data->bones[data->FindBone("barrel")].parent, data->FindBone("turret"));
    // ASSERT rather than EXPECT, because the next lines index into the list and would read past
    // its end if it were too short. The same holds for the skins.
    ASSERT_EQ(data->slots.size(), 7u);
    EXPECT_EQ(data->slots[0].name, "glow") << "slots keep the file's order: back to front";
    EXPECT_EQ(data->slots[0].blend, SlotBlend::ADDITIVE);
    ASSERT_EQ(data->skins.size(), 3u);
    EXPECT_EQ(data->skins[0].name(), "default");
    EXPECT_EQ(data->skins[1].name(), "lv1");
    EXPECT_FLOAT_EQ(data->defaultMix, 0.1f);
    for (const char* name : {"fly", "left", "right", "fire"}) EXPECT_NE(data->FindAnimation(name), nullptr) << name;
    EXPECT_FLOAT_EQ(data->FindAnimation("left")->duration(), 0.35f);
    EXPECT_EQ(data->FindAnimation("fire")->events().size(), 1u);
    // The resolver gets the path as the file writes it, with its folders and without an extension;
    // finding the real image is left to the callback.
    EXPECT_EQ(asked.front(), "Sprites/sample/flame");

    // Sizes default to the sprite's own; "size" stretches.
    const RegionAttachment* flame = data->skins[0].Get(0, 0);
    ASSERT_NE(flame, nullptr);
    EXPECT_FLOAT_EQ(flame->width, 0.5f);
    const Skin* lv2 = data->FindSkin("lv2");
    // The slot is looked up by name here, so this check survives a change in slot order. The flame
    // above is fetched with slot index 0 and depends on "glow" staying first.
    const RegionAttachment* hull = lv2->Get(data->FindSlot("hull"), 0);
    ASSERT_NE(hull, nullptr);
    EXPECT_FLOAT_EQ(hull->width, 0.9f);
    // The file asks for a width of 0.9 where the sprite measures 0.5, so the attachment's own
    // transform has to stretch it by 0.9 / 0.5 = 1.8.
    EXPECT_NEAR(hull->local.cx.x, 0.9f / 0.5f, 1e-5) << "the sprite is stretched to the authored size";
}

// Leaving the resolver out is different from having one that returns null. Without a resolver the
// load succeeds and each sprite pointer stays null; with one, a null result is a problem that
// fails the whole load, as UnresolvedSpritesAreProblems checks.
TEST(SkeletonJsonTest, WithoutAResolverAttachmentsKeepOnlyTheirPaths) {
    auto data = LoadSkeletonData(skeleton_test::SampleShipPath());
    ASSERT_TRUE(data);
    const RegionAttachment* flame = data->skins[0].Get(0, 0);
    EXPECT_EQ(flame->spritePath, "Sprites/sample/flame");
    EXPECT_EQ(flame->sprite, nullptr);
    // Comparing vectors also compares their order, so the longer ".skel.json" has to come before
    // the plain ".json" that it ends with.
    EXPECT_EQ(SkeletonDataExtensions(), (std::vector<std::string>{".skel.json", ".json"}));
}

namespace {

// One malformed file and the first problem it must produce. The strings are plain pointers, which
// is enough because each row is built from string literals that live as long as the program.
struct BadCase {
    // Becomes part of the generated test's name, so it must be unique in the table and use only
    // letters, digits and underscores, as gtest requires.
    const char* name;
    const char* json;
    // Left empty when the problem concerns the document as a whole, such as text that is not JSON
    // or a top level that is not an object.
    const char* path;    // JSON path of the first problem
    const char* reason;  // part of its reason
};

// Cases are listed by name.
[[maybe_unused]] void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
// Pieces to build small files from.
#define BONES R"("bones": [ { "name": "root" }, { "name": "body", "parent": "root" } ])"
// The "body" slot shows the attachment "body" from the start, and a setup attachment that no skin
// holds is itself a problem, so a valid file needs SKINS as well. The second slot, "fx", gives the
// draw order cases something to leave out or to list twice.
#define SLOTS R"("slots": [ { "name": "body", "bone": "body", "attachment": "body" }, { "name": "fx", "bone": "root" } ])"
// The nesting is skin, then slot, then attachment, which is why a problem in here has a path such
// as skins.default.body.body.
#define SKINS R"("skins": { "default": { "body": { "body": { "sprite": "Sprites/body" } } } })"
// Joins the pieces by the compiler's merging of adjacent string literals, so the argument must
// itself be a literal and not a variable. Everything around the animations is valid, which leaves
// the animation as the only source of problems.
#define FILE_WITH(animations) "{" BONES "," SLOTS "," SKINS ", \"animations\": {" animations "} }"
// Puts the given text into the timeline list of "fly", which lasts 1 second. That is why the paths
// begin with animations.fly.timelines[0] and why a key at 1.5 lies after the end. The text may
// hold several timelines separated by commas, as the last row does.
#define TIMELINE(t) FILE_WITH(R"("fly": { "duration": 1, "timelines": [ )" t " ] }")

const BadCase BAD_CASES[] = {
    {"not_json", "{ \"bones\": [ { \"name\": \"root\" } ", "", "not valid JSON: parse error at line 1"},
    {"number_beyond_a_double", R"({ "bones": [ { "name": "root", "length": 1e400 } ] })", "",
     "not valid JSON: number overflow parsing '1e400'"},
    {"not_an_object", "[1, 2]", "", "expected an object"},
    {"no_bones", "{}", "bones", "expected a list of bones"},
    {"unknown_field", R"({ "bones": [ { "name": "root", "rotaton": 4 } ] })", "bones[0].rotaton", "unknown field"},
    {"root_with_parent", R"({ "bones": [ { "name": "root", "parent": "root" } ] })", "bones[0].parent", "the first bone is the root"},
    {"bone_without_parent", R"({ "bones": [ { "name": "root" }, { "name": "arm" } ] })", "bones[1]", "missing \"parent\""},
    {"unknown_parent", R"({ "bones": [ { "name": "root" }, { "name": "arm", "parent": "hips" } ] })", "bones[1].parent", "unknown bone \"hips\""},
    {"parent_after_child", R"({ "bones": [ { "name": "root" }, { "name": "arm", "parent": "hand" }, { "name": "hand", "parent": "root" } ] })",
     "bones[1].parent", "bone \"hand\" must be listed before its child \"arm\""},
    {"duplicate_bone", R"({ "bones": [ { "name": "root" }, { "name": "root", "parent": "root" } ] })", "bones[1].name", "duplicate bone name \"root\""},
    {"bad_position", R"({ "bones": [ { "name": "root", "position": [1] } ] })", "bones[0].position", "expected two numbers [x, y]"},
    {"negative_length", R"({ "bones": [ { "name": "root", "length": -1 } ] })", "bones[0].length", "must not be negative"},
    {"slot_unknown_bone", R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "hips" } ] })", "slots[0].bone", "unknown bone \"hips\""},
    {"bad_blend", R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root", "blend": "screen" } ] })", "slots[0].blend",
     "expected \"normal\" or \"additive\""},
    {"bad_colour", R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root", "color": "#12345" } ] })", "slots[0].color",
     "expected a colour"},
    {"setup_attachment_in_no_skin", R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root", "attachment": "ghost" } ] })",
     "slots[0].attachment", "no skin has an attachment \"ghost\" for slot \"s\""},
    {"skin_unknown_slot", "{" BONES "," SLOTS R"(, "skins": { "lv1": { "wing": { "wing": { "sprite": "Sprites/wing" } } } } })", "skins.lv1.wing",
     "unknown slot \"wing\""},
    {"attachment_without_sprite", "{" BONES "," SLOTS R"(, "skins": { "default": { "body": { "body": { "offset": [0, 1] } } } } })", "skins.default.body.body",
     "missing \"sprite\""},
    {"zero_size", "{" BONES "," SLOTS R"(, "skins": { "default": { "body": { "body": { "sprite": "S", "size": [0, 1] } } } } })",
     "skins.default.body.body.size", "width and height must be positive"},
    {"unknown_attachment_type", "{" BONES "," SLOTS R"(, "skins": { "default": { "body": { "body": { "sprite": "S", "type": "mesh" } } } } })",
     "skins.default.body.body.type", "expected \"region\""},
    {"unknown_property", TIMELINE(R"({ "bone": "body", "property": "rotate", "keys": [ { "time": 0, "value": 1 } ] })"),
     "animations.fly.timelines[0].property", "unknown property \"rotate\""},
    {"bone_property_on_slot", TIMELINE(R"({ "slot": "body", "property": "rotation", "keys": [ { "time": 0, "value": 1 } ] })"),
     "animations.fly.timelines[0].slot", "a rotation timeline drives a bone, not a slot"},
    {"timeline_unknown_bone", TIMELINE(R"({ "bone": "wing", "property": "scale", "keys": [ { "time": 0, "value": 1 } ] })"),
     "animations.fly.timelines[0].bone", "unknown bone \"wing\""},
    {"no_keys", TIMELINE(R"({ "bone": "body", "property": "rotation", "keys": [] })"), "animations.fly.timelines[0].keys",
     "expected a list of keys, at least one"},
    {"keys_out_of_order", TIMELINE(R"({ "bone": "body", "property": "rotation", "keys": [ { "time": 0.5, "value": 1 }, { "time": 0.2, "value": 2 } ] })"),
     "animations.fly.timelines[0].keys[1].time", "keys must be in time order (the key before is at 0.5)"},
    {"key_after_end", TIMELINE(R"({ "bone": "body", "property": "rotation", "keys": [ { "time": 1.5, "value": 1 } ] })"),
     "animations.fly.timelines[0].keys[0].time", "after the end of the animation (duration 1)"},
    {"value_of_wrong_kind", TIMELINE(R"({ "bone": "body", "property": "rotation", "keys": [ { "time": 0, "value": "up" } ] })"),
     "animations.fly.timelines[0].keys[0].value", "expected a number"},
    {"bezier_x_out_of_range", TIMELINE(R"({ "bone": "body", "property": "rotation", "keys": [ { "time": 0, "value": 1, "curve": [1.2, 0, 0.5, 1] } ] })"),
     "animations.fly.timelines[0].keys[0].curve", "must lie from 0 to 1"},
    {"unknown_curve", TIMELINE(R"({ "bone": "body", "property": "rotation", "keys": [ { "time": 0, "value": 1, "curve": "smooth" } ] })"),
     "animations.fly.timelines[0].keys[0].curve", "expected \"linear\", \"stepped\" or a bezier"},
    {"attachment_timeline_unknown_name", TIMELINE(R"({ "slot": "body", "property": "attachment", "keys": [ { "time": 0, "value": "gone" } ] })"),
     "animations.fly.timelines[0].keys[0].value", "no skin has an attachment \"gone\" for slot \"body\""},
    {"curve_on_discrete_key", TIMELINE(R"({ "slot": "body", "property": "attachment", "keys": [ { "time": 0, "value": "body", "curve": "stepped" } ] })"),
     "animations.fly.timelines[0].keys[0].curve", "unknown field"},
    {"draw_order_incomplete", TIMELINE(R"({ "property": "drawOrder", "keys": [ { "time": 0, "value": ["fx"] } ] })"),
     "animations.fly.timelines[0].keys[0].value", "lists 1 of the 2 slots"},
    {"draw_order_duplicate", TIMELINE(R"({ "property": "drawOrder", "keys": [ { "time": 0, "value": ["fx", "fx"] } ] })"),
     "animations.fly.timelines[0].keys[0].value[1]", "slot \"fx\" listed twice"},
    {"event_int_not_whole", TIMELINE(R"({ "property": "event", "keys": [ { "time": 0, "value": "shot", "int": 1.5 } ] })"),
     "animations.fly.timelines[0].keys[0].int", "expected a whole number"},
    {"second_timeline_same_property", TIMELINE(R"({ "bone": "body", "property": "rotation", "keys": [ { "time": 0, "value": 1 } ] },
                 { "bone": "body", "property": "rotation", "keys": [ { "time": 0, "value": 2 } ] })"),
     "animations.fly.timelines[1]", "a second timeline for the same property"},
};
// clang-format on

}  // namespace

// Holds no state of its own; it only ties the table's row type to the parameterised test below.
class BadSkeletonTest : public ::testing::TestWithParam<BadCase> {};

// Runs once for each row of BAD_CASES.
TEST_P(BadSkeletonTest, NamesTheFileThePathAndTheReason) {
    const BadCase& c = GetParam();
    std::vector<SkeletonProblem> problems;
    // The text comes from the row and the file name is only a label for the messages, so nothing
    // is read from disk. The empty resolver keeps sprite lookups out of it; otherwise
    // "Sprites/body" could add a problem of its own.
    auto data = ParseSkeletonData(c.json, "assets/Skeletons/bad.skel.json", {}, problems);
    EXPECT_EQ(data, nullptr) << "a malformed file loads nothing";
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(problems.empty());
    // Only the first problem is compared, because one fault may lead to others further on.
    const SkeletonProblem& p = problems.front();
    EXPECT_EQ(p.file, "assets/Skeletons/bad.skel.json");
    // The path has to match exactly, while the reason below only has to contain the row's text, so
    // a row can quote just the telling part of a message.
    EXPECT_EQ(p.path, c.path) << p.Message();
    EXPECT_NE(p.reason.find(c.reason), std::string::npos) << p.Message();
}

// ValuesIn copies the rows, and the lambda turns each row's name into the test's suffix, so a
// failure is listed under a name such as bad_blend instead of a number.
INSTANTIATE_TEST_SUITE_P(Cases, BadSkeletonTest, ::testing::ValuesIn(BAD_CASES),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Three independent faults, in two bones and a slot, show that the parser carries on after a
// problem. They must come out in the order of the file: bones[0], bones[1], slots[0].
TEST(SkeletonJsonTest, OnePassReportsEveryProblem) {
    std::vector<SkeletonProblem> problems;
    auto data = ParseSkeletonData(
        R"({ "bones": [ { "name": "root", "scale": "big" }, { "name": "a", "parent": "b" } ],
             "slots": [ { "name": "s", "bone": "root", "blend": "x" } ] })",
        "f.json", {}, problems);
    EXPECT_EQ(data, nullptr);
    // The exact count also guards the indexing below and shows that no fault is reported twice.
    ASSERT_EQ(problems.size(), 3u);
    // Message() joins file, path and reason with colons. The reason allows a single number as well
    // as a pair, because a scale may be given either way.
    EXPECT_EQ(problems[0].Message(), "f.json: bones[0].scale: expected a number or two numbers [x, y]");
    EXPECT_EQ(problems[1].Message(), "f.json: bones[1].parent: unknown bone \"b\"");
    EXPECT_EQ(problems[2].path, "slots[0].blend");
}

TEST(SkeletonJsonTest, UnresolvedSpritesAreProblems) {
    std::vector<SkeletonProblem> problems;
    auto data = ParseSkeletonData(
        "{" BONES "," SLOTS "," SKINS "}", "f.json", [](const std::string&) -> const Sprite* { return nullptr; },
        problems);
    EXPECT_EQ(data, nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Message(), "f.json: skins.default.body.body.sprite: sprite \"Sprites/body\" not found");
}

TEST(SkeletonJsonTest, FileErrorsAreLoggedWithTheFileName) {
    std::vector<std::string> logged;
    // The sink is global and captures a local vector by reference, so the previous one is kept and
    // must be put back before this test returns.
    Log::Sink old = Log::SetSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) logged.push_back(m);
    });
    std::vector<SkeletonProblem> problems;
    std::string missing = (skeleton_test::FixtureDir() / "missing.skel.json").string();
    // EXPECT lets the test run on after a failure, so the sink below is restored either way; an
    // ASSERT here could return first and leave the log writing into a dead vector.
    EXPECT_EQ(LoadSkeletonData(missing, {}, &problems), nullptr);
    Log::SetSink(std::move(old));
    ASSERT_EQ(logged.size(), 1u);
    // With no JSON path to name, the message goes straight from the file to the reason.
    EXPECT_EQ(logged[0], missing + ": cannot open the file");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, missing);
}
