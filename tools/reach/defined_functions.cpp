#include "tools/reach/defined_functions.h"

#include "tools/reach/link_map.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

namespace {

bool IsFunctionType(char type) {
    return type == 'T' || type == 't' || type == 'W' || type == 'w';
}

// "<object>:<16 hex digits> <type> <symbol>[\t<file>:<line>]"
bool ReadLine(const std::string& line, DefinedFunction& function) {
    constexpr size_t kValueDigits = 16;
    const size_t colon = line.find(':');
    if (colon == std::string::npos || line.size() < colon + kValueDigits + 5)
        return false;
    const size_t type = colon + kValueDigits + 2;
    if (line[type - 1] != ' ' || line[type + 1] != ' ' || !IsFunctionType(line[type]))
        return false;
    const size_t tab = line.find('\t', type + 2);
    function.object = ObjectKey(line.substr(0, colon));
    function.symbol = line.substr(type + 2, tab == std::string::npos ? tab : tab - type - 2);
    function.local = line[type] == 't';
    function.file.clear();
    function.line = 0;
    if (tab != std::string::npos) {
        const std::string where = line.substr(tab + 1);
        const size_t lineColon = where.rfind(':');
        function.file = where.substr(0, lineColon);
        if (lineColon != std::string::npos)
            function.line = std::atoi(where.c_str() + lineColon + 1);
    }
    return !function.symbol.empty();
}

std::string Quoted(const std::string& path) {
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// nm's listing of the objects; none when nm cannot be run or fails.
std::optional<std::string> RunNm(const std::vector<std::string>& objects) {
    std::string command = "nm --print-file-name --line-numbers --defined-only";
    for (const std::string& object : objects)
        command += " " + Quoted(object);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::string text;
    char buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    if (::pclose(pipe) != 0)
        return std::nullopt;
    return text;
}

} // namespace

std::vector<DefinedFunction> ReadDefinedFunctions(std::istream& listing) {
    std::vector<DefinedFunction> functions;
    std::string line;
    DefinedFunction function;
    while (std::getline(listing, line))
        if (ReadLine(line, function))
            functions.push_back(function);
    return functions;
}

bool ListDefinedFunctions(const std::vector<std::string>& objects, std::vector<DefinedFunction>& into,
                          std::string& error) {
    // nm spends its time reading the debug information: the batches run side by side.
    constexpr size_t kBatch = 32;
    std::vector<std::future<std::optional<std::string>>> listings;
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> failed;
    const auto collect = [&](std::future<std::optional<std::string>>& listing, size_t first) {
        const std::optional<std::string> text = listing.get();
        if (!text) {
            failed.push_back(objects[first]);
            return;
        }
        std::istringstream lines(*text);
        for (DefinedFunction& function : ReadDefinedFunctions(lines))
            into.push_back(std::move(function));
    };
    std::vector<size_t> firsts;
    for (size_t first = 0; first < objects.size(); first += kBatch) {
        if (listings.size() == workers) {
            collect(listings.front(), firsts.front());
            listings.erase(listings.begin());
            firsts.erase(firsts.begin());
        }
        std::vector<std::string> batch(
            objects.begin() + static_cast<std::ptrdiff_t>(first),
            objects.begin() + static_cast<std::ptrdiff_t>(std::min(objects.size(), first + kBatch)));
        listings.push_back(std::async(std::launch::async, RunNm, std::move(batch)));
        firsts.push_back(first);
    }
    for (size_t i = 0; i < listings.size(); ++i)
        collect(listings[i], firsts[i]);
    if (!failed.empty())
        error = "nm failed on the batch of " + failed.front();
    return failed.empty();
}
