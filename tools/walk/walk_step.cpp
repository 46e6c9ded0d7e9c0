/*
 * Turns steps into lines of five tab-separated fields and back, and reads points out of a detail.
 * Field blanks the separators on writing, which lets ParseStep split on tabs alone.
 */
#include "tools/walk/walk_step.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Tabs and line ends would break the line apart: a caption that holds one keeps a blank instead.
std::string Field(const std::string& text) {
    std::string field = text;
    for (char& c : field)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return field;
}

} // namespace

std::string FormatStep(const WalkStep& step) {
    return std::to_string(step.number) + '\t' + Field(step.scope) + '\t' + Field(step.action) + '\t' +
           Field(step.target) + '\t' + Field(step.detail);
}

std::optional<WalkStep> ParseStep(const std::string& line) {
    if (line.empty() || line[0] == '#')
        return std::nullopt;
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    if (fields.size() < 3 || fields[0].empty() ||
        fields[0].find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // getline yields no field after a last tab, so a step with an empty detail arrives with four;
    // the missing ones become empty.
    fields.resize(5);
    // A list saved with CR LF line ends leaves the CR on the last field.
    if (!fields[4].empty() && fields[4].back() == '\r')
        fields[4].pop_back();
    WalkStep step;
    step.number = std::stoi(fields[0]);
    step.scope = fields[1];
    step.action = fields[2];
    step.target = fields[3];
    step.detail = fields[4];
    return step;
}

std::vector<WalkStep> ReadSteps(const std::string& path) {
    std::vector<WalkStep> steps;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        if (std::optional<WalkStep> step = ParseStep(line))
            steps.push_back(*step);
    return steps;
}

bool ParseStepPoint(const std::string& detail, int index, int& x, int& y) {
    size_t at = 0;
    // For index 1 of "100,100 900,500" the blank is at 7, so reading starts at 8.
    for (int i = 0; i < index; ++i) {
        at = detail.find(' ', at);
        if (at == std::string::npos)
            return false;
        ++at;
    }
    // 1000 is refused because it would fall just past the window's far edge. Text after the second
    // number is ignored.
    return std::sscanf(detail.c_str() + at, "%d,%d", &x, &y) == 2 && x >= 0 && y >= 0 && x < 1000 && y < 1000;
}

std::string FormatStepPoint(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}
