// The captions a command's page has under each page style, and the offer to save the layout under a
// caption the user has no page for.
#include "lmr/views/page_titles_by_command.h"

#include "lmr/settings/public_data.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "common/stock/code_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The window style lives in process-wide data that each test changes, so the fixture keeps the
// value found at the start and puts it back afterwards.
class PageTitlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        CreateDirectories(GetAppPath() + "SelfDir\\", TRUE);
        before = GetPublicData()->m_windowStyle.m_id;
    }
    void TearDown() override { GetPublicData()->m_windowStyle.m_id = before; }
    // The text must not be empty, or PageTitleByCommand would treat the code as no instrument. The
    // captions depend on the market word alone, so the same digits serve all cases.
    static CodeInfo Code(WORD market) {
        CodeInfo code{};
        code.market = market;
        std::memcpy(code.code, "000700", 6);
        return code;
    }
    int before = 0;
};

// Style 128 has none of the three form bits and so gives short captions, as 0 does. Among the
// futures codes, 0x4101 is kind 1 and named gold, while 0x4102 is kind 2 and gets the plain
// futures caption.
TEST_F(PageTitlesTest, EachStyleNamesTheCommandsPageForTheInstrumentsMarket) {
    struct Case {
        int style;
        int command;
        int market;          // -1: no instrument
        const char* caption; // null: none
    } cases[] = {
        {128, 26201, 0x1101, "报价"},
        {2, 26201, 0x1101, "报价页"},
        {4, 26201, 0x1101, "报价图"},
        {1, 26201, 0x1101, nullptr},
        {0, 30013, 0x1101, "股票分时"},
        {0, 30013, 0x1201, "股票分时"}, // kind 1 names gold only outside the stock class
        {0, 30013, -1, "股票分时"},
        {0, 30013, 0x2203, "股证实时"},
        {0, 30013, 0x2300, "港股指数"},
        {0, 30013, 0x2201, "港股实时"},
        {0, 30013, 0x4101, "黄金期货分时"},
        {0, 30013, 0x4102, "期货分时"},
        {0, 30013, 0x8100, "外汇分时"},
        {0, 30012, 0x1101, "股票技术"},
        {0, 30012, -1, "期货技术"},
        {0, 30012, 0x5101, "黄金期货分时"},
        {0, 30012, 0x2200, "港股技术"},
        {2, 30012, 0x1101, "股票技术页"},
        {2, 30013, 0x2203, "股证分时页"},
        {2, 30013, 0x4102, "期货分时页"},
        {2, 30012, 0x8100, "外汇技术页"},
        {4, 30012, 0x8100, "技术分析图"},
        {4, 30013, -1, "股票走势图"},
        {4, 30013, 0x5102, "期货走势图"},
        {4, 30013, 0x2300, "港股指数"},
        {0, 30014, 0x1101, "资料"},
        {0, 28402, 0x1101, "成交明细"},
        {4, 28407, 0x1101, "分价图"},
        {0, 30013, 0x1100, nullptr}, // an index of the stock class has no page of its own
        {0, 30013, 0x110E, nullptr},
        {0, 30015, 0x1101, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.command) + " " +
                     std::to_string(c.market));
        GetPublicData()->m_windowStyle.m_id = c.style;
        // For -1 the cast gives 0xFFFF, but that code is not used: the call below passes null
        // instead.
        const CodeInfo code = Code(static_cast<WORD>(c.market));
        // Preset so that a zero result can be seen to leave the caller's caption alone.
        CString caption = "unchanged";
        const int found = PageTitleByCommand(c.market == -1 ? nullptr : &code, c.command, &caption);
        EXPECT_EQ(found, c.caption != nullptr ? 1 : 0);
        EXPECT_EQ(caption, CString(c.caption != nullptr ? c.caption : "unchanged"));
    }
}

TEST_F(PageTitlesTest, ACaptionWithoutAPageOffersToSaveTheLayoutUnderIt) {
    GetPublicData()->m_windowStyle.m_id = 0;
    std::vector<CString> offered;
    // Records the offered names in place of a real save. The lambda refers to the vector, which is
    // declared before the handle and so outlives it.
    const ServiceHandle layoutSaveAs =
        LayoutSaveAs.Fill([&](const CString& name) { offered.push_back(name); });
    const CodeInfo stock = Code(0x1101);
    CString caption;
    EXPECT_EQ(HasPageForCommand(&stock, 30013, &caption), 1);
    EXPECT_EQ(caption, CString("股票分时"));
    EXPECT_EQ(offered, std::vector<CString>{"股票分时"});

    // Stores a definition under the very caption the command yields, so the next call finds it and
    // makes no offer.
    PageDefineItem page;
    page.name = "股票分时";
    page.pageId = 26201;
    ASSERT_EQ(GetPageInfoSetting().WritePageInfo(&page, 1), 1);
    offered.clear();
    EXPECT_EQ(HasPageForCommand(&stock, 30013, &caption), 1);
    EXPECT_TRUE(offered.empty()) << "the user has that page";

    // Kind 0 of the stock class has no caption, so the call ends before the definition lookup and
    // nothing can be offered.
    const CodeInfo index = Code(0x1100);
    EXPECT_EQ(HasPageForCommand(&index, 30013, &caption), 0);
    EXPECT_TRUE(offered.empty());
    // Removes the stored definition so that it does not stay in the shared settings after the
    // test.
    GetPageInfoSetting().DeletePageByName("股票分时");
}

} // namespace
