/*
 * Reads the listing line by line in one pass with two states, told apart by whether a formula is
 * open. Outside a formula, a line opens a kind, group or formula under the last one opened;
 * inside, it sets a parameter or flags, ends the formula or is source text. The first malformed
 * line stops the parse, and kinds read before it stay in the caller's vector.
 */
#include "tools/shipped_formulas/formula_listing.h"

#include "platform/base/gbk.h"

#include <sstream>

namespace {

// The first word of the line and the rest after one space.
void SplitWord(const std::string& line, std::string& word, std::string& rest) {
    const size_t space = line.find(' ');
    word = line.substr(0, space);
    rest = space == std::string::npos ? std::string() : line.substr(space + 1);
}

bool ParseParam(const std::string& rest, ListedParam& param) {
    std::istringstream in(rest);
    return static_cast<bool>(in >> param.name >> param.current >> param.minimum >> param.maximum);
}

} // namespace

bool ParseFormulaListing(const std::string& utf8, std::vector<ListedKind>& kinds, std::string& error) {
    // Byte-wise splitting works on GBK, as the second byte of a character is 0x40 or above and so
    // cannot be a space, "#" or line end.
    std::istringstream in(platform::Utf8ToGbk(utf8));
    std::string line;
    int number = 0;
    ListedFormula* formula = nullptr;
    auto fail = [&](const char* what) {
        error = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string word;
        std::string rest;
        SplitWord(line, word, rest);
        if (formula) {
            if (word == "end") {
                if (formula->source.empty())
                    return fail("a formula without source");
                formula = nullptr;
            } else if (word == "param") {
                ListedParam param;
                if (!ParseParam(rest, param))
                    return fail("param NAME CURRENT MIN MAX");
                formula->params.push_back(param);
            } else if (word == "flags") {
                formula->flags = static_cast<unsigned>(std::stoul(rest, nullptr, 0));
            } else {
                // Lines joined as the editor joins them, with no line end after the last.
                formula->source += (formula->source.empty() ? "" : "\r\n") + line;
            }
            // Skips the outer checks, so inside a formula a line starting with "#" is source, not
            // a comment.
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        if (word == "kind") {
            std::string title;
            // For "kind T 1" the title is "T" and word is reused for "1"; a missing or non-numeric
            // value becomes 0 and is refused below.
            SplitWord(rest, title, word);
            ListedKind kind;
            kind.title = title;
            kind.kind = std::atoi(word.c_str());
            if (title.empty() || kind.kind <= 0)
                return fail("kind TITLE VALUE");
            kinds.push_back(kind);
        } else if (word == "group") {
            if (kinds.empty() || rest.empty())
                return fail("a group outside a kind");
            kinds.back().groups.push_back(ListedGroup{rest, {}});
        } else if (word == "formula") {
            if (kinds.empty() || kinds.back().groups.empty())
                return fail("a formula outside a group");
            ListedFormula listed;
            SplitWord(rest, listed.name, listed.description);
            if (listed.name.empty())
                return fail("formula NAME [DESCRIPTION]");
            kinds.back().groups.back().formulas.push_back(listed);
            // The pointer into the vector holds until "end", because no kind, group or formula is
            // added while one is open.
            formula = &kinds.back().groups.back().formulas.back();
        } else {
            return fail("kind, group or formula expected");
        }
    }
    if (formula)
        return fail("the last formula has no end");
    return true;
}
