// The locale variables of a test case (LANGUAGE, LC_ALL, LC_MESSAGES, LANG):
// set as the case gives them, the others unset, and the test process's own
// put back when the case ends.
#pragma once

#include <map>
#include <string>

namespace test {

using Variables = std::map<std::string, std::string>;

class LocaleVariables {
public:
    explicit LocaleVariables(const Variables& values = {});
    ~LocaleVariables();
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;
    // The case's values from now on, the other locale variables unset.
    void Set(const Variables& values);

private:
    Variables saved;
};

// setenv and unsetenv wherever the tests run (on Windows an empty value
// unsets the variable, which the game reads the same).
void SetVariable(const std::string& name, const std::string& value);
void UnsetVariable(const std::string& name);

}  // namespace test
