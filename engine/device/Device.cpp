/*
 * Turns the locale text of the environment into region and language names, gives the zone offset
 * in minutes, opens web addresses and switches the screen saver. Locale queries share one path:
 * LocaleName picks the text, ParseLocale splits it and Lookup searches a table sorted by code. No
 * result is cached, so a new pin or a changed environment shows in the next call. The state kept
 * between calls is that pin, the last accepted address and the sleep flag, which lives in Screen.
 */
#include "engine/device/Device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/device/Application.h"
#include "engine/device/Clock.h"

namespace engine {
namespace {

// One table row. Both views point at string literals, which last as long as the program, so a name
// taken from a row never dangles.
struct Named {
    std::string_view code;
    std::string_view name;
};

// ISO 3166-1 two-letter codes with the English short names phone platforms report,
// sorted by code for a binary search.
constexpr Named REGIONS[] = {
    {"AD", "Andorra"},
    {"AE", "United Arab Emirates"},
    {"AF", "Afghanistan"},
    {"AG", "Antigua and Barbuda"},
    {"AI", "Anguilla"},
    {"AL", "Albania"},
    {"AM", "Armenia"},
    {"AO", "Angola"},
    {"AQ", "Antarctica"},
    {"AR", "Argentina"},
    {"AS", "American Samoa"},
    {"AT", "Austria"},
    {"AU", "Australia"},
    {"AW", "Aruba"},
    {"AX", "Åland Islands"},
    {"AZ", "Azerbaijan"},
    {"BA", "Bosnia and Herzegovina"},
    {"BB", "Barbados"},
    {"BD", "Bangladesh"},
    {"BE", "Belgium"},
    {"BF", "Burkina Faso"},
    {"BG", "Bulgaria"},
    {"BH", "Bahrain"},
    {"BI", "Burundi"},
    {"BJ", "Benin"},
    {"BL", "Saint Barthélemy"},
    {"BM", "Bermuda"},
    {"BN", "Brunei"},
    {"BO", "Bolivia"},
    {"BQ", "Caribbean Netherlands"},
    {"BR", "Brazil"},
    {"BS", "Bahamas"},
    {"BT", "Bhutan"},
    {"BV", "Bouvet Island"},
    {"BW", "Botswana"},
    {"BY", "Belarus"},
    {"BZ", "Belize"},
    {"CA", "Canada"},
    {"CC", "Cocos (Keeling) Islands"},
    {"CD", "Congo (DRC)"},
    {"CF", "Central African Republic"},
    {"CG", "Congo"},
    {"CH", "Switzerland"},
    {"CI", "Côte d'Ivoire"},
    {"CK", "Cook Islands"},
    {"CL", "Chile"},
    {"CM", "Cameroon"},
    {"CN", "China"},
    {"CO", "Colombia"},
    {"CR", "Costa Rica"},
    {"CU", "Cuba"},
    {"CV", "Cabo Verde"},
    {"CW", "Curaçao"},
    {"CX", "Christmas Island"},
    {"CY", "Cyprus"},
    {"CZ", "Czechia"},
    {"DE", "Germany"},
    {"DJ", "Djibouti"},
    {"DK", "Denmark"},
    {"DM", "Dominica"},
    {"DO", "Dominican Republic"},
    {"DZ", "Algeria"},
    {"EC", "Ecuador"},
    {"EE", "Estonia"},
    {"EG", "Egypt"},
    {"EH", "Western Sahara"},
    {"ER", "Eritrea"},
    {"ES", "Spain"},
    {"ET", "Ethiopia"},
    {"FI", "Finland"},
    {"FJ", "Fiji"},
    {"FK", "Falkland Islands"},
    {"FM", "Micronesia"},
    {"FO", "Faroe Islands"},
    {"FR", "France"},
    {"GA", "Gabon"},
    {"GB", "United Kingdom"},
    {"GD", "Grenada"},
    {"GE", "Georgia"},
    {"GF", "French Guiana"},
    {"GG", "Guernsey"},
    {"GH", "Ghana"},
    {"GI", "Gibraltar"},
    {"GL", "Greenland"},
    {"GM", "Gambia"},
    {"GN", "Guinea"},
    {"GP", "Guadeloupe"},
    {"GQ", "Equatorial Guinea"},
    {"GR", "Greece"},
    {"GS", "South Georgia and South Sandwich Islands"},
    {"GT", "Guatemala"},
    {"GU", "Guam"},
    {"GW", "Guinea-Bissau"},
    {"GY", "Guyana"},
    {"HK", "Hong Kong SAR"},
    {"HM", "Heard Island and McDonald Islands"},
    {"HN", "Honduras"},
    {"HR", "Croatia"},
    {"HT", "Haiti"},
    {"HU", "Hungary"},
    {"ID", "Indonesia"},
    {"IE", "Ireland"},
    {"IL", "Israel"},
    {"IM", "Isle of Man"},
    {"IN", "India"},
    {"IO", "British Indian Ocean Territory"},
    {"IQ", "Iraq"},
    {"IR", "Iran"},
    {"IS", "Iceland"},
    {"IT", "Italy"},
    {"JE", "Jersey"},
    {"JM", "Jamaica"},
    {"JO", "Jordan"},
    {"JP", "Japan"},
    {"KE", "Kenya"},
    {"KG", "Kyrgyzstan"},
    {"KH", "Cambodia"},
    {"KI", "Kiribati"},
    {"KM", "Comoros"},
    {"KN", "Saint Kitts and Nevis"},
    {"KP", "North Korea"},
    {"KR", "Korea"},
    {"KW", "Kuwait"},
    {"KY", "Cayman Islands"},
    {"KZ", "Kazakhstan"},
    {"LA", "Laos"},
    {"LB", "Lebanon"},
    {"LC", "Saint Lucia"},
    {"LI", "Liechtenstein"},
    {"LK", "Sri Lanka"},
    {"LR", "Liberia"},
    {"LS", "Lesotho"},
    {"LT", "Lithuania"},
    {"LU", "Luxembourg"},
    {"LV", "Latvia"},
    {"LY", "Libya"},
    {"MA", "Morocco"},
    {"MC", "Monaco"},
    {"MD", "Moldova"},
    {"ME", "Montenegro"},
    {"MF", "Saint Martin"},
    {"MG", "Madagascar"},
    {"MH", "Marshall Islands"},
    {"MK", "North Macedonia"},
    {"ML", "Mali"},
    {"MM", "Myanmar"},
    {"MN", "Mongolia"},
    {"MO", "Macao SAR"},
    {"MP", "Northern Mariana Islands"},
    {"MQ", "Martinique"},
    {"MR", "Mauritania"},
    {"MS", "Montserrat"},
    {"MT", "Malta"},
    {"MU", "Mauritius"},
    {"MV", "Maldives"},
    {"MW", "Malawi"},
    {"MX", "Mexico"},
    {"MY", "Malaysia"},
    {"MZ", "Mozambique"},
    {"NA", "Namibia"},
    {"NC", "New Caledonia"},
    {"NE", "Niger"},
    {"NF", "Norfolk Island"},
    {"NG", "Nigeria"},
    {"NI", "Nicaragua"},
    {"NL", "Netherlands"},
    {"NO", "Norway"},
    {"NP", "Nepal"},
    {"NR", "Nauru"},
    {"NU", "Niue"},
    {"NZ", "New Zealand"},
    {"OM", "Oman"},
    {"PA", "Panama"},
    {"PE", "Peru"},
    {"PF", "French Polynesia"},
    {"PG", "Papua New Guinea"},
    {"PH", "Philippines"},
    {"PK", "Pakistan"},
    {"PL", "Poland"},
    {"PM", "Saint Pierre and Miquelon"},
    {"PN", "Pitcairn Islands"},
    {"PR", "Puerto Rico"},
    {"PS", "Palestinian Authority"},
    {"PT", "Portugal"},
    {"PW", "Palau"},
    {"PY", "Paraguay"},
    {"QA", "Qatar"},
    {"RE", "Réunion"},
    {"RO", "Romania"},
    {"RS", "Serbia"},
    {"RU", "Russia"},
    {"RW", "Rwanda"},
    {"SA", "Saudi Arabia"},
    {"SB", "Solomon Islands"},
    {"SC", "Seychelles"},
    {"SD", "Sudan"},
    {"SE", "Sweden"},
    {"SG", "Singapore"},
    {"SH", "St Helena, Ascension, Tristan da Cunha"},
    {"SI", "Slovenia"},
    {"SJ", "Svalbard and Jan Mayen"},
    {"SK", "Slovakia"},
    {"SL", "Sierra Leone"},
    {"SM", "San Marino"},
    {"SN", "Senegal"},
    {"SO", "Somalia"},
    {"SR", "Suriname"},
    {"SS", "South Sudan"},
    {"ST", "São Tomé and Príncipe"},
    {"SV", "El Salvador"},
    {"SX", "Sint Maarten"},
    {"SY", "Syria"},
    {"SZ", "Eswatini"},
    {"TC", "Turks and Caicos Islands"},
    {"TD", "Chad"},
    {"TF", "French Southern Territories"},
    {"TG", "Togo"},
    {"TH", "Thailand"},
    {"TJ", "Tajikistan"},
    {"TK", "Tokelau"},
    {"TL", "Timor-Leste"},
    {"TM", "Turkmenistan"},
    {"TN", "Tunisia"},
    {"TO", "Tonga"},
    {"TR", "Türkiye"},
    {"TT", "Trinidad and Tobago"},
    {"TV", "Tuvalu"},
    {"TW", "Taiwan"},
    {"TZ", "Tanzania"},
    {"UA", "Ukraine"},
    {"UG", "Uganda"},
    {"UM", "U.S. Outlying Islands"},
    {"US", "United States"},
    {"UY", "Uruguay"},
    {"UZ", "Uzbekistan"},
    {"VA", "Vatican City"},
    {"VC", "Saint Vincent and the Grenadines"},
    {"VE", "Venezuela"},
    {"VG", "British Virgin Islands"},
    {"VI", "U.S. Virgin Islands"},
    {"VN", "Vietnam"},
    {"VU", "Vanuatu"},
    {"WF", "Wallis and Futuna"},
    {"WS", "Samoa"},
    {"YE", "Yemen"},
    {"YT", "Mayotte"},
    {"ZA", "South Africa"},
    {"ZM", "Zambia"},
    {"ZW", "Zimbabwe"},
};

// The languages a phone platform reports as the system language, by ISO 639 code.
// Chinese is told apart by region (see SystemLanguage); codes that platforms still
// send in their old form (iw, in) are listed too. Sorted by code.
constexpr Named LANGUAGES[] = {
    {"af", "Afrikaans"},      {"ar", "Arabic"},         {"be", "Belarusian"},     {"bg", "Bulgarian"},
    {"bs", "Serbo-Croatian"}, {"ca", "Catalan"},        {"cs", "Czech"},          {"da", "Danish"},
    {"de", "German"},         {"el", "Greek"},          {"en", "English"},        {"es", "Spanish"},
    {"et", "Estonian"},       {"eu", "Basque"},         {"fi", "Finnish"},        {"fo", "Faroese"},
    {"fr", "French"},         {"he", "Hebrew"},         {"hr", "Serbo-Croatian"}, {"hu", "Hungarian"},
    {"id", "Indonesian"},     {"in", "Indonesian"},     {"is", "Icelandic"},      {"it", "Italian"},
    {"iw", "Hebrew"},         {"ja", "Japanese"},       {"ko", "Korean"},         {"lt", "Lithuanian"},
    {"lv", "Latvian"},        {"nb", "Norwegian"},      {"nl", "Dutch"},          {"nn", "Norwegian"},
    {"no", "Norwegian"},      {"pl", "Polish"},         {"pt", "Portuguese"},     {"ro", "Romanian"},
    {"ru", "Russian"},        {"sh", "Serbo-Croatian"}, {"sk", "Slovak"},         {"sl", "Slovenian"},
    {"sr", "Serbo-Croatian"}, {"sv", "Swedish"},        {"th", "Thai"},           {"tr", "Turkish"},
    {"uk", "Ukrainian"},      {"vi", "Vietnamese"},     {"zh", "Chinese"},
};

// Evaluated at compile time. Each code must be strictly greater than the one before it, so a
// duplicate fails just as a misplaced row does.
template <size_t N>
constexpr bool SortedByCode(const Named (&table)[N]) {
    for (size_t i = 1; i < N; ++i)
        if (!(table[i - 1].code < table[i].code)) return false;
    return true;
}
// The binary search in Lookup would miss rows of an unsorted table without any error, so a wrong
// order stops the build instead.
static_assert(SortedByCode(REGIONS), "REGIONS must stay sorted by code");
static_assert(SortedByCode(LANGUAGES), "LANGUAGES must stay sorted by code");

// Matches the code exactly, letter case included, so callers bring it to the table's case first.
// An empty view means not found, which is why no row may carry an empty name.
template <size_t N>
std::string_view Lookup(const Named (&table)[N], std::string_view code) {
    auto it = std::lower_bound(std::begin(table), std::end(table), code,
                               [](const Named& n, std::string_view c) { return n.code < c; });
    // lower_bound gives the first row whose code is not less than the one sought, so equality
    // still has to be tested: XX lands on YE and must not match. A code past the last row gives
    // the end, which must not be read.
    return it != std::end(table) && it->code == code ? it->name : std::string_view();
}

std::string Cased(std::string_view s, bool upper) {
    std::string out(s);
    for (char& c : out) {
        // toupper and tolower are undefined for negative values other than EOF, and a plain char
        // may be negative for non-ASCII bytes, hence the unsigned step.
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(upper ? std::toupper(u) : std::tolower(u));
    }
    return out;
}

bool AllLetters(std::string_view s) {
    // all_of is true for an empty range, so emptiness is ruled out separately.
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

// Gives a lower-case language and an upper-case region. Each is judged on its own and stays empty
// when missing or malformed, so a bad region does not lose the language. For PT_br.UTF-8 the name
// is cut to PT_br and yields pt and BR.
Device::Locale Device::ParseLocale(std::string_view name) {
    // language[_REGION][.codeset][@modifier]
    Locale out;
    // The codeset and modifier go first because they may hold a dash themselves: in en.UTF-8 the
    // separator search below would otherwise split at the dash of UTF-8.
    if (const size_t cut = name.find_first_of(".@"); cut != std::string_view::npos) name = name.substr(0, cut);
    // C and POSIX name the neutral locale, not a language. Testing after the cut catches C.UTF-8
    // as well.
    if (name.empty() || name == "C" || name == "POSIX") return out;
    // Both the POSIX form en_US and the dashed form en-US are split. With no separator the
    // position is npos, and substr then takes the whole name as the language.
    const size_t sep = name.find_first_of("_-");
    const std::string_view language = name.substr(0, sep);
    if (language.size() >= 2 && language.size() <= 3 && AllLetters(language)) out.language = Cased(language, false);
    if (sep != std::string_view::npos) {
        const std::string_view region = name.substr(sep + 1);
        // The region table holds two-letter codes, so a numeric area as in es_419 leaves the
        // region empty while the language is still es.
        if (region.size() == 2 && AllLetters(region)) out.region = Cased(region, true);
    }
    return out;
}

// The first variable that is set and not empty wins, in the POSIX order of precedence: LC_ALL,
// then the message category, then LANG. The text comes back unparsed, and empty when none of them
// is set.
std::string Device::LocaleName() {
    // A pin holding empty text still counts as a pin: it stands for a device without a locale and
    // does not fall back to the environment.
    if (s_locale) return *s_locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return {};
}

// The text is stored as given and parsed at each query, so malformed text shows up as an empty
// language or region, not as an error here.
void Device::PinLocale(std::string locale) { s_locale = std::move(locale); }

void Device::UnpinLocale() { s_locale.reset(); }

// Answers only with codes the table knows: en_XX parses to the region XX, but has no row and gives
// an empty string. ParseLocale has already put the code in upper case, as Lookup needs.
std::string Device::RegionCode() {
    std::string code = ParseLocale(LocaleName()).region;
    return Lookup(REGIONS, code).empty() ? std::string() : code;
}

std::string Device::RegionName() { return RegionNameOf(ParseLocale(LocaleName()).region); }

// Takes the code in either letter case. An unknown code gives an empty string, whereas
// LanguageNameOf answers Unknown.
std::string Device::RegionNameOf(std::string_view code) { return std::string(Lookup(REGIONS, Cased(code, true))); }

// Not checked against the language table, unlike RegionCode: for cy_GB this returns cy although
// LanguageNameOf has no name for it.
std::string Device::LanguageCode() { return ParseLocale(LocaleName()).language; }

// Takes either letter case. The table lists two-letter codes, so a three-letter one such as fil,
// which ParseLocale lets through, is named Unknown, and so is an empty code.
std::string Device::LanguageNameOf(std::string_view code) {
    const std::string_view name = Lookup(LANGUAGES, Cased(code, false));
    return name.empty() ? std::string("Unknown") : std::string(name);
}

std::string Device::SystemLanguage() {
    const Locale locale = ParseLocale(LocaleName());
    // The region decides the script: zh_SG gives simplified and zh_HK traditional. With another
    // region or none, control falls through to the table, which answers plain Chinese.
    if (locale.language == "zh") {
        if (locale.region == "CN" || locale.region == "SG") return "Chinese (simplified)";
        if (locale.region == "TW" || locale.region == "HK" || locale.region == "MO") return "Chinese (traditional)";
    }
    return LanguageNameOf(locale.language);
}

// Uses the offset in force at this instant, so the result can change when daylight saving starts
// or ends. Zones behind universal time are negative; 19800 seconds give 330. Pins set on Clock
// apply here too.
int Device::UtcOffsetMinutes() {
    const auto offset = Clock::UtcOffsetAt(Clock::UniversalNow());
    return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(offset).count());
}

// True means the platform took the request, or that a headless run accepted the address without
// opening it.
bool Device::OpenURL(const std::string& url) {
    // Only web addresses (a store page is one too). Anything else (a file, a command)
    // is refused, since the text may come from settings or the network.
    const size_t colon = url.find(':');
    // Schemes ignore letter case, so HTTPS: is accepted too. Text without a colon gets an empty
    // scheme and fails the test below.
    const std::string scheme = colon == std::string::npos ? std::string() : Cased(url.substr(0, colon), false);
    const bool address = scheme == "http" || scheme == "https";
    // The scheme test must come first: without a colon the position is npos, and adding 1 would
    // wrap to 0. A bare https: with nothing after it is refused, as is whitespace anywhere, a
    // trailing newline included.
    if (!address || colon + 1 >= url.size() ||
        std::any_of(url.begin(), url.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; })) {
        Log::Error("OpenURL: refused '" + url + "': not a web address");
        return false;
    }
    // Recorded before the attempt, so it is also set in headless runs and when SDL fails. A
    // refused address leaves the earlier value in place.
    s_lastUrl = url;
    if (Application::isHeadless()) {
        Log::Info("OpenURL (headless, not opened): " + url);
        return true;
    }
    // SDL returns 0 on success, which tells that the request was handed over, not that a page has
    // loaded.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("OpenURL: the platform could not open '" + url + "': " + SDL_GetError());
        return false;
    }
    return true;
}

void Device::SetNeverSleep(bool neverSleep) {
    // Stored whether or not video is running; without the video subsystem this flag is all that
    // changes.
    Screen::neverSleep = neverSleep;
    // The desktop's screen saver is the nearest thing to a phone's sleep timeout.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (neverSleep) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
}

// Reads the stored flag and not SDL's own state, so it answers with the last request even when
// video is not running.
bool Device::neverSleep() { return Screen::neverSleep; }

}  // namespace engine
