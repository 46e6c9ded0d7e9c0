#include "tools/reach/reach_lists.h"

#include <cstdlib>
#include <string_view>

namespace {

constexpr char kSeparator[] = " | ";
constexpr char kCommandPrefix[] = "command ";
constexpr char kClassWide[] = "::*";

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Calls `take(line number, left, right)` for every entry line "left | right".
template <typename Take> void ReadEntries(std::istream& in, std::vector<std::string>& faults, Take take) {
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const std::string line = Trimmed(text);
        if (line.empty() || line[0] == '#')
            continue;
        const size_t separator = line.find(kSeparator);
        const std::string left = Trimmed(line.substr(0, separator));
        const std::string right =
            separator == std::string::npos ? std::string() : Trimmed(line.substr(separator + 3));
        if (left.empty() || right.empty()) {
            faults.push_back(std::to_string(number) + ": \"" + line + "\" is not \"<entry> | <reason>\"");
            continue;
        }
        take(number, left, right);
    }
}

// A pattern names one function or every function of one class: a '*' of the name (not a pointer
// among the parameters) stands only for the members of the class before it, and the anonymous
// namespace of every file is no class.
bool IsNarrowPattern(const std::string& pattern) {
    constexpr std::string_view kAnonymous = "(anonymous namespace)";
    size_t parameters = pattern.find('(');
    while (parameters != std::string::npos && pattern.compare(parameters, kAnonymous.size(), kAnonymous) == 0)
        parameters = pattern.find('(', parameters + kAnonymous.size());
    const size_t star = pattern.substr(0, parameters).find('*');
    if (star == std::string::npos)
        return true;
    const bool classWide = pattern.ends_with(kClassWide) && star == pattern.size() - 1;
    const std::string scope = classWide ? pattern.substr(0, pattern.size() - 3) : std::string();
    return classWide && !scope.empty() && scope.find('(') == std::string::npos;
}

bool IsCommandEntry(const std::string& entry) {
    return entry.starts_with(kCommandPrefix) || entry == Trimmed(kCommandPrefix);
}

// The id of "command <id>"; 0, with the fault noted, when it names none.
unsigned CommandOf(int line, const std::string& entry, std::vector<std::string>& faults) {
    const std::string id = Trimmed(entry.substr(sizeof kCommandPrefix - 2));
    char* end = nullptr;
    const unsigned command = static_cast<unsigned>(std::strtoul(id.c_str(), &end, 10));
    if (id.empty() || *end != '\0' || command == 0) {
        faults.push_back(std::to_string(line) + ": \"" + entry + "\" names no command id");
        return 0;
    }
    return command;
}

// The entries of a list whose left side names a command ("command <id>") or else something that
// `takesOther` accepts; an entry that is neither is left out, its fault noted.
template <typename Entry, typename TakesOther>
std::vector<Entry> ReadCommandOrOtherEntries(std::istream& in, std::vector<std::string>& faults,
                                             TakesOther takesOther) {
    std::vector<Entry> entries;
    ReadEntries(in, faults, [&](int line, const std::string& left, const std::string& right) {
        Entry entry{line, left, right, 0};
        if (IsCommandEntry(left)) {
            entry.command = CommandOf(line, left, faults);
            if (entry.command == 0)
                return;
        } else if (!takesOther(line, left)) {
            return;
        }
        entries.push_back(entry);
    });
    return entries;
}

} // namespace

std::vector<AllowedEntry> ReadAllowedList(std::istream& in, std::vector<std::string>& faults) {
    return ReadCommandOrOtherEntries<AllowedEntry>(in, faults, [&](int line, const std::string& pattern) {
        if (IsNarrowPattern(pattern))
            return true;
        faults.push_back(std::to_string(line) + ": \"" + pattern + "\" is wider than one class");
        return false;
    });
}

std::vector<PendingEntry> ReadPendingList(std::istream& in, std::vector<std::string>& faults) {
    return ReadCommandOrOtherEntries<PendingEntry>(in, faults, [](int, const std::string&) { return true; });
}

bool Matches(const AllowedEntry& entry, const UnreachedFunction& function) {
    if (entry.command != 0)
        return false;
    if (entry.pattern.ends_with(kClassWide))
        return function.name.scope == entry.pattern.substr(0, entry.pattern.size() - 3);
    if (entry.pattern.find('(') != std::string::npos)
        return function.name.signature == entry.pattern;
    return function.name.qualified == entry.pattern;
}

bool Matches(const PendingEntry& entry, const UnreachedFunction& function) {
    return entry.command == 0 && entry.file == function.file && entry.signature == function.name.signature;
}
