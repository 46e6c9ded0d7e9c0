/*
 * Creates a library object around a data source and checks that the process-wide default switches
 * to that source and keeps it after the object is destroyed.
 */
#include "common/formula/system_fun.h"

#include "common/formula/uo_data_source.h"

#include <gtest/gtest.h>

TEST(SystemFunTest, ConstructorWithSourceInstallsTheDefault) {
    CUODataSource first, second;
    SetDefaultDataSource(&first);
    {
        CSystemFun library(&second);
        EXPECT_EQ(GetDefaultDataSource(), &second);
    }
    EXPECT_EQ(GetDefaultDataSource(), &second) << "the default outlives the object that installed it";
    EXPECT_EQ(SwapDefaultDataSource(nullptr), &second);
}
