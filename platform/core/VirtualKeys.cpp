/*
 * Converts between virtual-key codes and their names. The shared table of named keys is tried
 * first. Then come single letters and digits, the numbered numpad and function keys, and finally a
 * plain decimal number. VirtualKeyName writes each code in a form that VirtualKeyFromName reads
 * back to the same code.
 */
#include "platform/core/VirtualKeys.h"

#include <charconv>
#include <string>

namespace {
struct NamedKey {
    std::string_view Name;
    std::uint16_t Code;
};
constexpr NamedKey kNamedKeys[] = {
    {"VK_BACK", VK_BACK},         {"VK_TAB", VK_TAB},           {"VK_RETURN", VK_RETURN},
    {"VK_SHIFT", VK_SHIFT},       {"VK_CONTROL", VK_CONTROL},   {"VK_MENU", VK_MENU},
    {"VK_PAUSE", VK_PAUSE},       {"VK_ESCAPE", VK_ESCAPE},     {"VK_SPACE", VK_SPACE},
    {"VK_PRIOR", VK_PRIOR},       {"VK_NEXT", VK_NEXT},         {"VK_END", VK_END},
    {"VK_HOME", VK_HOME},         {"VK_LEFT", VK_LEFT},         {"VK_UP", VK_UP},
    {"VK_RIGHT", VK_RIGHT},       {"VK_DOWN", VK_DOWN},         {"VK_INSERT", VK_INSERT},
    {"VK_DELETE", VK_DELETE},     {"VK_MULTIPLY", VK_MULTIPLY}, {"VK_ADD", VK_ADD},
    {"VK_SUBTRACT", VK_SUBTRACT}, {"VK_DECIMAL", VK_DECIMAL},   {"VK_DIVIDE", VK_DIVIDE},
};
} // namespace

std::uint16_t VirtualKeyFromName(std::string_view name) {
    if (name.empty()) return 0;
    // The table match is exact and case-sensitive, so "vk_left" falls through to the later rules
    // and ends as 0.
    for (const NamedKey& k : kNamedKeys)
        if (k.Name == name) return k.Code;
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'A' && c <= 'Z') return std::uint16_t(c);
        // A lower-case letter gives the upper-case code, so "z" and "Z" both read as 90.
        if (c >= 'a' && c <= 'z') return std::uint16_t(c - 'a' + 'A');
        if (c >= '0' && c <= '9') return std::uint16_t(c);
    }
    // Accepts only a string made entirely of a decimal number; trailing characters reject it, so
    // "VK_F2x" gives no function key.
    auto number = [](std::string_view s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    };
    int n = 0;
    // "VK_NUMPAD3" takes "3" after the nine-character prefix and gives 96 + 3 = 99.
    if (name.starts_with("VK_NUMPAD") && number(name.substr(9), n) && n >= 0 && n <= 9)
        return std::uint16_t(VK_NUMPAD0 + n);
    // "VK_F10" gives 112 + 10 - 1 = 121; "VK_F0" and "VK_F25" fall through and end as 0.
    if (name.starts_with("VK_F") && number(name.substr(4), n) && n >= 1 && n <= 24)
        return std::uint16_t(VK_F1 + n - 1);
    // A one-character digit has already returned as a digit key, so only numbers of two or more
    // characters reach this line: "07" gives 7, while "0" and "256" give 0.
    if (number(name, n) && n > 0 && n < 256) return std::uint16_t(n);
    return 0;
}

std::string VirtualKeyName(std::uint16_t vk) {
    for (const NamedKey& k : kNamedKeys)
        if (k.Code == vk) return std::string(k.Name);
    // Codes 65-90 and 48-57 are written as the character itself, so 55 becomes "7", which reads
    // back through the single-digit rule.
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, char(vk));
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return "VK_NUMPAD" + std::to_string(vk - VK_NUMPAD0);
    // Function keys run from 112 to 135 (F1-F24); codes already in the table never reach this
    // line.
    if (vk >= VK_F1 && vk < VK_F1 + 24) return "VK_F" + std::to_string(vk - VK_F1 + 1);
    // A lone digit names the digit's key: a code under 10 keeps a leading zero.
    return (vk < 10 ? "0" : "") + std::to_string(vk);
}
