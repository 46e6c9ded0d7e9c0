#pragma once
// Each test runs in its own temporary program folder with its own registry folder; both are removed
// when the test ends, so no test leaves files behind or sees another's.
#include <string>

namespace platform::testing {

// The current test's own temporary folder, holding its program and registry folders (native path,
// no trailing '/').
std::string TestRootFolder();
// The current test's program folder (native path with trailing '/').
std::string TestProgramFolder();
// The current test's registry folder (LMR_REGISTRY_DIR).
std::string TestRegistryFolder();
// A native path inside the program folder.
std::string InProgramFolder(const std::string& relative);

// Writes a file (creating its folders) inside the program folder and returns its native path. The
// relative path is written as the Windows code writes it (GBK, backslashes allowed).
std::string WriteTestFile(const std::string& relative, const std::string& content);
// Reads a whole file; empty when absent.
std::string ReadTestFile(const std::string& nativePath);
// What a shell command writes on its standard output, for a test that starts whole programs.
std::string CommandOutput(const std::string& command);

} // namespace platform::testing
