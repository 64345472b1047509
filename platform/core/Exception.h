// The error type every layer raises; the message loop shows its text in the standard error box.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Raised by the stored-format readers for data they cannot make sense of.
class EInvalidData : public Exception {
public:
    using Exception::Exception;
};
