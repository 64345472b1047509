/*
 * Keeps the fields as a tree of Nodes built from dotted paths. A node carries a getter and an
 * optional setter, and Write prints it through its getter or, without one, as a JSON object of its
 * children in the order they were added. Find walks the tree with the same dot splitting, and the
 * empty path lands on the root, so Dump and Set refuse it explicitly. The parse helpers throw
 * FieldError with the text quoted, and Set puts the path in front of a setter's message.
 */
#include "replay/Fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>

struct FieldRegistry::Node {
    std::string Name;
    std::vector<std::unique_ptr<Node>> Children;
    Getter Get;
    Setter Put;
    Node* Child(std::string_view name) const {
        for (const auto& c : Children)
            if (c->Name == name) return c.get();
        return nullptr;
    }
};

std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    // The comparison is also true for -0.0, which would otherwise print as -0.
    if (value == 0) return "0"; // no "-0"
    char buf[32];
    // Without a format, to_chars writes the shortest text that reads back as the same double, so
    // 0.1 prints as 0.1.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, p);
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\')
            out += '\\', out += char(c);
        else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else
            out += char(c);
    }
    return out + "\"";
}

std::string Quote(std::string_view text) {
    constexpr std::size_t kShown = 40;
    // A 50-character word shows as its first 40 characters, then ...' (50 characters).
    if (text.size() <= kShown) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kShown)) + "...' (" + std::to_string(text.size()) +
           " characters)";
}

double ParseNumber(std::string_view text) {
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars must take the whole text: '12x' stops before the x and is refused, as is an empty
    // word.
    if (ec != std::errc() || p != text.data() + text.size() || text.empty())
        throw FieldError{"not a number: " + Quote(text)};
    // from_chars accepts words such as inf and nan, so those are refused here.
    if (!std::isfinite(v)) throw FieldError{"not a finite number: " + Quote(text)};
    return v;
}

bool ParseBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    throw FieldError{"not a truth value: " + Quote(text)};
}

FieldRegistry::FieldRegistry() : root_(std::make_unique<Node>()) {}
FieldRegistry::~FieldRegistry() = default;

void FieldRegistry::Add(const std::string& path, Getter get, Setter set) {
    Node* node = root_.get();
    std::string_view rest = path;
    while (!rest.empty()) {
        const auto dot = rest.find('.');
        const std::string_view name = rest.substr(0, dot);
        Node* child = node->Child(name);
        // Adding a path that already exists reuses its nodes and replaces the last node's getter
        // and setter.
        if (!child) {
            node->Children.push_back(std::make_unique<Node>());
            child = node->Children.back().get();
            child->Name = std::string(name);
        }
        node = child;
        rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
    }
    node->Get = std::move(get);
    node->Put = std::move(set);
}

void FieldRegistry::Text(const std::string& path, std::string& ref) {
    Add(
        path, [&ref] { return JsonString(ref); },
        [&ref](std::string_view v) { ref = std::string(v); });
}

FieldRegistry::Node* FieldRegistry::Find(std::string_view path) const {
    Node* node = root_.get();
    // An unknown step returns null; the empty path returns the root.
    while (node && !path.empty()) {
        const auto dot = path.find('.');
        node = node->Child(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return node;
}

void FieldRegistry::Write(const Node& node, std::string& out) {
    // A node with a getter prints only that, even when it has children: Array relies on this to
    // print a whole array while its elements stay settable one by one.
    if (node.Get) {
        out += node.Get();
        return;
    }
    out += '{';
    bool first = true;
    for (const auto& c : node.Children) {
        if (!first) out += ", ";
        first = false;
        out += JsonString(c->Name) + ": ";
        Write(*c, out);
    }
    out += '}';
}

std::string FieldRegistry::Dump() const {
    std::string out;
    Write(*root_, out);
    return out;
}

std::string FieldRegistry::Dump(const std::vector<std::string>& paths) const {
    // Check every path first, so that a bad one does not swallow the events of the good ones.
    for (const std::string& p : paths)
        if (!Find(p) || p.empty()) throw FieldError{"unknown path " + Quote(p)};
    std::string out = "{";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i) out += ", ";
        out += JsonString(paths[i]) + ": ";
        Write(*Find(paths[i]), out);
    }
    return out + "}";
}

void FieldRegistry::Set(std::string_view path, std::string_view value) {
    Node* node = Find(path);
    if (!node || path.empty()) throw FieldError{"unknown path " + Quote(path)};
    // Read-only fields and inner nodes have no setter.
    if (!node->Put) throw FieldError{Quote(path) + " cannot be set"};
    try {
        node->Put(value);
    } catch (const FieldError& e) {
        // For example: GameState.Score: not a whole number: '1.5'.
        throw FieldError{std::string(path) + ": " + e.Message};
    }
}
