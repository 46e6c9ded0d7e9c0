/*
 * Reads the text of a link map into sets of function names for each input object, kept apart from
 * those the link discarded. ReadLinkMap goes line by line; the last heading seen decides which set
 * a section belongs to. FunctionOfSection filters out sections without a function's name, and
 * ObjectKey gives the object's key. Results are added to what the caller's LinkMaps already holds,
 * so several maps can be read into one.
 */
#include "tools/reach/link_map.h"

#include <sstream>
#include <string_view>

namespace {

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool IsHexNumber(std::string_view token) {
    return token.size() > 2 && StartsWith(token, "0x") &&
           token.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string_view::npos;
}

// The two numbers of an input section's line (address, size) and the file after them, or false.
bool ReadPlacement(const std::string& rest, std::string& file) {
    std::istringstream in(rest);
    std::string address, size;
    if (!(in >> address >> size) || !IsHexNumber(address) || !IsHexNumber(size))
        return false;
    // Takes the rest of the line, so a path with spaces in it stays whole.
    std::getline(in >> std::ws, file);
    return !file.empty();
}

} // namespace

std::string ObjectKey(const std::string& linkedFile) {
    // "<folder>/lib<target>.a(<member>)"
    if (!linkedFile.empty() && linkedFile.back() == ')') {
        // For "out/libfoo.a(bar.cpp.o)" open is 12, the archive "libfoo.a" and the key
        // "foo/bar.cpp.o". Without a '(' open is npos; open + 1 then wraps to 0, the substr calls
        // stay in range, and the name is returned unchanged.
        const size_t open = linkedFile.rfind('(');
        const size_t slash = linkedFile.rfind('/', open);
        const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        const std::string archive = linkedFile.substr(nameStart, open - nameStart);
        const std::string member = linkedFile.substr(open + 1, linkedFile.size() - open - 2);
        if (open != std::string::npos && StartsWith(archive, "lib") && archive.ends_with(".a"))
            return archive.substr(3, archive.size() - 5) + "/" + member;
        return linkedFile;
    }
    // "<folder>/CMakeFiles/<target>.dir/<sub folders>/<object>"
    const std::string marker = "CMakeFiles/";
    const size_t at = linkedFile.rfind(marker);
    const size_t dir = linkedFile.find(".dir/", at);
    if (at == std::string::npos || dir == std::string::npos)
        return linkedFile;
    const std::string target = linkedFile.substr(at + marker.size(), dir - at - marker.size());
    // The sub folders are dropped, since an archive member carries just its file name:
    // "CMakeFiles/foo.dir/sub/bar.cpp.o" gives "foo/bar.cpp.o", the same key as from the archive.
    return target + "/" + linkedFile.substr(linkedFile.rfind('/') + 1);
}

std::string FunctionOfSection(const std::string& section) {
    constexpr std::string_view text = ".text.";
    if (!StartsWith(section, text))
        return {};
    std::string_view name = std::string_view(section).substr(text.size());
    for (std::string_view variant : {"unlikely.", "startup.", "exit.", "hot."})
        if (StartsWith(name, variant)) {
            name.remove_prefix(variant.size());
            break;
        }
    return std::string(name);
}

bool ReadLinkMap(std::istream& in, LinkMaps& into) {
    enum class Part { Before, Discarded, Kept } part = Part::Before;
    bool sawMap = false;
    std::string line, pending;
    const auto note = [&](const std::string& section, const std::string& file) {
        const std::string function = FunctionOfSection(section);
        if (function.empty())
            return;
        // Looked up after the test for a function, so an object without function sections gets no
        // entry.
        ObjectSections& object = into.objects[ObjectKey(file)];
        if (part == Part::Kept) {
            object.kept.insert(function);
            into.keptFunctions.insert(function);
        } else {
            object.left.insert(function);
        }
    };
    while (std::getline(in, line)) {
        if (line == "Discarded input sections") {
            part = Part::Discarded;
            sawMap = true;
            continue;
        }
        if (line == "Memory map") {
            part = Part::Kept;
            sawMap = true;
            continue;
        }
        if (part == Part::Before)
            continue;
        std::string file;
        // An input section's line starts with one space and its name; a long name puts the address,
        // size and file on the next line.
        if (line.size() > 2 && line[0] == ' ' && line[1] == '.') {
            const size_t end = line.find(' ', 1);
            const std::string section = line.substr(1, end == std::string::npos ? end : end - 1);
            if (end != std::string::npos && ReadPlacement(line.substr(end), file)) {
                note(section, file);
                pending.clear();
            } else {
                // The name waits for one line only: the next line either places it or drops it,
                // and another section's line replaces it.
                pending = section;
            }
            continue;
        }
        if (!pending.empty() && ReadPlacement(line, file))
            note(pending, file);
        pending.clear();
    }
    // One of the two headings is enough, even when no section follows it.
    return sawMap;
}
