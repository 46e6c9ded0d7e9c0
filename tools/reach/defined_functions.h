#pragma once
// The functions that the product's object files define, with the source line the debug information
// gives each, as `nm --print-file-name --line-numbers --defined-only` lists them.
#include <istream>
#include <string>
#include <vector>

struct DefinedFunction {
    std::string object; // ObjectKey of its object file
    std::string symbol; // as the object names it (mangled)
    bool local = false; // seen only inside its object (static, anonymous namespace)
    std::string file;   // as the debug information names it; empty without one
    int line = 0;
};

// The functions of nm's listing; the other symbols (data, absolute, undefined) are left out.
std::vector<DefinedFunction> ReadDefinedFunctions(std::istream& listing);

// Runs nm over the object files, a batch at a time; false with `error` set when nm fails.
bool ListDefinedFunctions(const std::vector<std::string>& objects, std::vector<DefinedFunction>& into,
                          std::string& error);
