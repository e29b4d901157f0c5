// The region check of the first screen: the rule on the device's region name and its
// local-minus-universal offset, what a blocked device does (the "Country" key, a quit
// and no splash), and where the device's region and language come from on the desktop.
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "BootTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "game/app/LoadRegion.h"

namespace {

// Checks the region rule three ways: as a plain function of name and offset, through a screen
// object that runs it on creation, and through the locale lookups that supply the region name. The
// last test covers opening web addresses. The tests steer the engine through state that outlives a
// single call, such as a pinned locale and clock offset, the quit request, environment variables
// and the headless switch. Each value therefore has to be set before the call that reads it.
TEST(RegionRule, BlocksVietnamAndTheUtcPlus7WindowOutsideThailand) {
    struct Case {
        const char* region;
        int offset;
        bool blocked;
    };
    // Offsets are in minutes. With Cambodia, 411 and 429 are blocked but 410 and 430 pass, so the
    // window is less than 10 minutes either side of 420. Vietnam is blocked at every offset
    // listed, and an empty name gets no exemption at 420. "Vietnam " with a trailing space passes
    // at 0, so names must match exactly.
    const Case cases[] = {
        {"Vietnam", 420, true},   {"Vietnam", 0, true},     {"Vietnam", -300, true},  {"Thailand", 420, false},
        {"Thailand", 415, false}, {"Indonesia", 420, true}, {"", 420, true},          {"Cambodia", 411, true},
        {"Cambodia", 429, true},  {"Cambodia", 410, false}, {"Cambodia", 430, false}, {"United States", -300, false},
        {"Japan", 540, false},    {"Thailand", 0, false},   {"Vietnam ", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::LoadRegion::IsBlocked(c.region, c.offset), c.blocked) << c.region << " " << c.offset;
}

class RegionCheck : public boot_test::EngineFixture {
protected:
    void SetUp() override {
        engine().screens().Register("VN", {});
        engine().screens().Register("Splash", [] { engine::GameObject::Create("SplashScreen"); });
    }
    // The quit request is static, so one left by a blocked case would fail the next test that
    // expects none.
    void TearDown() override { engine::Application::ResetQuit(); }
    /// Runs the check on a device in `locale` at `offsetMinutes` from universal time.
    void Check(const char* locale, int offsetMinutes, bool isTest = false) {
        // The locale and offset must be pinned before the object goes active, because the check
        // reads them then.
        engine::Device::PinLocale(locale);
        engine::Clock::PinUtcOffset(std::chrono::minutes{offsetMinutes});
        engine::GameObject* go = engine::GameObject::Create("VN");
        // Keeping the object inactive delays the check until isTest has been set.
        go->SetActive(false);
        go->AddComponent<game::LoadRegion>()->isTest = isTest;
        go->SetActive(true);  // the check runs when it is created
        // Gives a requested screen change time to happen before the caller reads activeName().
        Frames(2);
    }
    // Empty when the key was never written, so EXPECT_FALSE(Country()) means no key, not a stored
    // 0.
    std::optional<int64_t> Country() { return store().GetInt(game::LoadRegion::COUNTRY_KEY); }
};

TEST_F(RegionCheck, ADeviceInThailandAtUtcPlus7GoesOnToTheSplash) {
    Check("th_TH.UTF-8", 420);
    EXPECT_EQ(engine().screens().activeName(), "Splash");
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_FALSE(Country());
}

TEST_F(RegionCheck, ABlockedDeviceStoresCountryAndQuitsWithoutTheSplash) {
    struct Case {
        const char* locale;
        int offset;
    };
    // The first case is blocked by name alone, the second by offset alone, and "C" has no region,
    // so its empty name is judged at 420.
    for (const Case& c : {Case{"vi_VN.UTF-8", 0}, Case{"en_US", 420}, Case{"C", 420}}) {
        SCOPED_TRACE(c.locale);
        // The passes share one fixture, so a quit or key left by the previous pass would satisfy
        // the expectations below.
        engine::Application::ResetQuit();
        store().DeleteKey(game::LoadRegion::COUNTRY_KEY);
        Check(c.locale, c.offset);
        EXPECT_TRUE(engine::Application::quitRequested());
        EXPECT_EQ(Country(), 1);
        EXPECT_NE(engine().screens().activeName(), "Splash");
    }
}

// The quit is only a recorded request, so frames keep running and the splash still comes up.
TEST_F(RegionCheck, TheTestFlagRequestsTheSplashFirstAndStillAppliesTheRule) {
    Check("vi_VN", 420, true);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(Country(), 1);
    EXPECT_EQ(engine().screens().activeName(), "Splash");
}

TEST(DeviceLocale, SplitsPosixLocaleNames) {
    struct Case {
        const char* name;
        const char* language;
        const char* region;
    };
    // The codeset after "." and the modifier after "@" are dropped, and "tw" becomes "TW". A
    // region can stand without a language, as in "_VN", while parts with digits or overlong words
    // come back empty.
    const Case cases[] = {
        {"vi_VN.UTF-8", "vi", "VN"},
        {"th_TH", "th", "TH"},
        {"pt_BR.UTF-8@euro", "pt", "BR"},
        {"de_DE@euro", "de", "DE"},
        {"en", "en", ""},
        {"C", "", ""},
        {"POSIX", "", ""},
        {"C.UTF-8", "", ""},
        {"", "", ""},
        {"zh-tw", "zh", "TW"},
        {"fil_PH", "fil", "PH"},
        {"_VN", "", "VN"},
        {"x1_Q9", "", ""},
        {"english_UNITEDSTATES", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Device::Locale l = engine::Device::ParseLocale(c.name);
        EXPECT_EQ(l.language, c.language);
        EXPECT_EQ(l.region, c.region);
    }
}

TEST(DeviceLocale, NamesRegionsAndLanguagesInEnglish) {
    struct Case {
        const char* locale;
        const char* regionCode;
        const char* regionName;
        const char* language;
    };
    // Chinese is named by region: CN gives simplified, TW traditional, and no region plain
    // "Chinese". The unlisted ZZ yields an empty code as well as an empty name.
    const Case cases[] = {
        {"vi_VN.UTF-8", "VN", "Vietnam", "Vietnamese"},
        {"th_TH", "TH", "Thailand", "Thai"},
        {"en_US.UTF-8", "US", "United States", "English"},
        {"zh_CN", "CN", "China", "Chinese (simplified)"},
        {"zh_TW", "TW", "Taiwan", "Chinese (traditional)"},
        {"zh", "", "", "Chinese"},
        {"sr_RS", "RS", "Serbia", "Serbo-Croatian"},
        {"xx_ZZ", "", "", "Unknown"},
        {"C", "", "", "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        engine::Device::PinLocale(c.locale);
        EXPECT_EQ(engine::Device::RegionCode(), c.regionCode);
        EXPECT_EQ(engine::Device::RegionName(), c.regionName);
        EXPECT_EQ(engine::Device::SystemLanguage(), c.language);
    }
    engine::Device::UnpinLocale();
    // The direct lookups accept codes in either letter case.
    EXPECT_EQ(engine::Device::RegionNameOf("vn"), "Vietnam");
    EXPECT_EQ(engine::Device::LanguageNameOf("VI"), "Vietnamese");
}

// Sets environment variables for the life of the object and puts the old values back.
class Environment {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // Copies the old value before the change, since setenv may invalidate the pointer from
        // getenv. nullopt marks a variable that was unset, as distinct from one set to empty.
        _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Environment() {
        // Undoes the newest change first, because a name may be set repeatedly. The test below
        // saves LC_ALL as its original value, then unset, then ""; restoring in forward order
        // would leave it "".
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(DeviceLocale, ReadsLcAllThenLcMessagesThenLang) {
    // A pinned locale outranks the environment, so it has to go before the variables can be seen.
    engine::Device::UnpinLocale();
    Environment env;
    // Clears the higher-ranking variables of the machine running the test, which would otherwise
    // hide LANG.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", "th_TH.UTF-8");
    EXPECT_EQ(engine::Device::RegionName(), "Thailand");
    env.Set("LC_MESSAGES", "vi_VN.UTF-8");
    EXPECT_EQ(engine::Device::RegionName(), "Vietnam");
    env.Set("LC_ALL", "");  // set but empty: not consulted
    EXPECT_EQ(engine::Device::RegionName(), "Vietnam");
    env.Set("LC_ALL", "en_GB.UTF-8");
    EXPECT_EQ(engine::Device::RegionName(), "United Kingdom");
    engine::Device::PinLocale("ja_JP");
    EXPECT_EQ(engine::Device::RegionName(), "Japan");
    engine::Device::UnpinLocale();
}

TEST(DeviceUrl, OpensOnlyWebAddressesAndRecordsThemHeadless) {
    engine::Application::SetHeadless(true);
    boot_test::LogCapture log;
    EXPECT_TRUE(engine::Device::OpenURL("https://store.quorvex.example/apps/quorvex"));
    EXPECT_EQ(engine::Device::lastOpenedURL(), "https://store.quorvex.example/apps/quorvex");
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https:", "https://a b", "/bin/sh"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::Device::OpenURL(bad));
        // A refused address leaves the last recorded one in place.
        EXPECT_EQ(engine::Device::lastOpenedURL(), "https://store.quorvex.example/apps/quorvex");
    }
    EXPECT_TRUE(log.Contains("not a web address"));
    engine::Application::SetHeadless(false);
}

}  // namespace
