/*
 * Classifies the characters of formula texts, testing ASCII directly and double-byte characters by
 * searching tables. The searches share FindDoubleByteChar, which compares byte pairs, so a table
 * may hold double-byte characters only and its literals must be encoded with two bytes a
 * character.
 */
#include "common/formula/char_class.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <strings.h>

#include "platform/base/gbk.h"

const char FullWidthDigits[] = "０１２３４５６７８９．。";
const char FullWidthLetters[] = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ";
const char FullWidthPunctuation[] = "！＠＃＄％＾＆＊（）｜｛｝：；＇＂“”＜＞《》〈〉，．。／？－＋＝";
const char FullWidthOperators[] = "（，＆｜！－＝＜＞《》〈〉";
const char FullWidthBlank[] = "　";
const char TextSymbolChars[] = "~!@#$%^&*()_+{}|:\"<>?`-=[]\\;',./ ";

bool IsLetter(int c) {
    // The range test comes first because isalpha is undefined for negative values other than EOF.
    return c >= 0 && c <= 255 && std::isalpha(c);
}

bool IsDigit(int c) {
    return c >= 0 && c <= 255 && std::isdigit(c);
}

bool IsUnderscore(int c) {
    return c == '_';
}

int BraceKind(int c) {
    return c == '{' ? 1 : c == '}' ? 2 : 0;
}

int FindDoubleByteChar(const char* table, char first, char second) {
    const int length = static_cast<int>(std::strlen(table));
    // Steps of two keep the second byte of one entry and the first of the next from matching as a
    // pair. In FullWidthDigits "．" starts at byte 20, so it gives 10.
    for (int i = 0; i + 1 < length; i += 2) {
        if (table[i] == first && table[i + 1] == second)
            return i / 2;
    }
    return -1;
}

bool IsTableCharAt(const char* table, LPCSTR text, int at) {
    // With the terminator ruled out at this position, reading the byte after it stays within the
    // string.
    if (at < 0 || text[at] == '\0')
        return false;
    return FindDoubleByteChar(table, text[at], text[at + 1]) >= 0;
}

int PreviousNonBlankChar(LPCSTR text, int at) {
    int found = -1;
    if (!text)
        return found;
    const std::string_view all(text);
    const size_t end = std::min(all.size(), static_cast<size_t>(std::max(at, 0)));
    // Walks from the start because a GBK second byte may look like an ASCII character when met
    // alone.
    for (size_t i = 0; i < end; i += platform::GbkCharLength(all, i)) {
        if (all[i] != ' ')
            found = static_cast<int>(i);
    }
    return found;
}

namespace {

bool IsDoubleByteLead(char ch) {
    return static_cast<unsigned char>(ch) > 0x7F;
}

bool IsFullWidthBreak(LPCSTR text, int at) {
    return IsTableCharAt(FullWidthPunctuation, text, at) || IsTableCharAt(FullWidthBlank, text, at);
}

struct TokenForms {
    char ascii;
    const char* wide;
};

// Indexed by FormulaToken.
const TokenForms Tokens[] = {
    {'+', "＋"},   {'-', "－"}, {'*', "＊"}, {'/', "／"}, {'!', "！"},     {'(', "（"},     {')', "）"},
    {'|', "｜"},   {';', "；"}, {',', "，"}, {':', "："}, {'>', "＞》〉"}, {'<', "＜《〈"}, {'=', "＝"},
    {'.', "．。"}, {'$', "＄"}, {'#', "＃"}, {' ', "　"}, {'"', "＂“”"},   {'\'', "＇‘’"},
};

} // namespace

int IsNumberChar(char ch, LPCSTR text, int cursor) {
    if (!IsDoubleByteLead(ch))
        return ch == '.' ? 1 : 0;
    return IsTableCharAt(FullWidthDigits, text, cursor) ? 2 : 0;
}

int IsNameLetter(char ch, LPCSTR text, int cursor) {
    if (!IsDoubleByteLead(ch))
        return 0;
    return IsTableCharAt(FullWidthPunctuation, text, cursor) ? 0 : 1;
}

bool IsNameBreakAt(LPCSTR text, int at) {
    return IsFullWidthBreak(text, at);
}

int TokenLengthAt(FormulaToken token, LPCSTR text, int cursor) {
    const TokenForms& forms = Tokens[token];
    if (text[cursor] == forms.ascii)
        return 1;
    return IsTableCharAt(forms.wide, text, cursor) ? 2 : 0;
}

bool IsPeriodName(LPCSTR text) {
    static const char* const names[] = {"MIN1", "MIN5", "MIN15", "MIN30", "MIN60", "DAY", "WEEK", "MONTH"};
    if (!text)
        return false;
    for (const char* name : names) {
        // Compares the whole text, so "min15" matches its own entry and "MIN" matches none.
        if (strcasecmp(text, name) == 0)
            return true;
    }
    return false;
}
