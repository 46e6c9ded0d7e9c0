#include "rorovozi/text_fields.h"

#include <cmath>
#include <cstdlib>

double ReadDecimal(const std::string& text) {
    double value = std::atof(text.c_str());
    return std::isfinite(value) ? value : 0.0;
}
