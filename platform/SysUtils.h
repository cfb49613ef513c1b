// Errors of the platform and the number/text conversions that the component library offers.
#pragma once

#include <exception>
#include <string>

// Root of every error the platform and its components raise; what() is the message.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// Raised for text that is not a number and for objects that cannot be assigned to one another.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
