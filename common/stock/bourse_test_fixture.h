#pragma once
// A test fixture whose registry holds the demo markets for the test's duration.
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"

#include <gtest/gtest.h>

class DemoMarketsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterDemoMarkets(); }
    void TearDown() override { FreeAllBourseInfo(); }
};
