#include "lmr/views/view_finance_analysis.h"

#include "lmr/views/page_type_maps.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewFinanceAnalysisTest, APageFileNamingTheClassMakesNoView) {
    CRuntimeClass* named = ViewClassByName("CViewFinanceAnalysis");
    ASSERT_EQ(RUNTIME_CLASS(CViewFinanceAnalysis), named);
    EXPECT_EQ(nullptr, named->CreateObject());
    EXPECT_TRUE(named->IsDerivedFrom(RUNTIME_CLASS(CViewCutPage)));
}

} // namespace
