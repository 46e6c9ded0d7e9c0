#include "tools/reach/unreached_functions.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace fs = std::filesystem;

namespace {

bool Reached(const LinkMaps& maps, const DefinedFunction& function) {
    const auto object = maps.objects.find(function.object);
    if (object != maps.objects.end() && object->second.kept.count(function.symbol) != 0)
        return true;
    // A function of several objects (an inline one) is kept from one of them.
    return !function.local && maps.keptFunctions.count(function.symbol) != 0;
}

// The file's name below the source root. An object that the compiler cache made for another copy of
// the sources names that copy's files: the name is then the part from a product folder on that the
// source root holds too.
std::string SourceRelative(const ProductTree& tree, const std::string& file) {
    const std::string root = tree.source.lexically_normal().generic_string();
    if (file.starts_with(root + "/"))
        return file.substr(root.size() + 1);
    for (size_t at = file.find('/'); at != std::string::npos; at = file.find('/', at + 1)) {
        const std::string rest = file.substr(at + 1);
        const bool inFolder =
            std::any_of(tree.folders.begin(), tree.folders.end(),
                        [&](const std::string& folder) { return rest.starts_with(folder + "/"); });
        if (inFolder && fs::exists(tree.source / rest))
            return rest;
    }
    return {};
}

bool IsTestProgramFolder(const fs::path& folder) {
    const std::string name = folder.filename().string();
    return name.ends_with("_test.dir");
}

} // namespace

std::vector<std::string> ProductObjects(const ProductTree& tree) {
    std::vector<std::string> objects;
    for (const std::string& folder : tree.folders) {
        const fs::path root = tree.build / folder;
        if (!fs::is_directory(root))
            continue;
        for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
             ++it) {
            if (it->is_directory() && IsTestProgramFolder(it->path()))
                it.disable_recursion_pending();
            else if (it->is_regular_file() && it->path().extension() == ".o")
                objects.push_back(it->path().string());
        }
    }
    std::sort(objects.begin(), objects.end());
    return objects;
}

std::optional<std::string> ProductFile(const ProductTree& tree, const std::string& debugFile) {
    if (debugFile.empty())
        return std::nullopt;
    fs::path file(debugFile);
    if (file.is_relative())
        file = tree.build / file;
    const std::string name = SourceRelative(tree, file.lexically_normal().generic_string());
    for (const std::string& folder : tree.folders) {
        if (!name.starts_with(folder + "/"))
            continue;
        const fs::path inside = fs::path(name.substr(folder.size() + 1));
        const bool fixture = std::any_of(inside.begin(), inside.end(), [&](const fs::path& part) {
            return std::find(tree.fixtures.begin(), tree.fixtures.end(), part.string()) !=
                   tree.fixtures.end();
        });
        if (fixture || inside.stem().string().ends_with("_test"))
            return std::nullopt;
        return name;
    }
    return std::nullopt;
}

std::vector<UnreachedFunction>
FindUnreached(const LinkMaps& maps, const std::vector<DefinedFunction>& defined, const ProductTree& tree) {
    struct Seen {
        std::string file;
        int line = 0;
        FunctionName name;
        bool reached = false;
    };
    // First within each object by signature: the names of one constructor or destructor share their
    // code, and the debug information gives the line of only one of them.
    std::map<std::pair<std::string, std::string>, Seen> inObjects;
    for (const DefinedFunction& function : defined) {
        const std::optional<FunctionName> name = ReadableFunctionName(function.symbol);
        if (!name)
            continue;
        Seen& seen = inObjects[{function.object, name->signature}];
        if (seen.name.signature.empty())
            seen.name = *name;
        if (seen.file.empty() && !function.file.empty()) {
            seen.file = function.file;
            seen.line = function.line;
        }
        seen.reached = seen.reached || Reached(maps, function);
    }
    // Then by source file and signature: the copies of an inline function in several objects.
    std::map<std::pair<std::string, std::string>, Seen> functions;
    std::map<std::string, std::optional<std::string>> files;
    for (const auto& [key, seen] : inObjects) {
        auto file = files.find(seen.file);
        if (file == files.end())
            file = files.emplace(seen.file, ProductFile(tree, seen.file)).first;
        if (!file->second)
            continue;
        Seen& function = functions[{*file->second, seen.name.signature}];
        if (function.file.empty()) {
            function = seen;
            function.file = *file->second;
        }
        function.line = std::min(function.line, seen.line);
        function.reached = function.reached || seen.reached;
    }
    std::vector<UnreachedFunction> unreached;
    for (auto& [key, seen] : functions)
        if (!seen.reached)
            unreached.push_back({seen.file, seen.line, std::move(seen.name)});
    std::sort(unreached.begin(), unreached.end(), [](const UnreachedFunction& a, const UnreachedFunction& b) {
        return std::tie(a.file, a.name.scope, a.line, a.name.signature) <
               std::tie(b.file, b.name.scope, b.line, b.name.signature);
    });
    return unreached;
}
