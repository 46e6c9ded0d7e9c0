// The download service's notices at the page frame: a packed block inflated only when it gives
// exactly the announced bytes, a downloaded formula package handed to the formula library as
// "fun.fun" and not left behind, replaced block files listed in the block market.
#include "lmr/frame/formula_package.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "common/config/block_file.h"
#include "common/config/packed_download.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/local_data_manager.h"
#include "common/store/finance_tables.h"
#include "platform/base/native_path.h"
#include "platform/base/win_time.h"
#include "platform/testing/test_environment.h"
#include "platform/window/mdi_frame_wnd.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace {

class DownloadNoticesTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void TearDown() override {
        // The frame keeps the last inflated block until the next one: a bad block frees it.
        Send(1000, 0);
        ReleaseExRightsData(1);
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    LRESULT Send(WPARAM wParam, LPARAM lParam) {
        return frame->SendMessage(messages::DownloadUoMessage(), wParam, lParam);
    }
    // The record of a packed block announcing plainLength bytes.
    static std::string Block(const std::string& plain, LONG plainLength) {
        uLongf packedLength = compressBound(static_cast<uLong>(plain.size()));
        std::string packed(packedLength, '\0');
        compress(reinterpret_cast<Bytef*>(packed.data()), &packedLength,
                 reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()));
        packed.resize(packedLength);
        PackedDownloadHead head{0, static_cast<LONG>(packed.size()), plainLength};
        return std::string(reinterpret_cast<const char*>(&head), sizeof head) + packed;
    }
};

TEST_F(DownloadNoticesTest, ABlockInflatesOnlyToItsAnnouncedLength) {
    const std::string plain(3000, 'q');
    const std::string whole = Block(plain, 3000);
    const LRESULT buffer = Send(1000, reinterpret_cast<LPARAM>(whole.data()));
    ASSERT_NE(0, buffer);
    EXPECT_EQ(0, std::memcmp(reinterpret_cast<const void*>(buffer), plain.data(), plain.size()));
    const std::string overstated = Block(plain, 3001);
    EXPECT_EQ(0, Send(1000, reinterpret_cast<LPARAM>(overstated.data()))) << "a short inflate";
    EXPECT_EQ(0, Send(1000, 0));
}

TEST_F(DownloadNoticesTest, APackageIsHandedToTheFormulaLibraryAndNotLeftBehind) {
    const std::string bytes = "FORMULAS";
    FormulaPackage package{0, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()),
                           frame->m_hWnd};
    EXPECT_EQ(0, Send(10000, reinterpret_cast<LPARAM>(&package)));
    EXPECT_EQ(0, Send(10001, reinterpret_cast<LPARAM>(&package)));
    const std::string kept = platform::NativePath(std::string(GetUserPath(23, 0) + "fun.fun"));
    EXPECT_FALSE(std::filesystem::exists(kept));
    FormulaPackage empty{};
    EXPECT_EQ(0, Send(10001, reinterpret_cast<LPARAM>(&empty)));
    EXPECT_EQ(0, Send(10000, 0));
}

} // namespace

// The download service replaced the ex-rights file: once the markets are loaded, their table is
// read again from it.
TEST_F(DownloadNoticesTest, AReplacedExRightsFileIsReadAgainOnceTheMarketsAreLoaded) {
    std::string block(kExRightsBlockHead, '\0');
    std::memcpy(block.data() + 2, "600000", 6);
    const LONG time = static_cast<LONG>(CTime(2024, 3, 15, 0, 0, 0).GetTime());
    const float values[] = {1.0f, 0, 0, 0.5f};
    block.append(reinterpret_cast<const char*>(&time), 4);
    block.append(reinterpret_cast<const char*>(values), sizeof values);
    block += std::string("\xFF\xFF\xFF\xFF", 4);
    GetUserPath(kUserPathSettings, 0);
    platform::testing::WriteTestFile("Setting\\default.PWR", std::string(kExRightsFileHeader, '\0') + block +
                                                                 std::string("\xFF\xFF\xFF\xFF", 4));
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    EXPECT_EQ(reinterpret_cast<LRESULT>(GetLocalDataManager()), Send(5, 0));
    EXPECT_EQ(0, Send(1, 0));
    EXPECT_EQ(nullptr, GetExRightsData(&code)) << "no markets, no table";
    RegisterDemoMarkets();
    EXPECT_EQ(0, Send(1, 0));
    ExRightsList* events = GetExRightsData(&code);
    ASSERT_NE(nullptr, events);
    ASSERT_EQ(1, events->GetSize());
    EXPECT_EQ(20240315, LONG{events->GetAt(0)->date});
}

// The download service replaced the block files: every block is an instrument of the block market
// before the market's code table is saved.
TEST_F(DownloadNoticesTest, ReplacedBlockFilesBecomeTheBlockMarketsInstruments) {
    CreateSpecialBourses();
    ASSERT_TRUE(WriteBlockFile("银行", {}));
    ASSERT_TRUE(WriteBlockFile("券商", {}));
    EXPECT_EQ(0, Send(2, 0));
    CUOBourseInfo* blocks = FindBourseInfo(kBlockMarket);
    ASSERT_NE(nullptr, blocks);
    std::set<CString> names;
    for (int i = 0; i < blocks->GetStockCount(); ++i)
        names.insert(blocks->GetStockAt(i)->GetName());
    EXPECT_EQ(1u, names.count("银行"));
    EXPECT_EQ(1u, names.count("券商"));
}
