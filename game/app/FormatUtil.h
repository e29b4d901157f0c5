// FormatUtil: the number and time formatting of the counters and timers, and the
// composite formatting ({0}, {1}, ...) that fills the texts of TextData.
//
// What must stay true: every function gives a string for every input (negative
// amounts show as 0, negative durations as 00:00); nothing throws.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

struct FormatUtil {
    /// A duration in whole seconds: "1D 1H" from a day up, "02H 05M" from an hour up,
    /// "05:30" from a minute up, "00:07" below.
    static std::string FormatTime(long seconds);
    /// An amount with "," between groups of three digits (1,234,567); negatives show as 0.
    static std::string FormatMoneyDetail(long money);
    /// A short amount: one decimal, rounded down, with K, M, B or T (12.3K, 15K, 1.9M).
    static std::string FormatMoney(long money);
    /// FormatMoney above 9999, FormatMoneyDetail up to it (the coin and gem counters).
    static std::string FormatHighScore(long score);
    /// Rounds down to one decimal: floor(f × 10) / 10.
    static float Floor2(float f);
    /// A real number as plain decimal text, the shortest that reads back as `v` (12.3, 15, 0.5).
    static std::string FormatDecimal(float v);

    /// Replaces each {n} of `pattern` with `args[n]`; a placeholder without an argument,
    /// or any other brace, is kept as written.
    static std::string Compose(std::string_view pattern, std::initializer_list<std::string_view> args);
    /// Compose with arguments of any printable kind: Format(TextData::MISSION_LEVEL, 3).
    template <class... Args>
    static std::string Format(std::string_view pattern, const Args&... args) {
        const std::string texts[] = {std::string(), ToText(args)...};
        return ComposeRange(pattern, texts + 1, sizeof...(Args));
    }

private:
    static std::string ComposeRange(std::string_view pattern, const std::string* args, size_t count);
    static std::string ToText(std::string_view s) { return std::string(s); }
    static std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
    static std::string ToText(const std::string& s) { return s; }
    template <class T>
    requires std::integral<T> &&(!std::same_as<T, bool>)static std::string ToText(T v) { return std::to_string(v); }
    static std::string ToText(float v) { return FormatDecimal(v); }
    static std::string ToText(double v) { return FormatDecimal(static_cast<float>(v)); }
};

}  // namespace game
