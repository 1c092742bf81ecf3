/*
 * Supplies the short type name used for an auto-created singleton's node and for the error logged
 * when several instances are found.
 */
#include "shell/singleton/Singletons.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "shell/persistence/Logger.h"

namespace Tarvex::Utilities {

std::string SingletonTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the buffer must go to free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t colon = name.rfind("::");
    // Skips both colons: "game::Hud" gives "Hud".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void LogMoreThanOne(const std::string& typeName) {
    Logger::Error("There is more than one " + typeName + " in the scene.");
}

}  // namespace Tarvex::Utilities
