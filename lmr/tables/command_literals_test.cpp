// A command id is written once, in the command list; the program's code names it. The scan finds a
// number of the command ranges where the code uses it as a command: a case of a switch over a
// command, a WM_COMMAND sent or posted, a message map entry or a menu call, a command compared
// with it or tested against a range, a menu row pairing it with its caption, a table row pairing a
// listed command with its caption or its flags and caption, a row of a command
// family's range and its handler, a command function's first argument, or a constant that holds a
// command: one named as a command or a family of commands, as a page, panel, tab, tool or kind id, or
// one the code compares a command with or tests a command's range against.
#include "lmr/tables/command_ids.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The program's commands and those of its frames' standard items.
bool InCommandRange(unsigned long value) {
    return (value >= 26000 && value <= 41999) || (value >= 0xE100 && value <= 0xE1FF);
}

const char kLiteral[] = R"((?:0[xX][0-9A-Fa-f]+|[0-9]+)[uUlL]*)";
// The names code gives a command id it holds.
const char kCommandName[] =
    R"((?:\bid|\bnID|\bnId|\buID|\bcmd|\bnCmd|\bcommand|\bnCommand|\bcommandId|\bmenuId|\bwParam|\w*Command))";

unsigned long ValueOf(const std::string& literal) {
    return std::stoul(literal, nullptr, 0);
}

bool IsListed(unsigned long value) {
    return InCommandRange(value) && FindCommand(static_cast<UINT>(value)) != nullptr;
}

// The first or the last of a listed family.
bool IsFamilyBound(unsigned long value) {
#define LMR_BOUND_OF(name, from, to) name.first == value || name.last == value ||
    return InCommandRange(value) && (LMR_COMMAND_RANGES(LMR_BOUND_OF) false);
#undef LMR_BOUND_OF
}

bool IsListedFamily(unsigned long first, unsigned long last) {
#define LMR_SAME_RANGE(name, from, to) (name.first == first && name.last == last) ||
    return LMR_COMMAND_RANGES(LMR_SAME_RANGE) false;
#undef LMR_SAME_RANGE
}

// The line without its comments and with the strings emptied; `inComment` carries a block comment
// over to the next line.
std::string CodeOf(const std::string& line, bool* inComment) {
    std::string code;
    for (size_t i = 0; i < line.size(); ++i) {
        if (*inComment) {
            if (line.compare(i, 2, "*/") == 0) {
                *inComment = false;
                ++i;
            }
            continue;
        }
        if (line.compare(i, 2, "//") == 0)
            break;
        if (line.compare(i, 2, "/*") == 0) {
            *inComment = true;
            ++i;
            continue;
        }
        const char c = line[i];
        if (c == '"' || c == '\'') {
            code += c;
            for (++i; i < line.size() && line[i] != c; ++i)
                if (line[i] == '\\')
                    ++i;
            code += c;
            continue;
        }
        code += c;
    }
    return code;
}

bool AnyInRange(const std::string& text) {
    static const std::regex literal(std::string(R"((?:^|[^\w.]))") + kLiteral + R"((?![\w.]))");
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
        std::string match = it->str();
        while (!match.empty() && !std::isdigit(static_cast<unsigned char>(match[0])))
            match.erase(0, 1);
        if (InCommandRange(ValueOf(match)))
            return true;
    }
    return false;
}

// Whether the code holds a number as long as the commands' (five digits, or a hexadecimal one): the
// scan looks no further at other lines.
bool MayHoldCommand(const std::string& code) {
    int digits = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] == 'x' || code[i] == 'X') {
            if (i > 0 && code[i - 1] == '0')
                return true;
        }
        digits = std::isdigit(static_cast<unsigned char>(code[i])) ? digits + 1 : 0;
        if (digits == 5)
            return true;
    }
    return false;
}

// Whether a switch over `subject` switches over a command.
bool IsCommandSubject(const std::string& subject) {
    static const std::regex command(std::string(R"(^\s*(?:.*\b)?)") + kCommandName + R"(\s*\)*\s*$)");
    static const std::regex word(R"(\bLOWORD\s*\(\s*wParam\s*\))");
    return std::regex_search(subject, command) || std::regex_search(subject, word);
}

// Whether the line holds a comparison with a constant's name (an operator, then kName).
bool ComparesWithConstant(const std::string& line) {
    for (size_t i = line.find_first_of("=<>"); i != std::string::npos; i = line.find_first_of("=<>", i + 1)) {
        size_t next = line.find_first_not_of("=<> ", i);
        if (next != std::string::npos && next + 1 < line.size() && line[next] == 'k' &&
            std::isupper(static_cast<unsigned char>(line[next + 1])))
            return true;
    }
    return false;
}

// The constants a source compares a command with or tests a command's range against.
std::set<std::string> CommandBoundNames(const std::string& source) {
    static const std::regex compared(R"((\w+)\s*(?:==|!=|<=|>=|<|>)\s*(k[A-Z]\w*))");
    static const std::regex rangeTest(R"(\bInRange\s*\(\s*(?:\w+\.)?(\w+)\s*,\s*(k\w+)\s*,\s*(k\w+)\s*\))");
    static const std::regex command(std::string("^") + kCommandName + "$");
    std::set<std::string> names;
    std::istringstream in(source);
    for (std::string line; std::getline(in, line);) {
        if (!ComparesWithConstant(line) && line.find("InRange") == std::string::npos)
            continue;
        for (const std::regex* context : {&compared, &rangeTest})
            for (std::sregex_iterator it(line.begin(), line.end(), *context), end; it != end; ++it)
                if (std::regex_match((*it)[1].str(), command))
                    for (size_t group = 2; group < it->size(); ++group)
                        names.insert((*it)[group]);
    }
    return names;
}

// The lines of a source whose code uses a number of the command ranges as a command.
std::vector<int> CommandLiteralLines(const std::string& source) {
    static const std::regex switchHead(R"(\bswitch\s*\((.*)\)\s*\{?)");
    static const std::regex caseLabel(std::string(R"(\bcase\s+)") + kLiteral + R"((?:\s*\.\.\.\s*)" +
                                      kLiteral + R"()?\s*:)");
    static const std::regex sent(
        std::string(R"(WM_COMMAND\s*,\s*(?:\(\s*WPARAM\s*\)\s*|static_cast<WPARAM>\(\s*|)"
                    R"(MAKEWPARAM\(\s*)?)") +
        kLiteral);
    static const std::regex menuCall(
        R"(\b(?:ON_COMMAND|ON_COMMAND_RANGE|ON_UPDATE_COMMAND_UI|ON_UPDATE_COMMAND_UI_RANGE|AppendMenu|InsertMenu|)"
        R"(ModifyMenu|DeleteMenu|RemoveMenu|CheckMenuItem|CheckMenuRadioItem|EnableMenuItem|GetMenuState|)"
        R"(GetMenuString|SetDefaultItem)\s*\(([^;]*))");
    static const std::regex compared(std::string(kCommandName) + R"(\s*(?:==|!=|<=|>=|<|>)\s*()" + kLiteral +
                                     ")");
    static const std::regex comparedBack(std::string("(") + kLiteral + R"()\s*(?:==|!=|<=|>=|<|>)\s*)" +
                                         kCommandName + R"(\b)");
    // Decimal only: a hexadecimal number paired with a text is a market code.
    static const std::regex menuRow(R"(\{\s*([0-9]+)\s*,\s*""\s*\})");
    static const std::regex commandCall(std::string(R"(\b\w*Command\w*\s*\(\s*()") + kLiteral +
                                        R"()\s*[,)])");
    static const std::regex rangeTest(std::string(R"(\bInRange\s*\(\s*(?:\w+\.)?)") + kCommandName +
                                      R"(\s*,([^;]*))");
    // A constant named as a command or a family of them, as a page, panel, tab, tool or kind id, or
    // any constant, declared outside the command list; a family's first and last.
    static const std::regex declared(
        std::string(R"(\b(?:constexpr|const)\s+[\w:]+\s+()") + kCommandName +
        R"(s?|k\w*(?:Page|Panel|Tab|Tool|Kind)(?:Id)?|k(?:Page|Panel|Tab|Tool)[A-Z]\w*|)"
        R"(k\w*Id|\w+)\s*(?:=|\{)\s*\{?\s*()" +
        kLiteral + R"()(?:\s*,\s*()" + kLiteral + R"())?\s*\}?\s*[;,}])");
    static const std::regex namedAsCommand(std::string("^(?:") + kCommandName +
                                           R"(s?|k\w*(?:Page|Panel|Tab|Tool|Kind)(?:Id)?|)"
                                           R"(k(?:Page|Panel|Tab|Tool)[A-Z]\w*|k\w*Id)$)");
    // A row of a command table: the command (with flags before it) and one or two captions after it,
    // or the caption first; hexadecimal only for the frames' standard commands. Only a listed id
    // counts: a window's own tab or tool ids may stay its numbers.
    static const std::regex captionRow(
        R"(\{\s*(?:)" + std::string(kLiteral) +
        R"(\s*,\s*)?([0-9]+|0[xX][eE]1[0-9A-Fa-f]{2})[uUlL]*\s*,\s*""(?:\s*,\s*"")?\s*\})");
    static const std::regex captionFirstRow(R"(\{\s*""\s*,\s*([0-9]+|0[xX][eE]1[0-9A-Fa-f]{2})[uUlL]*\s*\})");
    const std::set<std::string> bounds = CommandBoundNames(source);
    static const std::regex familyRow(std::string(R"(\{\s*()") + kLiteral + R"()\s*,\s*()" + kLiteral +
                                      R"()\s*,\s*&\w+\s*\})");

    std::vector<int> lines;
    std::istringstream in(source);
    std::string line;
    bool inComment = false;
    int depth = 0;
    // The switches around the line: their subjects and the depth of their bodies.
    std::vector<std::pair<std::string, int>> switches;
    std::string pendingSwitch;
    bool switchPending = false;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string code = CodeOf(line, &inComment);
        std::smatch match;
        if (code.find("switch") != std::string::npos && std::regex_search(code, match, switchHead)) {
            pendingSwitch = match[1];
            switchPending = true;
        }
        if (MayHoldCommand(code)) {
            bool found = false;
            if (std::regex_search(code, match, caseLabel) && !switches.empty() &&
                IsCommandSubject(switches.back().first))
                found = AnyInRange(match.str());
            for (const std::regex* context :
                 {&sent, &compared, &comparedBack, &menuRow, &commandCall, &familyRow})
                for (std::sregex_iterator it(code.begin(), code.end(), *context), end; !found && it != end;
                     ++it)
                    found = AnyInRange(it->str());
            for (const std::regex* context : {&captionRow, &captionFirstRow})
                for (std::sregex_iterator it(code.begin(), code.end(), *context), end; !found && it != end;
                     ++it)
                    found = IsListed(ValueOf((*it)[1]));
            for (const std::regex* context : {&menuCall, &rangeTest})
                if (!found && std::regex_search(code, match, *context))
                    found = AnyInRange(match[1]);
            // A window's own commands may stay its constants; a second name for a listed id or family
            // may not.
            if (!found && std::regex_search(code, match, declared) &&
                (std::regex_match(match.str(1), namedAsCommand) || bounds.count(match[1]) != 0)) {
                const unsigned long first = ValueOf(match[2]);
                found = IsListed(first) || (bounds.count(match[1]) != 0 && IsFamilyBound(first)) ||
                        (match[3].matched &&
                         (IsListed(ValueOf(match[3])) || IsListedFamily(first, ValueOf(match[3]))));
            }
            if (found)
                lines.push_back(number);
        }
        for (const char c : code) {
            if (c == '{') {
                ++depth;
                if (switchPending) {
                    switches.emplace_back(pendingSwitch, depth);
                    switchPending = false;
                }
            } else if (c == '}') {
                while (!switches.empty() && switches.back().second == depth)
                    switches.pop_back();
                --depth;
            }
        }
    }
    return lines;
}

TEST(CommandLiterals, ANumberUsedAsACommandIsFoundAndANamedOneIsNot) {
    struct Case {
        const char* code;
        bool found;
    } cases[] = {
        {"switch (id) {\ncase 30012:\n    break;\n}", true},
        {"switch (LOWORD(wParam)) {\ncase 29856:\n    break;\n}", true},
        {"switch (context.id) {\ncase 0xE141:\n    break;\n}", true},
        {"switch (id) {\ncase kTechAnalysisCommand:\n    break;\n}", false},
        // A market code or a size of the same numbers is no command.
        {"switch (market & 0xF000) {\ncase 0x8000:\n    break;\n}", false},
        {"switch (id) {\ncase 30:\n    break;\n}", false},
        {"::SendMessage(window, WM_COMMAND, 29856, 0);", true},
        {"PostMessage(WM_COMMAND, MAKEWPARAM(30013, 0), 0);", true},
        {"frame->SendMessage(WM_COMMAND, kMultiStockCommand, 0);", false},
        {"menu.AppendMenu(MF_STRING, 30013, \"分时走势\");", true},
        {"ON_COMMAND_RANGE(28464, 28489, &CFrame::OnIndexPage)", true},
        {"menu->CheckMenuItem(kStarFieldPricePairCommand, MF_BYCOMMAND | MF_CHECKED);", false},
        {"if (id == 27396 || id == 27397)", true},
        {"return 26227 == command;", true},
        {"if (size == 30000)", false},
        {"constexpr DWORD kTimeoutMs = 30000;", false},
        {"{28468, \"上证Ａ股走势\"},", true},
        // A catalogue row of more than a caption is data keyed by its id.
        {"{40591, \"沪深报价\", \"CViewReport\", 130},", false},
        {"{0x8000, \"外汇\"},", false},
        {"{40612, \"今日量比排名\", \"CViewSortReport\", 304, 128},", false},
        // A command table's row: flags, the command and its caption; the command and its captions; the
        // caption and the command.
        {"    {512, 30009, \"返回\"},", true},
        {"{0, 40030, \"财\"}, {0, 40032, \"配\"},", true},
        {"{40001, \"分笔明细\", \"笔\"},", true},
        {"{\"画线设置\", 30224},", true},
        {"{0xE141, \"退出\"},", true},
        {"{512, kEscapeCommand, \"返回\"},", false},
        {"{0, 6, \"前一走势\"},", false},
        // A window's own tab or tool id that the command list does not hold; a tab of the right-side
        // panel is a listed command.
        {"{40057, \"分笔明细\", \"笔\"},", false},
        {"{40010, \"分笔明细\", \"笔\"},", true},
        {"{\"测量尺\", 30166},", false},
        {"RunMenuCommand(29856, source);", true},
        {"if (InRange(id, 26221, 26226))", true},
        {"if (InRange(context.id, kFirstUserBlockCommand, 26256))", true},
        {"if (InRange(id, range.first, range.last))", false},
        {"if (InRange(size, 30000, 40000))", false},
        {"{29795, 29795, &WithoutEffect},", true},
        {"{kOneMinuteCommand, kMonthlyCommand, &SetChartPeriod},", false},
        {"constexpr UINT kHomeCommand = 29996;", true},
        {"    static constexpr int kFirstPageSwitchCommand{26201};", true},
        {"const WORD kSettingsCommand = 0x7530;", true},
        {"constexpr UINT kZoomCommand = kPopupMenuCommand;", false},
        {"constexpr UINT kLastBarCommand = 116;", false},
        // A window's own command that the command list does not hold.
        {"constexpr UINT kSelectAllCommand = 32789;", false},
        // A page, panel, tab, tool or kind id that is a listed command, and a family of them.
        {"    static constexpr int kTabDetail = 40001;", true},
        {"constexpr int kArbitragePageId = 30058;", true},
        {"inline constexpr int kPageId = 28497;", true},
        {"    static constexpr WPARAM kFirstKind = 29864;", true},
        {"constexpr CommandSpan kFramePageCommands{28464, 28489};", true},
        {"constexpr CommandSpan kPageCommands[] = {{29982, 29986}, {40500, 40820}};", false},
        {"    static constexpr int kTabForm = 40000;", true},
        {"    static constexpr int kTabOwn = 40057;", false},
        {"constexpr UINT kAnswerTimeoutMs = 30000;", false},
        // A constant the code tests a command against is a command.
        {"constexpr UINT kFirst = 27321;\nconstexpr UINT kLast = 27370;\nif (InRange(id, kFirst, kLast))",
         true},
        {"constexpr UINT kLastNeverForwarded = 29830;\nif (id > kLastNeverForwarded)", false},
        {"constexpr UINT kBound = 29825;\nif (command > kBound)", true},
        {"constexpr UINT kTimeoutMs = 30000;\nif (elapsed > kTimeoutMs)", false},
        {"// case 30012: in a comment\n/* SendMessage(WM_COMMAND, 29856, 0) */", false},
        {"text = \"SendMessage(WM_COMMAND, 29856, 0)\";", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, !CommandLiteralLines(c.code).empty()) << c.code;
    EXPECT_EQ(CommandLiteralLines("switch (id) {\ncase 1:\n    break;\n}\nswitch (tab) {\ncase 40003:\n}\n"
                                  "switch (nID) {\ncase 29856: {\n    break;\n}\n}"),
              std::vector<int>{9})
        << "a case belongs to the switch it stands in";
}

TEST(CommandLiterals, TheProgramNamesEachCommandItUses) {
    const std::filesystem::path root = LMR_SOURCE_DIR;
    std::string found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::filesystem::path& path = entry.path();
        const std::string name = path.filename().string();
        const std::string relative = std::filesystem::relative(path, root.parent_path()).generic_string();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h") ||
            name.find("test") != std::string::npos || relative.find("/testdata/") != std::string::npos ||
            relative.rfind("lmr/tables/", 0) == 0)
            continue;
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        for (const int line : CommandLiteralLines(text.str()))
            found += "\n  " + relative + ":" + std::to_string(line);
    }
    EXPECT_EQ(found, "") << "command ids written as numbers; name them in lmr/tables/command_ids.h";
}

} // namespace
