// Resources: lookup by resource path across roots, the loader registry, the cache,
// missing and malformed resources, and paths that must never leave the roots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

using namespace engine;
using assets_test::AssetsTest;

namespace {

// A resource type of the kind the presentation layer will add: "name=#hex" lines.
struct Palette {
    // Lines in file order, without their newlines; a line the loader complained about is kept too.
    std::vector<std::string> entries;
};

// Counts loader runs, which is how the tests tell a remembered result from a second read of the
// file.
int g_paletteLoads = 0;

Resources::LoadFn<Palette> PaletteLoader() {
    return [](ResourceFile& file) -> std::unique_ptr<Palette> {
        ++g_paletteLoads;
        std::string text;
        if (!file.ReadText(text)) return nullptr;
        auto p = std::make_unique<Palette>();
        size_t line = 0;
        for (size_t start = 0; start < text.size(); ++line) {
            size_t end = text.find('\n', start);
            std::string entry = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (entry.find('=') == std::string::npos)
                file.Error("line " + std::to_string(line + 1), "expected name=colour");
            p->entries.push_back(entry);
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return p;
    };
}

class ResourcesTest : public AssetsTest {
protected:
    // The base goes first because the loader is registered with the engine made for this test. The
    // load counter is a global, so it has to be zeroed for each test.
    void SetUp() override {
        AssetsTest::SetUp();
        g_paletteLoads = 0;
        resources().RegisterLoader<Palette>({".pal"}, PaletteLoader());
    }
};

}  // namespace

TEST_F(ResourcesTest, TextAssetHoldsTheFileTextAndIsCached) {
    Write("Data/CardInfo.json", "{\"cards\": [1, 2]}\n");
    Write("notes/intro.txt", "line one\nline two");
    Write("notes/layout.xml", "<a/>");

    auto* card = Resources::Load<TextAsset>("Data/CardInfo");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->text(), "{\"cards\": [1, 2]}\n");
    EXPECT_EQ(card->name(), "Data/CardInfo");
    // Comparing pointers, not text, shows that no second asset was made.
    EXPECT_EQ(Resources::Load<TextAsset>("Data/CardInfo"), card) << "the second request is the cached one";
    EXPECT_EQ(resources().Get<TextAsset>("notes/intro")->text(), "line one\nline two");
    EXPECT_EQ(resources().Get<TextAsset>("notes/layout")->text(), "<a/>");
    EXPECT_TRUE(errors.empty());
}

// The .txt file is written first and .json still wins, so the choice follows the loader's
// extension list and not the files' age.
TEST_F(ResourcesTest, ExtensionsAreTriedInTheLoadersOrder) {
    Write("both.txt", "from txt");
    Write("both.json", "from json");
    EXPECT_EQ(Resources::Load<TextAsset>("both")->text(), "from json");
}

TEST_F(ResourcesTest, RootsAreSearchedInOrderAndMessagesNameTheRootFolder) {
    auto second = root.parent_path() / "generated";
    std::filesystem::create_directories(second / "pal");
    // The same resource path exists under both roots with different text, so the entries read back
    // show which root was used.
    std::ofstream(second / "pal" / "shadowed.pal") << "ignored=#000000";
    std::ofstream(second / "pal" / "only_second.pal") << "bad line";
    Write("pal/shadowed.pal", "used=#FFFFFF");

    // A separate Resources has its own loader registry, so the palette loader is registered again.
    // The second root ends in a slash on purpose: the message must still begin with "generated/".
    Resources two({root.string(), second.string() + "/"});
    two.RegisterLoader<Palette>({".pal"}, PaletteLoader());
    ASSERT_NE(two.Get<Palette>("pal/shadowed"), nullptr);
    EXPECT_EQ(two.Get<Palette>("pal/shadowed")->entries, std::vector<std::string>{"used=#FFFFFF"});
    EXPECT_EQ(two.Get<Palette>("pal/only_second"), nullptr);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"generated/pal/only_second.pal: line 1: expected name=colour"});
}

TEST_F(ResourcesTest, MissingResourceIsLoggedOnceAndFoundOnceItAppears) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Resources::Load<TextAsset>("Audios/late"), nullptr);
    ASSERT_EQ(errors.size(), 1u) << "one message however often a frame asks";
    EXPECT_NE(errors[0].find("no TextAsset 'Audios/late'"), std::string::npos) << errors[0];

    // A miss is not final: the file is found as soon as it exists, without Unload or Clear. A
    // malformed file differs, as its failure is remembered.
    Write("Audios/late.txt", "here now");
    auto* late = Resources::Load<TextAsset>("Audios/late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->text(), "here now");

    // Templates follow the same rule.
    EXPECT_EQ(Resources::Load<GameObject>("templates/late"), nullptr);
    // The repeated miss adds nothing, so the count goes from the one TextAsset message above to
    // two.
    EXPECT_EQ(Resources::Load<GameObject>("templates/late"), nullptr);
    EXPECT_EQ(errors.size(), 2u);
    Write("templates/late.json", "{\"name\": \"Late\"}");
    ASSERT_NE(Resources::Load<GameObject>("templates/late"), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("templates/late")->name, "Late");
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootsAreRefused) {
    // A real file just outside the root: no spelling of a path may reach it.
    std::ofstream(root.parent_path() / "secret.txt") << "secret";
    Write("inside/ok.txt", "ok");
    const std::vector<std::string> refused = {"../secret",
                                              "inside/../../secret",
                                              "..",
                                              "/etc/hostname",
                                              (root.parent_path() / "secret").string(),
                                              "inside\\..\\..\\secret",
                                              ""};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        LoadStatus status = LoadStatus::OK;
        EXPECT_EQ(resources().LoadUntyped(typeid(TextAsset), path, &status), nullptr);
        EXPECT_EQ(status, LoadStatus::REFUSED);
        EXPECT_EQ(resources().LoadTemplate(path, &status), nullptr);
        EXPECT_EQ(status, LoadStatus::REFUSED);
    }
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("refused '../secret'"), std::string::npos) << errors[0];
    // Dots inside names are fine.
    EXPECT_NE(Resources::Load<TextAsset>("inside/./ok"), nullptr);
}

TEST_F(ResourcesTest, RegisteredLoaderIsUsedOnceAndReachableUntyped) {
    Write("pal/ship.pal", "hull=#A0C0FF\nglow=#00FFFF");
    Palette* p = resources().Get<Palette>("pal/ship");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->entries.size(), 2u);
    // Starts as FAILED, so the lookup of an already cached palette has to write OK itself.
    LoadStatus status = LoadStatus::FAILED;
    EXPECT_EQ(resources().LoadUntyped(typeid(Palette), "pal/ship", &status), p);
    EXPECT_EQ(status, LoadStatus::OK);
    EXPECT_EQ(g_paletteLoads, 1);
    // A .pal file is not a TextAsset: each type looks for its own extensions.
    EXPECT_EQ(Resources::Load<TextAsset>("pal/ship"), nullptr);
}

TEST_F(ResourcesTest, MalformedResourceNamesFileFieldAndReasonOnceAndIsNotReread) {
    Write("pal/bad.pal", "hull=#A0C0FF\noops\nglow=#00FFFF\nalso bad");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(resources().Get<Palette>("pal/bad"), nullptr);
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"assets/pal/bad.pal: line 2: expected name=colour",
                                                      "assets/pal/bad.pal: line 4: expected name=colour"}));
    EXPECT_EQ(g_paletteLoads, 1);
    LoadStatus status = LoadStatus::OK;
    // A remembered failure still gives its status, so a caller can tell a broken file from a
    // missing one.
    resources().LoadUntyped(typeid(Palette), "pal/bad", &status);
    EXPECT_EQ(status, LoadStatus::FAILED);
}

TEST_F(ResourcesTest, LoaderThatThrowsIsAProblemNotACrash) {
    resources().RegisterLoader<Palette>(
        {".pal"}, [](ResourceFile&) -> std::unique_ptr<Palette> { throw std::runtime_error("bad header"); });
    Write("pal/x.pal", "x=#000000");
    EXPECT_EQ(resources().Get<Palette>("pal/x"), nullptr);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"assets/pal/x.pal: the loader failed: bad header"});
}

TEST_F(ResourcesTest, TypeWithoutLoaderYieldsNullWithOneWarning) {
    // The type is local to this test, so no loader can have been registered for it elsewhere.
    struct Unregistered {};
    LoadStatus status = LoadStatus::OK;
    EXPECT_EQ(resources().LoadUntyped(typeid(Unregistered), "x", &status), nullptr);
    EXPECT_EQ(resources().LoadUntyped(typeid(Unregistered), "y", &status), nullptr);
    EXPECT_EQ(status, LoadStatus::NO_LOADER);
    // Two different paths give one warning: it is tied to the type, not to the path.
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(resources().HasLoader(typeid(Unregistered)));
    EXPECT_TRUE(resources().HasLoader(typeid(GameObject)));
}

TEST_F(ResourcesTest, UnloadAndClearDropCachedResources) {
    Write("Data/table.txt", "v1");
    Write("templates/t.json", "{\"name\": \"T1\"}");
    EXPECT_EQ(Resources::Load<TextAsset>("Data/table")->text(), "v1");
    // A Ref, unlike a raw pointer, can be tested after Clear to see whether the prototype has
    // gone.
    Ref<GameObject> prototype = Resources::Load<GameObject>("templates/t");
    ASSERT_TRUE(prototype);

    Write("Data/table.txt", "v2");
    EXPECT_EQ(Resources::Load<TextAsset>("Data/table")->text(), "v1") << "cached until unloaded";
    // Overwriting the file changes nothing by itself; the cached text stays v1 until this call
    // forces a fresh read.
    resources().Unload("Data/table");
    EXPECT_EQ(Resources::Load<TextAsset>("Data/table")->text(), "v2");

    Write("templates/t.json", "{\"name\": \"T2\"}");
    // Clear drops templates as well as assets, so raw pointers obtained from earlier loads must
    // not be used after it.
    resources().Clear();
    EXPECT_FALSE(prototype) << "a cleared template's objects are gone";
    EXPECT_EQ(Resources::Load<GameObject>("templates/t")->name, "T2");
    Write("pal/after.pal", "a=#000000");
    EXPECT_NE(resources().Get<Palette>("pal/after"), nullptr) << "registered loaders survive Clear";
}
