#include "rorovozi/text_fields.h"

#include <cmath>
#include <cstdlib>

std::vector<std::string> SplitFields(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

double ReadDecimal(const std::string& text) {
    double value = std::atof(text.c_str());
    return std::isfinite(value) ? value : 0.0;
}
