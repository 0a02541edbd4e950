/*
 * Demangles a type's name through the C++ ABI library and cuts it down to the bare identifier,
 * keeping the raw name when demangling fails.
 */
#include "framework/extensions/TypeText.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Corvane::Extensions::Detail {

std::string ShortNameFromTypeInfo(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    // Drop template arguments, then the namespaces and enclosing classes.
    const auto bracket = name.find('<');
    // Arguments go first, since the last "::" of "A::Box<B::Item>" lies inside them.
    if (bracket != std::string::npos) name.erase(bracket);
    const auto scope = name.rfind("::");
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

} // namespace Corvane::Extensions::Detail
