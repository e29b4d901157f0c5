// The device as the game asks about it: the region and language the player has set,
// opening an address in the platform's browser or store, and whether the screen may
// go to sleep. The local and universal clocks are in Clock.h.
//
// On the desktop the region and the language come from the locale of the process,
// read from LC_ALL, then LC_MESSAGES, then LANG (the first one that is set and not
// empty): "vi_VN.UTF-8" is the language "vi" (Vietnamese) in the region "VN"
// (Vietnam). "C", "POSIX" and a locale without a region give no region. Tests pin a
// locale in one place (PinLocale) instead of touching the environment.
//
// What must stay true: RegionName() is the region's English name exactly as the phone
// platforms give it ("Vietnam", "Thailand", "United States"), or "" when the region is
// unknown; a malformed locale never crashes and only yields an unknown region or
// language; OpenURL never opens anything in a headless run (it only records the request).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Device {
public:
    /// Two-letter region code of the device ("VN"), upper case; "" when unknown.
    static std::string RegionCode();
    /// English name of the device's region ("Vietnam"); "" when unknown.
    static std::string RegionName();
    /// Two- or three-letter language code of the device ("vi"), lower case; "" when unknown.
    static std::string LanguageCode();
    /// English name of the device's language ("Vietnamese", "Chinese (simplified)"); "Unknown" when unknown.
    static std::string SystemLanguage();
    /// Local time minus universal time now, in whole minutes (the device's zone offset).
    static int UtcOffsetMinutes();

    /// English name of region `code` (either case); "" for a code it does not know.
    static std::string RegionNameOf(std::string_view code);
    /// English name of language `code` (either case); "Unknown" for a code it does not know.
    static std::string LanguageNameOf(std::string_view code);

    /// The parts of a locale name such as "pt_BR.UTF-8@euro" ("pt", "BR").
    struct Locale {
        /// Language code, lower case ("pt"); "" when the name has none.
        std::string language;
        /// Region code, upper case ("BR"); "" when the name has none.
        std::string region;
    };
    /// Splits a POSIX locale name; "C", "POSIX" and "" give empty parts.
    static Locale ParseLocale(std::string_view name);
    /// The locale the device reports now: the pinned one, else the environment's.
    static std::string LocaleName();

    /// Makes the device report `locale` (tests, tools); overrides the environment.
    static void PinLocale(std::string locale);
    /// Back to the environment's locale.
    static void UnpinLocale();

    /// Opens the web address `url` (http or https) in the platform's browser or store.
    /// False, and logged, when it is refused (empty, not an address, or no way to open it);
    /// headless runs record the request and report it as opened.
    static bool OpenURL(const std::string& url);
    /// The last address OpenURL was asked to open ("" if none).
    static const std::string& lastOpenedURL() { return s_lastUrl; }

    /// Keeps the screen awake while the game runs (true), or lets the system decide.
    static void SetNeverSleep(bool neverSleep);
    /// True while the game keeps the screen awake.
    static bool neverSleep();

private:
    static inline std::optional<std::string> s_locale;
    static inline std::string s_lastUrl;
};

}  // namespace engine
