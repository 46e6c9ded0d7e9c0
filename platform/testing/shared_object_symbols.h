#pragma once
// What a built module offers: the tests of the loadable libraries compare it with their export lists.
#include <string>
#include <vector>

namespace platform::testing {

// The names a shared object defines for others to bind, read from its dynamic symbol table, sorted.
std::vector<std::string> DefinedDynamicNames(const char* path);

} // namespace platform::testing
