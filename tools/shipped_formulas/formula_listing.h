#pragma once
// The readable listing of the shipped formulas (formulas.txt): kinds, their groups and the formulas
// of each group with parameters and source. Texts are GBK once read.
#include <string>
#include <vector>

struct ListedParam {
    std::string name;
    double current = 0;
    double minimum = 0;
    double maximum = 0;
};

struct ListedFormula {
    std::string name;
    std::string description;
    std::vector<ListedParam> params;
    unsigned flags = 0;
    std::string source;
};

struct ListedGroup {
    std::string name;
    std::vector<ListedFormula> formulas;
};

struct ListedKind {
    std::string title;
    int kind = 0;
    std::vector<ListedGroup> groups;
};

// Parses UTF-8 listing text; false with a message naming the line when it is malformed.
bool ParseFormulaListing(const std::string& utf8, std::vector<ListedKind>& kinds, std::string& error);
