// The contract table read from the trading folder's contract file.
#include "lmr/tools/trading/contract_param_table.h"

#include "common/config/config_test_support.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Copies the packed struct byte for byte, so each string is one 476 byte file record. The code
// must be shorter than 152 characters to leave room for its terminator.
std::string RecordOf(const char* code, float step) {
    CodeRelateInfo record;
    std::strcpy(record.code, code);
    record.priceStep = step;
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

class ContractTableTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    // The table is static and would carry its contracts into the next test unless cleared here.
    void TearDown() override { platform::BringStatesToRest(); }
    void Write(const std::string& bytes) {
        const std::filesystem::path path(
            platform::testing::InProgramFolder("Rorovozi/JySetting/MoniCodeData.dat"));
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before a lookup opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(ContractTableTest, AFileOfAWrongLengthLoadsNothingAndTheNextLookupTriesAgain) {
    EXPECT_EQ(LoadContractTable(), 0) << "no file";
    // The empty file fails the minimum length, and 477 bytes fail the division by the record size.
    for (const std::string& bytes : {std::string(), RecordOf("cu2501", 10) + "x"}) {
        Write(bytes);
        EXPECT_EQ(LoadContractTable(), 0) << bytes.size();
        EXPECT_EQ(FindContractParam("cu2501"), nullptr);
    }
    Write(RecordOf("cu2501", 10));
    ASSERT_NE(FindContractParam("CU2501"), nullptr);
    EXPECT_FLOAT_EQ(FindContractParam("CU2501")->priceStep, 10);
}

TEST_F(ContractTableTest, CodesAreOneEntryWhateverTheirCaseTheLaterRecordWinning) {
    Write(RecordOf("ag2412", 1) + RecordOf("AG2412", 2));
    EXPECT_EQ(LoadContractTable(), 1);
    const CodeRelateInfo* silver = FindContractParam("ag2412");
    ASSERT_NE(silver, nullptr);
    // Only the key is put in upper case; the record keeps its spelling, which shows here that the
    // second one won.
    EXPECT_STREQ(silver->code, "AG2412");
    EXPECT_FLOAT_EQ(silver->priceStep, 2);
    Write(RecordOf("au2506", 0.02f));
    // The table still holds the silver contract, so the rewritten file is not opened.
    EXPECT_EQ(FindContractParam("au2506"), nullptr) << "loaded once: a changed file waits for the next start";
    EXPECT_EQ(FindContractParam(nullptr), nullptr);
}

} // namespace
