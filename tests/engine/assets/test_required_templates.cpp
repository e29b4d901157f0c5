// Required content: a template the run cannot go on without either instantiates, or
// fails the run with a reason that names what it is, the template and the file of
// every problem behind it. Resources keep every reported failure for that reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "TestComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/device/Application.h"

using namespace engine;
using namespace assets_test;

namespace {

using RequiredTemplateTest = AssetsTest;

struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    /// Lines the failure must hold, in this order (after the "did not load" line).
    std::vector<std::string> lines;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RequiredTemplateCase : public AssetsTest, public ::testing::WithParamInterface<Case> {};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"MissingTemplate", {}, {"templates/screen.json: missing (looked for .json in "}},
        {"MalformedTemplate",
         {{"templates/screen.json", R"({"components": [{"type": "TestGun", "Damage": "x"}]})"}},
         {"assets/templates/screen.json: TestGun.Damage: expected an integer"}},
        {"BrokenTemplateItRefersTo",
         {{"templates/screen.json",
           R"({"components": [{"type": "TestGun", "Bullet": {"template": "templates/shot"}}]})"},
          {"templates/shot.json", "{\"name\": "}},
         {"assets/templates/screen.json: TestGun.Bullet: template 'templates/shot' did not load",
          "assets/templates/shot.json: invalid JSON"}},
        {"MissingResourceItNames",
         {{"templates/screen.json", R"({"components": [{"type": "TestProbe", "Notes": "notes/intro"}]})"}},
         {"notes/intro.json: missing (looked for .json, .txt, .xml in ",
          "assets/templates/screen.json: TestProbe.Notes: no TextAsset 'notes/intro'"}},
    };
    return cases;
}

}  // namespace

TEST_P(RequiredTemplateCase, FailsTheRunNamingTheFilesAtFault) {
    const Case& c = GetParam();
    for (const auto& [path, text] : c.files) Write(path, text);

    EXPECT_EQ(InstantiateRequired("templates/screen", "the title screen"), nullptr);
    ASSERT_TRUE(Application::failed());
    EXPECT_TRUE(Application::quitRequested()) << "the run ends after this frame";
    const std::string& reason = Application::failure();
    EXPECT_EQ(reason.rfind("the title screen (templates/screen) did not load:\n", 0), 0u) << reason;
    size_t at = 0;
    for (const std::string& line : c.lines) {
        const size_t found = reason.find("\n  " + line, at);
        ASSERT_NE(found, std::string::npos) << "'" << line << "' in order in:\n" << reason;
        at = found + 1;
    }
    EXPECT_NE(std::find(errors.begin(), errors.end(), reason), errors.end()) << "the reason is logged as an error";
}

INSTANTIATE_TEST_SUITE_P(Templates, RequiredTemplateCase, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(RequiredTemplateTest, ALoadableTemplateIsInstantiatedAndTheRunGoesOn) {
    Write("templates/screen.json", R"({"name": "Title", "components": [{"type": "TestGun", "Damage": 3}]})");
    TestGun* gun = InstantiateRequired<TestGun>("templates/screen", "the title screen");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->Damage, 3);
    EXPECT_FALSE(gun->gameObject()->isTemplate());
    EXPECT_FALSE(Application::failed());
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(RequiredTemplateTest, ATemplateThatFailedEarlierStillNamesItsProblems) {
    Write("templates/screen.json", R"({"components": [{"type": "TestNope"}]})");
    EXPECT_EQ(InstantiateTemplate("templates/screen"), nullptr);  // logged then, cached as failed
    EXPECT_FALSE(Application::failed()) << "an optional template only logs";

    EXPECT_EQ(InstantiateRequired("templates/screen", "the title screen"), nullptr);
    ASSERT_TRUE(Application::failed());
    EXPECT_NE(Application::failure().find(
                  "\n  assets/templates/screen.json: components[0]: unknown component type 'TestNope'"),
              std::string::npos)
        << Application::failure();
}

TEST_F(RequiredTemplateTest, ARootWithoutTheComponentAskedForFailsTheRun) {
    Write("templates/rig.json", R"({"name": "Rig", "components": [{"type": "TestTracker"}]})");
    EXPECT_EQ(InstantiateRequired<TestGun>("templates/rig", "the ship"), nullptr);
    ASSERT_TRUE(Application::failed());
    EXPECT_EQ(Application::failure(), "the ship (templates/rig) is not usable: its root has no TestGun");
}

TEST_F(RequiredTemplateTest, TheFirstReasonIsKept) {
    Application::Fail("the cause");
    Application::Fail("what followed from it");
    EXPECT_EQ(Application::failure(), "the cause");
    EXPECT_EQ(errors, (std::vector<std::string>{"the cause", "what followed from it"})) << "both are logged";
    Application::ResetQuit();
    EXPECT_FALSE(Application::failed()) << "a new run starts clean";
    EXPECT_EQ(Application::failure(), "");
}

TEST_F(RequiredTemplateTest, ResourcesKeepEveryReportedFailureInOrder) {
    Write("templates/bad.json", R"({"layer": "Nope"})");
    EXPECT_EQ(Resources::Load<TextAsset>("notes/none"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("templates/bad"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("../outside"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("notes/none"), nullptr);  // reported once, kept once
    std::vector<std::string> files;
    for (const AssetProblem& p : resources().failures()) files.push_back(p.file);
    EXPECT_EQ(files, (std::vector<std::string>{"notes/none.json", "assets/templates/bad.json", "../outside"}));

    // The asset checker's loads are silent and leave no trace there.
    Write("templates/bad2.json", R"({"layer": "Nope"})");
    EXPECT_FALSE(resources().CheckTemplate("templates/bad2").empty());
    EXPECT_EQ(resources().failures().size(), 3u);
}
