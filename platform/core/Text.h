// Names compared without regard to case, as the toolkit compares component and item names: ASCII
// letters only, whatever the locale.
#pragma once

#include <algorithm>
#include <string_view>

constexpr unsigned char AsciiLower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

constexpr bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(static_cast<unsigned char>(x)) ==
                      AsciiLower(static_cast<unsigned char>(y));
           });
}
