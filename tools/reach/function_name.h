#pragma once
// A function's readable name, as a reader of the source finds it: "CFoo::Bar(int) const" with its
// scope "CFoo" and name "CFoo::Bar". Templates, lambdas and what the compiler makes of its own
// (thunks, clones of a function) have none: they are not a function someone wrote once.
#include <optional>
#include <string>

struct FunctionName {
    std::string signature; // the whole name with its parameters and qualifiers
    std::string qualified; // without the parameters
    std::string scope;     // the class or namespace; empty for a function of the global namespace
};

std::optional<FunctionName> ReadableFunctionName(const std::string& symbol);
