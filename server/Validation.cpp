#include "server/Validation.h"

#include <charconv>

namespace server {

namespace {

// Well-formed UTF-8 without control characters (C0, DEL, C1).
bool IsCleanText(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7f) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t code = 0;
        if ((c & 0xe0) == 0xc0) {
            extra = 1;
            code = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            code = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xc0) != 0x80) return false;
            code = (code << 6) | (cc & 0x3f);
        }
        const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        if (code >= 0x80 && code < 0xa0) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

const std::string* Field(const Form& form, const std::string& name) {
    auto it = form.find(name);
    return it == form.end() ? nullptr : &it->second;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Unescape(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '+') {
            out += ' ';
        } else if (in[i] == '%') {
            if (i + 2 >= in.size()) return false;
            const int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += in[i];
        }
    }
    return true;
}

}  // namespace

bool ParseForm(const std::string& body, Form& out, std::string& reason) {
    out.clear();
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        std::string name, value;
        if (!Unescape(pair.substr(0, eq), name) ||
            !Unescape(eq == std::string::npos ? "" : pair.substr(eq + 1), value)) {
            reason = "the form has a bad %-escape";
            return false;
        }
        if (out.size() >= FORM_FIELDS_MAX) {
            reason = "the form has more than " + std::to_string(FORM_FIELDS_MAX) + " fields";
            return false;
        }
        if (!out.emplace(name, value).second) {
            reason = name + ": given twice";
            return false;
        }
    }
    return true;
}

std::optional<std::string> CheckName(const std::string& name, std::string& reason) {
    if (name.size() > NAME_MAX_BYTES * 4) {
        reason = "name: longer than " + std::to_string(NAME_MAX_BYTES) + " bytes";
        return std::nullopt;
    }
    if (!IsCleanText(name)) {
        reason = "name: not printable UTF-8 text";
        return std::nullopt;
    }
    std::string trimmed = Trim(name);
    if (trimmed.empty()) {
        reason = "name: empty";
        return std::nullopt;
    }
    if (trimmed.size() > NAME_MAX_BYTES) {
        reason = "name: longer than " + std::to_string(NAME_MAX_BYTES) + " bytes";
        return std::nullopt;
    }
    return trimmed;
}

bool IsCountryCode(const std::string& code) {
    if (code.empty()) return true;
    return code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z';
}

std::optional<int64_t> ParseBounded(const std::string& text, int64_t lo, int64_t hi) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
    return value;
}

std::optional<RankRow> ReadRankForm(const Form& form, std::string& reason) {
    RankRow row;
    const std::string* name = Field(form, "data[name]");
    if (!name) {
        reason = "data[name]: missing";
        return std::nullopt;
    }
    auto checked = CheckName(*name, reason);
    if (!checked) {
        reason = "data[" + reason;
        reason.insert(reason.find(':'), "]");
        return std::nullopt;
    }
    row.Name = *checked;
    const std::string* country = Field(form, "data[country]");
    row.Country = country ? *country : "";
    if (!IsCountryCode(row.Country)) {
        reason = "data[country]: not a two-letter lower-case country code";
        return std::nullopt;
    }
    struct Bounded {
        const char* field;
        int64_t lo, hi;
        int* out;
    };
    const Bounded numbers[] = {
        {"data[vip_tier]", 0, VIP_TIER_MAX, &row.VipTier},
        {"data[level]", 0, CAMPAIGN_STAGES - 1, &row.Level},
        {"data[star]", 0, CAMPAIGN_STAGES * STARS_PER_STAGE, &row.Star},
        {"data[endless_point]", 0, ENDLESS_MAX, &row.EndlessPoint},
    };
    for (const Bounded& b : numbers) {
        const std::string* text = Field(form, b.field);
        if (!text) {
            reason = std::string(b.field) + ": missing";
            return std::nullopt;
        }
        const auto value = ParseBounded(*text, b.lo, b.hi);
        if (!value) {
            reason = std::string(b.field) + ": not a whole number from " + std::to_string(b.lo) + " to " +
                     std::to_string(b.hi);
            return std::nullopt;
        }
        *b.out = static_cast<int>(*value);
    }
    return row;
}

}  // namespace server
