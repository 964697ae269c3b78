#pragma once

#include <stdexcept>
#include <string>

// An error the user is told about. Its message is the exact text to show,
// kept whole even where it holds a zero byte (what() would end there).
class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string &message) : std::runtime_error(message), message_(message)
    {
    }
    const std::string &message() const { return message_; }

private:
    std::string message_;
};
