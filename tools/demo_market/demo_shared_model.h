#pragma once
// Test support: one demo model for the tests that only read it, built on first use and kept for
// the test program, since a model takes a second or two to build.
#include "tools/demo_market/demo_model.h"

inline const DemoModel& SharedDemoModel() {
    static const DemoModel model(7, 20261216);
    return model;
}
