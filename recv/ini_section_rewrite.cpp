#include "recv/ini_section_rewrite.h"

#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"

#include <strings.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace {

// The file cut into the text before the first section and one block per section, each block
// running from its "[name]" line to the next one.
struct IniBlocks {
    std::string preamble;
    std::vector<std::pair<std::string, std::string>> sections; // name, whole text
};

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

IniBlocks cutIntoSections(const std::string& content) {
    IniBlocks blocks;
    std::string* current = &blocks.preamble;
    size_t at = 0;
    while (at < content.size()) {
        size_t end = content.find('\n', at);
        end = end == std::string::npos ? content.size() : end + 1;
        const std::string_view line = trimmed(std::string_view(content).substr(at, end - at));
        if (line.size() >= 2 && line.front() == '[' && line.find(']') != std::string_view::npos) {
            const std::string_view name = trimmed(line.substr(1, line.find(']') - 1));
            blocks.sections.emplace_back(std::string(name), std::string());
            current = &blocks.sections.back().second;
        }
        current->append(content, at, end - at);
        at = end;
    }
    return blocks;
}

// A block taken over as the last of the file must end its last line.
std::string joined(const IniBlocks& blocks) {
    std::string out = blocks.preamble;
    for (const auto& [name, text] : blocks.sections) {
        if (!out.empty() && out.back() != '\n')
            out += "\r\n";
        out += text;
    }
    return out;
}

bool sameName(const std::string& a, LPCSTR b) {
    return strcasecmp(a.c_str(), b) == 0;
}

bool rewrite(LPCSTR lpszFile, const std::function<void(IniBlocks&)>& change) {
    return platform::RewriteFileLocked(platform::NativePath(lpszFile), [&](std::string& content) {
        IniBlocks blocks = cutIntoSections(content);
        change(blocks);
        content = joined(blocks);
        return true;
    });
}

} // namespace

bool MoveIniSectionsToEnd(LPCSTR lpszFile, const std::vector<CString>& names) {
    return rewrite(lpszFile, [&](IniBlocks& blocks) {
        for (const CString& name : names) {
            auto found = std::find_if(blocks.sections.begin(), blocks.sections.end(),
                                      [&](const auto& section) { return sameName(section.first, name); });
            if (found == blocks.sections.end())
                continue;
            auto moved = std::move(*found);
            blocks.sections.erase(found);
            blocks.sections.push_back(std::move(moved));
        }
    });
}

bool ReplaceIniSection(LPCSTR lpszFile, LPCSTR lpszSection,
                       const std::vector<std::pair<CString, CString>>& keys) {
    return rewrite(lpszFile, [&](IniBlocks& blocks) {
        std::erase_if(blocks.sections,
                      [&](const auto& section) { return sameName(section.first, lpszSection); });
        std::string text = std::string("[") + lpszSection + "]\r\n";
        for (const auto& [key, value] : keys)
            text += std::string(key.GetString()) + "=" + value.GetString() + "\r\n";
        blocks.sections.emplace_back(lpszSection, std::move(text));
    });
}
