/*
 * Checks the name and id lookups of the page-type tables, with emphasis on letter case: view class
 * names must match exactly, page-type names need not.
 */
#include "lmr/views/page_type_maps.h"

#include "lmr/views/uo_split_view_base.h"

#include <gtest/gtest.h>

namespace {

TEST(PageTypeMapsTest, ViewClassesAreFoundByTheirExactName) {
    EXPECT_EQ(ViewClassByName("CUOSplitViewBase"), RUNTIME_CLASS(CUOSplitViewBase));
    EXPECT_EQ(ViewClassByName("cuosplitviewbase"), nullptr);
    EXPECT_EQ(ViewClassByName("cviewquote"), nullptr);
    // A known class name that is no page view class is not handed out.
    EXPECT_EQ(ViewClassByName("CUOBaseView"), nullptr);
    EXPECT_EQ(ViewClassByName(nullptr), nullptr);
}

TEST(PageTypeMapsTest, PageTypesByNameAndById) {
    // Here -1 is the id of a real page type and 0 means none. The name with two dots loses only
    // its last extension, so it does not match.
    const struct {
        const char* name;
        int id;
    } cases[] = {
        {"财务图示.qte", 30649}, {"技术分析", -1},     {"明细表.QTE", 26023}, {"level2走势", 29902},
        {"selvano股票池", 28495}, {"我的页面.qte", 0}, {"", 0},               {"拆分页面.a.qte", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookupPageIdByFileName(c.name), c.id) << c.name;
    EXPECT_EQ(PageNameById(26043), CString("拆分页面"));
    EXPECT_EQ(PageNameById(12345), CString());
}

TEST(PageTypeMapsTest, SystemPageNamesAndTheirNumberedList) {
    EXPECT_EQ(IsSystemPageName("level2走势", nullptr), 1);
    EXPECT_EQ(IsSystemPageName("我的页面", nullptr), 0);
    for (const char* name : {"主菜单", "我的页面"}) {
        CStringArray list;
        IsSystemPageName(name, &list);
        // The heading and 23 page types make 24 entries, whether or not the name itself is a
        // system name.
        ASSERT_EQ(list.GetSize(), 24) << name;
        EXPECT_EQ(list[0], CString("以下为系统页面名称:\r\n"));
        EXPECT_EQ(list[1].Left(7), CString("   ( 1)"));
        EXPECT_EQ(list[23].Left(7), CString("   (23)"));
    }
}

} // namespace
