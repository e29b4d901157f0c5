// Malformed templates: each case gives its exact messages (file, node, field,
// reason), the template loads as null, nothing crashes, and the asset checker
// returns the same problems. The content check over the fixture folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "AssetTestSupport.h"
#include "TestComponents.h"
#include "engine/assets/AssetCheck.h"
#include "engine/assets/Resources.h"

using namespace engine;
using namespace assets_test;

namespace {

// One malformed template with the messages that loading it must log. The test writes the files,
// loads templates/bad and compares, so adding a case takes only a new row in the table.
struct Case {
    // Becomes part of the GoogleTest name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string bad;  // templates/bad.json
    // Further files as path under the asset root, then text; empty when the bad template refers to
    // nothing that exists.
    std::vector<std::pair<std::string, std::string>> others;
    // Lines that start with F belong to bad.json; the rest belong to a template it refers to and
    // follow the message of the field that refers to it.
    std::vector<std::string> messages;  // in the order they are logged
};

// GoogleTest finds this by argument lookup and prints the case name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Doubles as the filter that separates the bad template's own messages from those of other files.
// It is defined before the test registration below, so it is constructed by the time the table is
// built.
const std::string F = "assets/templates/bad.json: ";

// The instanced template of the override cases: two namesakes at its root.
const std::string BASE = R"({"name": "Base", "children": [
  {"name": "Body", "children": [{"name": "Gun", "components": [{"type": "TestGun"}]}]},
  {"name": "Twin"}, {"name": "Twin"}]})";

// Wraps field text in a template with one TestProbe: "Steps": 3 becomes {"components": [{"type":
// "TestProbe", "Steps": 3}]}. The text is pasted in as it stands, so it must be valid JSON
// members, and not empty, or the comma before it would make the case a syntax error. A non-empty
// children text must be a whole JSON list.
std::string Probe(const std::string& fields, const std::string& children = "") {
    return R"({"components": [{"type": "TestProbe", )" + fields + "}]" +
           (children.empty() ? "" : ", \"children\": " + children) + "}";
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"RecordFieldOfWrongKind",
         R"({"components": [{"type": "TestEnemy", "CharacterInfo": {"Speed": "fast"}}]})",
         {},
         {F + "TestEnemy.CharacterInfo.Speed: expected a number"}},
        {"FractionForAnInteger",
         R"({"components": [{"type": "TestEnemy", "CharacterInfo": {"Hp": 2.5}}]})",
         {},
         {F + "TestEnemy.CharacterInfo.Hp: expected an integer"}},
        {"ProblemInsideAChild",
         R"({"children": [{"name": "Body", "children": [{"name": "Gun", "components": [{"type": "TestGun", "Damage": "x"}]}]}]})",
         {},
         {F + "children Body/Gun: TestGun.Damage: expected an integer"}},
        {"UnknownComponentType",
         R"({"components": [{"type": "TestNope"}]})",
         {},
         {F + "components[0]: unknown component type 'TestNope'"}},
        {"UnknownField",
         R"({"components": [{"type": "TestEnemy", "Scor": 1}]})",
         {},
         {F + "TestEnemy.Scor: unknown field"}},
        {"UnknownRecordField",
         R"({"components": [{"type": "TestEnemy", "CharacterInfo": {"HP": 1}}]})",
         {},
         {F + "TestEnemy.CharacterInfo.HP: unknown field"}},
        {"ListWhereARecordWasExpected",
         R"({"components": [{"type": "TestEnemy", "CharacterInfo": [1]}]})",
         {},
         {F + "TestEnemy.CharacterInfo: expected an object (a record)"}},
        {"NumberWhereAListWasExpected", Probe(R"("Steps": 3)"), {}, {F + "TestProbe.Steps: expected a list"}},
        {"BadListElement",
         Probe(R"("Parts": [{"Hp": 1}, {"Hp": "x"}])"),
         {},
         {F + "TestProbe.Parts[1].Hp: expected an integer"}},
        {"IntegerOutOfRange", Probe(R"("Small": 256)"), {}, {F + "TestProbe.Small: expected an integer from 0 to 255"}},
        {"NegativeForUnsigned",
         Probe(R"("Small": -1)"),
         {},
         {F + "TestProbe.Small: expected an integer from 0 to 255"}},
        {"UnknownEnumName",
         Probe(R"("Kind": "HUGE")"),
         {},
         {F + "TestProbe.Kind: unknown name 'HUGE' (expected one of: SMALL, MEDIUM, BIG)"}},
        {"EnumWithoutNames",
         Probe(R"("Raw": "X")"),
         {},
         {F + "TestProbe.Raw: expected an integer (this enum has no registered names)"}},
        {"ShortHexColour",
         Probe(R"("Tint": "#12345")"),
         {},
         {F + "TestProbe.Tint: expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] from 0 to 1"}},
        {"ColourOutOfRange",
         Probe(R"("Tint": [1, 2, 0])"),
         {},
         {F + "TestProbe.Tint: expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] from 0 to 1"}},
        {"Vector2WithThreeNumbers",
         Probe(R"("Dir": [1, 2, 3])"),
         {},
         {F + "TestProbe.Dir: expected [x, y] or {\"x\": x, \"y\": y}"}},
        {"ShortRect", Probe(R"("Area": [1, 2, 3])"), {}, {F + "TestProbe.Area: expected [x, y, width, height]"}},
        {"NumberForABool", Probe(R"("Flag": 1)"), {}, {F + "TestProbe.Flag: expected true or false"}},
        {"IntegerBelowTheFieldsRange",
         Probe(R"("Lives": -1)"),
         {},
         {F + "TestProbe.Lives: expected a number from 0 to 9"}},
        {"NumberAboveTheFieldsRange",
         Probe(R"("Delay": 2.51)"),
         {},
         {F + "TestProbe.Delay: expected a number from 0 to 2.5"}},
        {"FloatBeyondAFloat",
         Probe(R"("Speed": 1e39)"),
         {},
         {F + "TestProbe.Speed: a number beyond the range of a float (about 3.4e38 either way)"}},
        {"VectorBeyondAFloat",
         Probe(R"("Offset": {"x": 0, "y": -1e39})"),
         {},
         {F + "TestProbe.Offset: a number beyond the range of a float (about 3.4e38 either way)"}},
        {"NumberForAString", Probe(R"("Label": 5)"), {}, {F + "TestProbe.Label: expected a string"}},
        {"ReferenceToAMissingChild",
         Probe(R"("Target": {"ref": "Body/Nope"})", R"([{"name": "Body"}])"),
         {},
         {F + "TestProbe.Target: 'Body/Nope' not found (expected a GameObject)"}},
        {"ReferenceToAnObjectWithoutTheComponent",
         Probe(R"("MainGun": {"ref": "Body"})", R"([{"name": "Body"}])"),
         {},
         {F + "TestProbe.MainGun: 'Body' has no TestGun"}},
        {"RootWithoutTheComponent",
         Probe(R"("MainGun": {"ref": ""})"),
         {},
         {F + "TestProbe.MainGun: the root has no TestGun"}},
        {"ReferenceAsAPlainString",
         Probe(R"("Target": "Body")"),
         {},
         {F + "TestProbe.Target: expected {\"ref\": path}, {\"template\": path} or null"}},
        {"ReferenceWithAStrayKey",
         Probe(R"("Target": {"ref": "", "path": 1})"),
         {},
         {F + "TestProbe.Target: unexpected key 'path' in a reference"}},
        {"ReferenceToAMissingTemplate",
         Probe(R"("Bullet": {"template": "templates/none"})"),
         {},
         {F + "TestProbe.Bullet: no template 'templates/none'"}},
        {"ReferenceOutsideTheRoots",
         Probe(R"("Bullet": {"template": "../x"})"),
         {},
         {F + "TestProbe.Bullet: '../x' is not a resource path"}},
        {"ReferenceToAMissingChildOfATemplate",
         Probe(R"("Bullet": {"template": "templates/b1", "ref": "Nope"})"),
         {{"templates/b1.json", R"({"name": "B1"})"}},
         {F + "TestProbe.Bullet: 'Nope' in template 'templates/b1' not found (expected a GameObject)"}},
        {"TemplateRootWithoutTheComponent",
         Probe(R"("MainGun": {"template": "templates/b1"})"),
         {{"templates/b1.json", R"({"name": "B1"})"}},
         {F + "TestProbe.MainGun: template 'templates/b1' has no TestGun"}},
        {"ReferencedTemplateIsMalformed",
         Probe(R"("Bullet": {"template": "templates/b2"})"),
         {{"templates/b2.json", R"({"components": [{"type": "TestNope"}]})"}},
         {F + "TestProbe.Bullet: template 'templates/b2' did not load",
          "assets/templates/b2.json: components[0]: unknown component type 'TestNope'"}},
        {"ReferencedTemplateHasABrokenReference",
         Probe(R"("Bullet": {"template": "templates/b3"})"),
         {{"templates/b3.json", R"({"components": [{"type": "TestGun", "Bullet": {"template": "templates/none"}}]})"}},
         {F + "TestProbe.Bullet: template 'templates/b3' did not load",
          "assets/templates/b3.json: TestGun.Bullet: no template 'templates/none'"}},
        {"MissingResource", Probe(R"("Notes": "notes/none")"), {}, {F + "TestProbe.Notes: no TextAsset 'notes/none'"}},
        {"JsonSyntaxError",
         "{\"name\": \"X\",\n  \"tag\": }",
         {},
         {F + "invalid JSON: parse error at line 2, column 10: syntax error while parsing value - unexpected '}'; "
              "expected '[', '{', or a literal"}},
        {"NumberBeyondADouble",
         R"({"transform": {"position": [0.0, -1e392.0]}})",
         {},
         {F + "invalid JSON: number overflow parsing '-1e392'"}},
        {"RootIsNotAnObject", "[1]", {}, {F + "expected an object (a template node)"}},
        {"UnknownNodeKey",
         R"({"nmae": "X"})",
         {},
         {F + "nmae: unknown key (expected name, tag, layer, active, transform, components or children)"}},
        {"UnknownLayer", R"({"layer": "Nope"})", {}, {F + "layer: unknown layer 'Nope'"}},
        {"LayerOutOfRange", R"({"layer": 32})", {}, {F + "layer: expected a layer name or an index from 0 to 31"}},
        {"NameNotAString",
         R"({"name": 3, "active": "yes"})",
         {},
         {F + "name: expected a string", F + "active: expected true or false"}},
        {"ChildNotAnObject", R"({"children": [3]})", {}, {F + "children[0]: expected an object (a node)"}},
        {"ComponentWithoutType", R"({"components": [{"Damage": 1}]})", {}, {F + "components[0]: missing \"type\""}},
        {"TransformTypeAsAComponent",
         R"({"components": [{"type": "TestRect"}]})",
         {},
         {F + "components[0]: 'TestRect' is a transform type: name it as \"transform\": {\"type\": \"TestRect\"}"}},
        {"EnabledOnAPlainComponent",
         R"({"components": [{"type": "TestData", "enabled": false}]})",
         {},
         {F + "TestData.enabled: 'TestData' is not a behaviour and has no enabled flag"}},
        {"BadTransformValues",
         R"({"transform": {"position": "up", "rotation": "x", "scale": [1]}})",
         {},
         {F + "transform.position: expected [x, y], [x, y, z] or {\"x\": x, \"y\": y, \"z\": z}",
          F + "transform.rotation: expected degrees about z or [x, y, z]",
          F + "transform.scale: expected a number, [x, y] or [x, y, z]"}},
        {"UnknownTransformType",
         R"({"transform": {"type": "Nope"}})",
         {},
         {F + "transform.type: unknown transform type 'Nope'"}},
        {"NotATransformType",
         R"({"transform": {"type": "TestGun"}})",
         {},
         {F + "transform.type: 'TestGun' is not a transform type"}},
        {"FieldThePlainTransformLacks",
         R"({"transform": {"Size": [1, 2]}})",
         {},
         {F + "Transform.Size: unknown field"}},
        {"InstanceOfAMissingTemplate",
         R"({"children": [{"template": "templates/none", "name": "Gun"}]})",
         {},
         {F + "children Gun: template: no template 'templates/none'"}},
        {"ProblemInAnInstanceOverride",
         R"({"children": [{"template": "templates/b1", "name": "Gun", "components": [{"type": "TestGun", "Damage": "x"}]}]})",
         {{"templates/b1.json", R"({"name": "B1"})"}},
         {F + "children Gun: TestGun.Damage: expected an integer"}},
        {"UnknownKeyOnAnInstance",
         R"({"template": "templates/base", "nmae": "X"})",
         {{"templates/base.json", BASE}},
         {F + "nmae: unknown key (expected template, name, tag, layer, active, transform, components, children or "
              "overrides)"}},
        {"OverridesOnAPlainNode",
         R"({"overrides": {"Body": {}}})",
         {},
         {F + "overrides: only an instance of a template (a node with \"template\") has overrides"}},
        {"OverridesNotAnObject",
         R"({"template": "templates/base", "overrides": [{"Body": {}}]})",
         {{"templates/base.json", BASE}},
         {F + "overrides: expected an object of paths to the objects it overrides"}},
        {"OverridePathsThatNameNothing",
         R"({"template": "templates/base", "overrides": {"Bdy": {}, "Body/Gnu": {"active": false}, "Body//Gun": {},
             "Body/Gun/Muzzle": {}, "Body": 3, "": {"active": false}}})",
         {{"templates/base.json", BASE}},
         {F + "overrides: '' is the instance itself: give its keys on the instance node",
          F + "overrides: 'Bdy' in template 'templates/base' not found (its root has no child 'Bdy')",
          F + "overrides: 'Body': expected an object (the keys to override)",
          F + "overrides: 'Body//Gun' in template 'templates/base' not found (an empty name after 'Body')",
          F + "overrides: 'Body/Gnu' in template 'templates/base' not found ('Body' has no child 'Gnu')",
          F + "overrides: 'Body/Gun/Muzzle' in template 'templates/base' not found ('Body/Gun' has no child "
              "'Muzzle')"}},
        {"OverridePathThroughNamesakes",
         R"({"template": "templates/base", "overrides": {"Twin/Lamp": {}}})",
         {{"templates/base.json", BASE}},
         {F + "overrides: 'Twin/Lamp' in template 'templates/base' is ambiguous (its root has 2 children named "
              "'Twin')"}},
        {"OverridePathOfAChildInstance",
         R"({"children": [{"template": "templates/base", "name": "Left", "overrides": {"Body/Nope": {}}}]})",
         {{"templates/base.json", BASE}},
         {F + "children Left: overrides: 'Body/Nope' in template 'templates/base' not found ('Body' has no child "
              "'Nope')"}},
        {"OverrideInsideAReplacedObject",
         R"({"template": "templates/base", "overrides": {"Body": {"template": "templates/b1"}, "Body/Gun": {}}})",
         {{"templates/base.json", BASE}, {"templates/b1.json", R"({"name": "B1"})"}},
         {F + "overrides: 'Body/Gun' lies inside 'Body', which is replaced: give its keys in the replacing node"}},
        {"ReplacementByAMissingTemplate",
         R"({"template": "templates/base", "overrides": {"Body": {"template": "templates/none"}}})",
         {{"templates/base.json", BASE}},
         {F + "children Body: template: no template 'templates/none'"}},
        {"ProblemsInsideOverrideEntries",
         R"({"template": "templates/base", "overrides": {
             "Body/Gun": {"nmae": "X", "components": [{"type": "TestGun", "Damage": "x"}]}, "Body": {"overrides": {}}}})",
         {{"templates/base.json", BASE}},
         {F + "children Body: overrides: only an instance of a template (a node with \"template\") has overrides",
          F + "children Body/Gun: nmae: unknown key (expected name, tag, layer, active, transform, components or "
              "children)",
          F + "children Body/Gun: TestGun.Damage: expected an integer"}},
        {"EveryProblemOfAFileIsReported",
         R"({"layer": "Nope", "components": [{"type": "TestEnemy", "Score": "x", "CharacterInfo": {"Hp": "y"}}]})",
         {},
         {F + "layer: unknown layer 'Nope'", F + "TestEnemy.CharacterInfo.Hp: expected an integer",
          F + "TestEnemy.Score: expected an integer"}},
    };
    return cases;
}

// AssetsTest already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MalformedTemplateTest : public AssetsTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

// Each case goes through three passes: a first load that must log the exact messages, a second
// that must stay silent, and the checker, which must return the file's own problems again although
// the load has already failed.
TEST_P(MalformedTemplateTest, FailsWithItsExactMessages) {
    const Case& c = GetParam();
    Write("templates/bad.json", c.bad);
    // These files have to exist before the load, because references to other templates are
    // resolved during it.
    for (const auto& [path, text] : c.others) Write(path, text);

    EXPECT_EQ(Resources::Load<GameObject>("templates/bad"), nullptr);
    // Missing resources are also logged by Resources itself (naming the roots); not part of the case.
    std::vector<std::string> logged;
    // TakeErrors also empties the list, which the "reported once" check further down relies on.
    // Calling rfind with position 0 can only match at the start, so it works as a prefix test.
    for (const std::string& e : TakeErrors())
        if (e.rfind("Resources: ", 0) != 0) logged.push_back(e);
    // Comparing whole lists makes a surplus message or a changed order fail, not just a missing
    // one.
    EXPECT_EQ(logged, c.messages);

    // The failure is remembered: still null, with nothing logged again.
    EXPECT_EQ(Resources::Load<GameObject>("templates/bad"), nullptr);
    EXPECT_TRUE(errors.empty()) << "reported once";
    // The checker answers for the one template asked about. In ReferencedTemplateIsMalformed, for
    // example, the line about bad.json stays and the line about b2.json is left out.
    std::vector<std::string> own;
    for (const std::string& m : c.messages)
        if (m.rfind(F, 0) == 0) own.push_back(m);
    std::vector<std::string> checked;
    // Message() gives the same text as the log, file prefix included, so the two lists can be
    // compared directly.
    for (const AssetProblem& p : resources().CheckTemplate("templates/bad")) checked.push_back(p.Message());
    EXPECT_EQ(checked, own);
}

// The lambda puts the case name where GoogleTest would otherwise put an index, giving names such
// as Templates/MalformedTemplateTest.FailsWithItsExactMessages/UnknownField.
INSTANTIATE_TEST_SUITE_P(Templates, MalformedTemplateTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// -- The content check over the fixtures ---------------------------------------------------

TEST(AssetCheckTest, ReportsEveryProblemUnderAFolderWithoutLogging) {
    auto fixtures = std::filesystem::path(__FILE__).parent_path() / "fixtures";
    std::vector<std::string> logged;
    auto previous = Log::SetSink([&](LogLevel level, const std::string& m) {
        if (level >= LogLevel::Warning) logged.push_back(m);
    });
    {
        Engine e(EngineConfig{1, {fixtures.string()}});
        EXPECT_EQ(ListTemplates(e.resources()),
                  (std::vector<std::string>{"templates/bad/kinds", "templates/bad/loop_a", "templates/bad/loop_b",
                                            "templates/bad/syntax", "templates/good/gun", "templates/good/ship"}));
        std::vector<std::string> messages;
        for (const AssetProblem& p : CheckTemplates(e.resources())) messages.push_back(p.Message());
        EXPECT_EQ(
            messages,
            (std::vector<std::string>{
                "fixtures/templates/bad/kinds.json: TestEnemy.CharacterInfo.Speed: expected a number",
                "fixtures/templates/bad/kinds.json: TestEnemy.Scor: unknown field",
                "fixtures/templates/bad/kinds.json: children Body: TestGun.Damage: expected an integer",
                "fixtures/templates/bad/loop_a.json: children B: template: template 'templates/bad/loop_b' did not "
                "load",
                "fixtures/templates/bad/loop_b.json: children A: template: instance cycle: templates/bad/loop_a -> "
                "templates/bad/loop_b -> templates/bad/loop_a",
                "fixtures/templates/bad/syntax.json: invalid JSON: parse error at line 3, column 1: syntax error "
                "while parsing object key - unexpected end of input; expected string literal"}));
        // The good templates loaded, and their references hold.
        GameObject* ship = e.resources().LoadTemplate("templates/good/ship");
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->transform()->Find("Gun")->gameObject()->GetComponent<TestGun>()->Damage, 3);
    }
    Log::SetSink(std::move(previous));
    EXPECT_TRUE(logged.empty()) << ::testing::PrintToString(logged);
}
