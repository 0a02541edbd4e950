#pragma once

#include "engine/reflect/Reflect.h"

#include <stdexcept>
#include <string>

namespace Corvane::DataTypes {

// The framework's exception: "[" + the short class name of the object that raised it + "] " + text.
class CorvaneException : public std::runtime_error {
public:
    CorvaneException(const Engine::Type& sourceType, const std::string& text)
        : std::runtime_error("[" + sourceType.Name() + "] " + text) {}

    template <class S>
        requires(!std::is_same_v<S, Engine::Type>)
    CorvaneException(const S& source, const std::string& text) : CorvaneException(Engine::TypeOfInstance(source), text) {}
};

} // namespace Corvane::DataTypes
