#include "tools/reach/function_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

std::optional<std::string> Demangled(const std::string& symbol) {
    if (symbol.rfind("_Z", 0) != 0)
        return symbol;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(
        abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !text)
        return std::nullopt;
    return std::string(text.get());
}

// Where the parameter list of the demangled name starts: the last parenthesised group, after the
// qualifiers that may follow it.
size_t ParameterListStart(const std::string& name) {
    size_t end = name.size();
    for (std::string_view qualifier : {" &&", " &", " volatile", " const"})
        if (std::string_view(name).substr(0, end).ends_with(qualifier))
            end -= qualifier.size();
    if (end == 0 || name[end - 1] != ')')
        return std::string::npos;
    int depth = 0;
    for (size_t i = end; i-- > 0;) {
        if (name[i] == ')')
            ++depth;
        else if (name[i] == '(' && --depth == 0)
            return i;
    }
    return std::string::npos;
}

// The name with an operator's symbols taken out, so that "operator<" does not read as a template.
std::string WithoutOperatorSymbols(const std::string& name) {
    const size_t at = name.rfind("operator");
    if (at == std::string::npos)
        return name;
    size_t end = at + 8;
    while (end < name.size() &&
           std::string_view("<>=!+-*/%^&|~()[], ").find(name[end]) != std::string_view::npos)
        ++end;
    return name.substr(0, at + 8) + name.substr(end);
}

// The last "::" outside parentheses ("(anonymous namespace)" is one scope).
size_t LastScopeSeparator(const std::string& name) {
    int depth = 0;
    size_t last = std::string::npos;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '(')
            ++depth;
        else if (name[i] == ')')
            --depth;
        else if (depth == 0 && name[i] == ':' && name[i + 1] == ':')
            last = i++;
    }
    return last;
}

} // namespace

std::optional<FunctionName> ReadableFunctionName(const std::string& symbol) {
    // A clone of a function ("_ZN3Foo3barEv.constprop.0") is the compiler's; its origin is listed.
    if (symbol.find('.') != std::string::npos || symbol.rfind("_ZT", 0) == 0 ||
        symbol.rfind("_GLOBAL_", 0) == 0)
        return std::nullopt;
    const std::optional<std::string> demangled = Demangled(symbol);
    if (!demangled || demangled->find('{') != std::string::npos ||
        demangled->find(" thunk to ") != std::string::npos)
        return std::nullopt;
    // The tag of the library's string type on a name that returns one says nothing to a reader.
    std::string text = *demangled;
    for (size_t tag; (tag = text.find("[abi:cxx11]")) != std::string::npos;)
        text.erase(tag, 11);
    const size_t parameters = ParameterListStart(text);
    if (parameters == std::string::npos || parameters == 0)
        return std::nullopt;
    FunctionName name;
    name.signature = text;
    name.qualified = text.substr(0, parameters);
    const std::string plain = WithoutOperatorSymbols(name.qualified);
    // A template's name carries its arguments.
    if (plain.find('<') != std::string::npos)
        return std::nullopt;
    const size_t separator = LastScopeSeparator(name.qualified);
    if (separator != std::string::npos)
        name.scope = name.qualified.substr(0, separator);
    return name;
}
