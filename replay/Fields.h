// A table of named fields, read and written by path ("GameState.Fuel", "Form1.Gauge1.Progress"),
// printed as nested JSON in the order they were added. Adding a field to the dump is one line.
#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// JSON text for values.
std::string JsonNumber(double value);
std::string JsonString(std::string_view text);

// A malformed value or unknown path in a `set` or `dump`.
struct FieldError {
    std::string Message;
};

// A word of the script as a message quotes it: in quotes, and cut to a readable length.
std::string Quote(std::string_view text);

// A finite number; NaN and the infinities are refused.
double ParseNumber(std::string_view text);
bool ParseBool(std::string_view text);

// A value for a field of type T: a truth value, or a finite number that T holds exactly (whole
// and within its range for the integer types). Anything else is refused, never converted.
template <class T>
requires std::is_arithmetic_v<T> T ParseValue(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(text);
    } else {
        const double v = ParseNumber(text);
        if constexpr (std::is_integral_v<T>) {
            using L = std::numeric_limits<T>;
            if (v != std::trunc(v)) throw FieldError{"not a whole number: " + Quote(text)};
            // 2^digits is one past the largest value, and exact as a double for every width.
            if (v < double(L::min()) || v >= std::ldexp(1.0, L::digits))
                throw FieldError{"out of range: " + Quote(text) + " (" + std::to_string(L::min()) +
                                 " to " + std::to_string(L::max()) + ")"};
        } else if (std::abs(v) > double(std::numeric_limits<T>::max())) {
            throw FieldError{"out of range: " + Quote(text)};
        }
        return T(v);
    }
}

class FieldRegistry {
public:
    using Getter = std::function<std::string()>;
    using Setter = std::function<void(std::string_view)>;

    FieldRegistry();
    ~FieldRegistry();

    void Add(const std::string& path, Getter get, Setter set = {});

    // A number or flag held in a plain variable, read and written directly.
    template <class T>
    requires std::is_arithmetic_v<T>
    void Value(const std::string& path, T& ref) {
        Add(
            path,
            [&ref] {
                if constexpr (std::is_same_v<T, bool>)
                    return std::string(ref ? "true" : "false");
                else
                    return JsonNumber(double(ref));
            },
            [&ref](std::string_view v) { ref = ParseValue<T>(v); });
    }
    void Text(const std::string& path, std::string& ref);
    // A read-and-write pair of accessors for a property with a setter.
    template <class Get, class Set> void Property(const std::string& path, Get get, Set set) {
        Add(
            path, [get] { return Format(get()); },
            [set](std::string_view v) { set(Parse<decltype(std::declval<Get>()())>(v)); });
    }
    template <class Get> void ReadOnly(const std::string& path, Get get) {
        Add(path, [get] { return Format(get()); });
    }

    // The whole table as one JSON object.
    std::string Dump() const;
    // Only the named paths (fields or whole subtrees), keyed by the path as given.
    std::string Dump(const std::vector<std::string>& paths) const;
    void Set(std::string_view path, std::string_view value);

private:
    struct Node;
    Node* Find(std::string_view path) const;
    static void Write(const Node& node, std::string& out);

    template <class T> static std::string Format(const T& v) {
        if constexpr (std::is_same_v<T, bool>)
            return v ? "true" : "false";
        else if constexpr (std::is_arithmetic_v<T>)
            return JsonNumber(double(v));
        else
            return JsonString(v);
    }
    template <class T> static T Parse(std::string_view v) {
        if constexpr (std::is_arithmetic_v<T>)
            return ParseValue<T>(v);
        else
            return T(v);
    }

    std::unique_ptr<Node> root_;
};
