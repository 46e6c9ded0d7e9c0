#include "lmr/views/page_info_setting.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/formula/express_request.h"
#include "common/stock/code_info.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform::testing;

namespace {

class PageStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        CreateDirectories(GetAppPath() + "SelfDir\\", TRUE);
        file = GetAppPath() + "SelfDir\\页面设置.cfg";
    }
    void Section(const char* name, std::initializer_list<std::pair<const char*, const char*>> keys) {
        for (const auto& [key, value] : keys)
            WriteIniString(name, key, value, file);
    }
    void PageFile(const char* name) { WriteTestFile(std::string("SelfDir\\") + name + ".qte", "page"); }
    bool PageFileExists(const char* name) {
        return ::GetFileAttributes(GetAppPath() + "SelfDir\\" + name + ".qte") != INVALID_FILE_ATTRIBUTES;
    }
    bool SectionExists(const char* name) {
        CStringArray names;
        ReadIniKeyNames(nullptr, names, file);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (names[i] == name)
                return true;
        return false;
    }

    CString file;
    CUOPageInfoSetting store;
};

TEST_F(PageStoreTest, ReadingDropsAnInvalidSectionButNeverAPageFile) {
    Section("无编号", {{"描述", "x"}});
    PageFile("无编号");
    Section("文件没了", {{"页面ID", "26043"}});
    Section("坏名字..", {{"页面ID", "26043"}});
    Section("固定组", {{"页面ID", "0"}, {"所属组别", "3"}});
    Section("自选版面", {{"页面ID", "26043"}, {"快键", "ZX"}, {"打开类型", "4352,4608"}});
    PageFile("自选版面");
    const struct {
        const char* name;
        int result;
        bool sectionStays;
    } cases[] = {
        {"无编号", 0, false}, {"文件没了", 0, false}, {"坏名字..", 0, false},
        {"固定组", 0, true},  {"自选版面", 1, true},  {"明细表", -1, false},
    };
    for (const auto& c : cases) {
        PageDefineItem item;
        EXPECT_EQ(store.GetPageInfo(c.name, &item), c.result) << c.name;
        EXPECT_EQ(SectionExists(c.name), c.sectionStays) << c.name;
    }
    EXPECT_TRUE(PageFileExists("无编号"));
    PageDefineItem item;
    store.GetPageInfo("自选版面", &item);
    EXPECT_EQ(item.shortcut, CString("ZX"));
    EXPECT_EQ(item.openTypes, (std::vector<DWORD>{4352, 4608}));
    EXPECT_EQ(item.minWidth, 600);
    EXPECT_EQ(store.GetPageInfo("明细表", &item), -1);
    EXPECT_EQ(item.pageId, 26023);
    EXPECT_EQ(item.showInMainMenu, 0);
}

TEST_F(PageStoreTest, OpenTypesMatchMarketWords) {
    const struct {
        const char* types;
        WORD market;
        int matches;
    } cases[] = {
        {"4352", 0x1100, 1}, {"4352", 0x1101, 1}, {"4352", 0x1200, 0},      {"4096", 0x1201, 1},
        {"4096", 0x2101, 0}, {"", 0x3456, 1},     {"4352,8192", 0x2300, 1},
    };
    for (const auto& c : cases) {
        PageDefineItem item;
        item.SetOpenTypes(c.types);
        EXPECT_EQ(item.MatchesMarket(c.market), c.matches) << c.types << " " << c.market;
    }
}

TEST_F(PageStoreTest, WritingRespectsTheOverwriteMark) {
    PageDefineItem item;
    item.name = "只读版面";
    item.notOverwritable = 1;
    item.shortcut = "DD";
    EXPECT_EQ(store.WritePageInfo(&item, 0), 0);
    EXPECT_FALSE(SectionExists("只读版面"));
    EXPECT_EQ(store.WritePageInfo(&item, 1), 1);
    EXPECT_EQ(ReadIniText("只读版面", "快键", "", file), CString("DD"));
    EXPECT_EQ(ReadIniText("只读版面", "页面ID", "", file), CString("26043"));
    item.name.Empty();
    EXPECT_EQ(store.WritePageInfo(&item, 1), 0);
}

TEST_F(PageStoreTest, RenamingMovesTheSectionAndThePageFile) {
    Section("早盘", {{"页面ID", "26043"}, {"描述", "早盘看板"}});
    PageFile("早盘");
    ModalAnswers answers;
    EXPECT_EQ(store.RenamePage("早盘", "早盘"), 0);
    EXPECT_EQ(store.RenamePage("早盘", "明细表"), 0);
    EXPECT_EQ(store.RenamePage("早盘", "a|b"), 0);
    EXPECT_EQ(store.RenamePage("早盘", "..\\外面"), 0);
    ASSERT_EQ(answers.Requests().size(), 3u);
    EXPECT_EQ(answers.Requests()[0].text, "页面 [明细表] 已经存在,请换个名称。");
    EXPECT_EQ(answers.Requests()[1].text, "页面名称不能包含下列任何字符之一:\r\\/:*\"<>|");

    EXPECT_EQ(store.RenamePage("早盘", "午盘"), 1);
    EXPECT_FALSE(SectionExists("早盘"));
    EXPECT_FALSE(PageFileExists("早盘"));
    EXPECT_TRUE(PageFileExists("午盘"));
    EXPECT_EQ(ReadIniText("午盘", "描述", "", file), CString("早盘看板"));
    EXPECT_EQ(ReadIniText("午盘", "页面ID", "", file), CString("26043"));
}

TEST_F(PageStoreTest, DeletingKeepsFixedGroupsAndRemovesTheUsersPageFile) {
    PageDefineItem fixed;
    fixed.name = "固定";
    fixed.group = 20;
    Section("固定", {{"页面ID", "26043"}});
    EXPECT_EQ(store.DeletePage(&fixed), 0);
    EXPECT_TRUE(SectionExists("固定"));
    Section("用户", {{"页面ID", "26043"}});
    PageFile("用户");
    EXPECT_EQ(store.DeletePageByName("用户"), 1);
    EXPECT_FALSE(SectionExists("用户"));
    EXPECT_FALSE(PageFileExists("用户"));
    EXPECT_EQ(store.DeletePageByName(""), 0);
}

TEST_F(PageStoreTest, APageForACodeIsFoundInTheWantedGroup) {
    Section("个股",
            {{"页面ID", "26201"}, {"所属组别", "1"}, {"打开代码", "600000,600036"}, {"打开类型", "8192"}});
    Section("期货", {{"页面ID", "26201"}, {"所属组别", "3"}, {"打开类型", "4352"}});
    CodeInfo code{0x1101, {'6', '0', '0', '0', '3', '6'}};
    PageDefineItem out, groupTwo, groupThree;
    groupTwo.group = 2;
    groupThree.group = 3;
    EXPECT_EQ(store.FindPageForCode(&code, &out, &groupTwo), 1);
    EXPECT_EQ(out.name, CString("个股"));
    EXPECT_EQ(store.FindPageForCode(&code, &out, &groupThree), 1);
    EXPECT_EQ(out.name, CString("期货"));
    CodeInfo other{0x1201, {'0', '0', '0', '0', '0', '1'}};
    EXPECT_EQ(store.FindPageForCode(&other, &out, &groupThree), 0);
    EXPECT_EQ(store.FindPageForCode(nullptr, &out, nullptr), 0);
}

TEST_F(PageStoreTest, PageValuesAreListsAndPageExistenceIgnoresCase) {
    PageDefineItem item;
    item.name = "Layout";
    Section("Layout", {{"1", "2,3"}});
    CStringArray list;
    EXPECT_EQ(store.ReadPageValue("1", &list, &item), 2);
    EXPECT_EQ(list[1], CString("3"));
    EXPECT_EQ(store.ReadPageValue("9", &list, &item), 0);
    EXPECT_EQ(store.WritePageValue("9", "4", &item), 1);
    EXPECT_EQ(store.ReadPageValue("9", &list, &item), 1);
    item.name = "LAYOUT";
    EXPECT_EQ(store.PageExists(&item), 1);
    item.name = "明细表";
    EXPECT_EQ(store.PageExists(&item), -1);
    EXPECT_EQ(store.PageExists(nullptr), 0);
}

TEST_F(PageStoreTest, ShortcutsGoToTheKeyboardWizardOnlyWhileTheLibraryIsBound) {
    Section("自选版面", {{"页面ID", "26043"}, {"快键", "ZX"}});
    PageFile("自选版面");
    Section("无快键", {{"页面ID", "26043"}});
    PageFile("无快键");
    EXPECT_EQ(store.RegisterPageShortcuts(nullptr), 1);
    std::vector<std::pair<int, std::string>> sent;
    ServiceHandle keyboardWizardSender = KeyboardWizardSender.Fill([&](ExpressRequest* request) {
        const auto* entry = static_cast<const KeyboardRequestPayload*>(request->owner);
        sent.emplace_back(request->type, std::string(entry->key) + "=" + entry->name + " " +
                                             std::to_string(*static_cast<const int*>(request->data)));
        return 1;
    });
    EXPECT_EQ(store.RegisterPageShortcuts(nullptr), 1);
    PageDefineItem page;
    ASSERT_EQ(store.GetPageInfo("自选版面", &page), 1);
    store.WithdrawPageShortcut(page);
    keyboardWizardSender.Reset();
    EXPECT_EQ(sent,
              (std::vector<std::pair<int, std::string>>{{0x500, "ZX=自选版面 0"}, {0x500, "ZX=自选版面 1"}}));
}

} // namespace
