/*
 * Returns 1 when argc + 1 + 4 exceeds 100, otherwise 0.
 */
#include "tools/reach/testdata/tiny_product.h"

#include <memory>

int main(int argc, char**) {
    std::unique_ptr<TinyShape> shape = std::make_unique<TinySquare>();
    return TinyCalled(argc) + shape->Corners() > 100 ? 1 : 0;
}
