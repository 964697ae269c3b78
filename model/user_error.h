#pragma once

#include <stdexcept>
#include <string>

// An error the user is told about. Its text is the exact message to show.
class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string &message) : std::runtime_error(message) {}
};
