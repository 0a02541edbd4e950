#pragma once

#include <stdexcept>
#include <string>

namespace Corvane::Extensions {

// A required argument was missing (a null collection or an empty callable); names the argument.
class ArgumentMissingError : public std::invalid_argument {
public:
    explicit ArgumentMissingError(const std::string& parameterName)
        : std::invalid_argument("Value cannot be missing: " + parameterName), _parameterName(parameterName) {}

    const std::string& ParameterName() const { return _parameterName; }

private:
    std::string _parameterName;
};

} // namespace Corvane::Extensions
