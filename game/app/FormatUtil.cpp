/*
 * Turns durations, amounts and floats into display text and fills numbered placeholders in
 * patterns, keeping no state between calls. FormatHighScore chooses between the full and the short
 * form of an amount; the short form scales the amount, cuts it with Floor2 and prints it with
 * FormatDecimal. Compose copies its arguments into strings and, like the Format template, leaves
 * the substitution to ComposeRange.
 */
#include "game/app/FormatUtil.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace game {

namespace {

std::string TwoDigits(long v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

}  // namespace

std::string FormatUtil::FormatTime(long seconds) {
    const long t = seconds < 0 ? 0 : seconds;
    const long d = t / 86400;
    const long h = (t % 86400) / 3600;
    const long m = (t % 3600) / 60;
    const long s = t % 60;
    // From a day up the minutes are dropped: 90000 seconds gives d = 1 and h = 1, so "1D 1H".
    if (d > 0) return std::to_string(d) + "D " + std::to_string(h) + "H";
    if (h == 0 && m == 0) return "00:" + TwoDigits(s);
    if (h != 0) return TwoDigits(h) + "H " + TwoDigits(m) + "M";
    return TwoDigits(m) + ":" + TwoDigits(s);
}

std::string FormatUtil::FormatMoneyDetail(long money) {
    const std::string digits = std::to_string(money < 0 ? 0 : money);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one at i = 1
        // (six left) and i = 4 (three left). The i > 0 test stops 123456 from starting with a
        // comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string FormatUtil::FormatMoney(long money) {
    // Single precision on purpose: the rounding of the displayed figure is part of
    // what the player sees (1999999 shows as 1.9M, not 2M).
    float value = static_cast<float>(money < 0 ? 0 : money);
    const char* suffix = "";
    // Units are tried from the largest down, so the first match is the right one. 12345 is divided
    // to 12.345, cut to 12.3 and shown as "12.3K"; 999 matches none and keeps an empty suffix.
    if (value >= 1e12f) {
        value /= 1e12f;
        suffix = "T";
    } else if (value >= 1e9f) {
        value /= 1e9f;
        suffix = "B";
    } else if (value >= 1e6f) {
        value /= 1e6f;
        suffix = "M";
    } else if (value >= 1e3f) {
        value /= 1e3f;
        suffix = "K";
    }
    return FormatDecimal(Floor2(value)) + suffix;
}

std::string FormatUtil::FormatHighScore(long score) {
    // 9999 shows as "9,999" and 10000 as "10K".
    return score > 9999 ? FormatMoney(score) : FormatMoneyDetail(score);
}

float FormatUtil::Floor2(float f) { return std::floor(f * 10.0f) / 10.0f; }

std::string FormatUtil::FormatDecimal(float v) {
    if (!std::isfinite(v)) return "0";
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (ec != std::errc()) return "0";
    std::string s(buffer, end);
    // Negative zero prints as "-0", so it is turned into a plain zero.
    return s == "-0" ? "0" : s;
}

std::string FormatUtil::Compose(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::vector<std::string> texts(args.begin(), args.end());
    return ComposeRange(pattern, texts.data(), texts.size());
}

std::string FormatUtil::ComposeRange(std::string_view pattern, const std::string* args, size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i + 1);
            // Needs at least one character between the braces and at most three, so "{}" and
            // "{1000}" stay as text.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                size_t index = 0;
                auto [ptr, ec] = std::from_chars(pattern.data() + i + 1, pattern.data() + close, index);
                // The number must fill the whole space between the braces, so "{0:N}" is not a
                // placeholder.
                if (ec == std::errc() && ptr == pattern.data() + close && index < count) {
                    out += args[index];
                    // Continues after the closing brace of the pattern, so braces inside an
                    // inserted argument are not expanded again.
                    i = close + 1;
                    continue;
                }
            }
        }
        out += pattern[i++];
    }
    return out;
}

}  // namespace game
