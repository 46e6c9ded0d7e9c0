/*
 * Defines small functions and corner counts out of line, so that their code lies in this object
 * file.
 */
#include "tools/reach/testdata/tiny_product.h"

int TinyCalled(int value) {
    return value + 1;
}

int TinyUncalled(int value) {
    return value - 1;
}

TinyShape::~TinyShape() = default;

int TinyShape::Corners() const {
    return 0;
}

int TinySquare::Corners() const {
    return 4;
}

int TinyTriangle::Corners() const {
    return 3;
}
