#pragma once

#include <exception>
#include <functional>
#include <string>

namespace FrameworkTest {

// What the action throws, to compare messages; "(no error)" when it throws nothing.
inline std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace FrameworkTest
