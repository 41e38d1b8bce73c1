/*
 * Saves whichever of the four locale variables are set at construction and applies the case's
 * values. Set always unsets all four before writing, so the destructor's Set(saved) restores the
 * process's own.
 */
#include "support/Environment.h"

#include <cstdlib>

namespace test {

namespace {

const char* const kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

}  // namespace

void SetVariable(const std::string& name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value.c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
}

void UnsetVariable(const std::string& name) {
#ifdef _WIN32
    _putenv_s(name.c_str(), "");
#else
    unsetenv(name.c_str());
#endif
}

LocaleVariables::LocaleVariables(const Variables& values) {
    // Only variables present now are saved, so one absent before ends unset again.
    for (const char* name : kLocaleVariables)
        if (const char* value = std::getenv(name)) saved[name] = value;
    Set(values);
}

LocaleVariables::~LocaleVariables() {
    Set(saved);
}

void LocaleVariables::Set(const Variables& values) {
    for (const char* name : kLocaleVariables) UnsetVariable(name);
    for (const auto& [name, value] : values) SetVariable(name, value);
}

}  // namespace test
