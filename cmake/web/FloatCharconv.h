// Emscripten's C++ library (3.1.6) has no std::to_chars and std::from_chars for double, which
// the dumps and the script reader use for numbers that read back exactly. The web build
// includes this file first in every source: both, with the standard's results, on top of the C
// library's printf and strtod.
#pragma once

#ifdef __cplusplus
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

// The shortest digits that read back as `value`, in the shorter of plain and scientific
// notation, plain on a tie (as to_chars without a format writes them).
inline to_chars_result to_chars(char* first, char* last, double value) {
    char sci[40];
    int precision = 0;
    for (; precision < 17; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision, value);
        if (std::strtod(sci, nullptr) == value) break;
    }
    // sci is [-]d[.ddd]e(+|-)XX: the digits and the decimal exponent.
    const char* p = sci;
    std::string sign = *p == '-' ? "-" : "";
    if (*p == '-') ++p;
    std::string digits;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    const int n = int(digits.size());
    std::string fixed = sign;
    if (exponent >= n - 1) {
        // A whole number in plain notation is written exactly, every digit of it.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", value);
        fixed = whole;
    } else if (exponent >= 0) {
        fixed += digits.substr(0, std::size_t(exponent + 1)) + "." +
                 digits.substr(std::size_t(exponent + 1));
    } else {
        fixed += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    std::string scientific = sign + digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char e[8];
    std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    scientific += e;
    const std::string& best = scientific.size() < fixed.size() ? scientific : fixed;
    if (std::size_t(last - first) < best.size()) return {last, errc::value_too_large};
    std::memcpy(first, best.data(), best.size());
    return {first + best.size(), errc()};
}

// A number in the general format: no leading space or plus sign, no hexadecimal.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const std::string text(first, last);
    const char* s = text.c_str();
    const char* digits = s + (*s == '-' ? 1 : 0);
    if (!*digits || *digits == '+' || *digits == '-' || *digits == ' ' || *digits == '\t' ||
        *digits == '\n' || *digits == '\r' || *digits == '\f' || *digits == '\v')
        return {first, errc::invalid_argument};
    char* end = nullptr;
    double v = 0;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        v = 0, end = const_cast<char*>(digits + 1);
    } else {
        errno = 0;
        v = std::strtod(s, &end);
        if (end == s) return {first, errc::invalid_argument};
        if (errno == ERANGE && (v > 1 || v < -1))
            return {first + (end - s), errc::result_out_of_range};
    }
    if (*s == '-' && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) v = -0.0;
    value = v;
    return {first + (end - s), errc()};
}

} // namespace std
#endif
