// The information, browser, chat and small-window pages in page files: each writes its extra block
// (a text, a value and its page record) after its class name and before the page state, and a file
// written so opens again with everything after the block in step. (The news tables, in a folder of
// their own, write theirs through the same function.)
#include "lmr/info/news/flash/view_quick_info_index.h"
#include "lmr/info/pages/pages_test_support.h"
#include "lmr/info/pages/view_ctrl.h"
#include "lmr/info/pages/view_html_edu.h"
#include "lmr/info/pages/view_html_meet.h"
#include "lmr/info/pages/view_info_index.h"
#include "lmr/info/pages/view_mini.h"
#include "lmr/info/pages/view_muti_info.h"
#include "lmr/ui/view_user_def_index.h"
#include "lmr/views/page_content.h"
#include "lmr/views/uo_doc.h"
#include "lmr/views/view_chat.h"

#include "common/config/config_test_support.h"
#include "common/formula/stock_link_param.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using namespace pages_testing;

// The page a file names in its first view block, as far as the page state's content id.
struct StoredPage {
    CString className;
    BYTE extraMarker = 0;
    CString text;
    LONG value = 0;
    StockLinkParam headRecord{};
    StockLinkParam extraRecord{};
    BYTE paneMarker = 0xFF;
    int contentId = 0;
};

StoredPage ReadStoredPage(const CString& path) {
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    StoredPage stored;
    WORD count = 0, version = 0;
    int viewType = 0, subType = 0;
    ar >> count >> version >> viewType >> subType;
    SetPageFileVersion(version);
    stored.headRecord.Serialize(ar);
    ar >> stored.className >> stored.extraMarker >> stored.text >> stored.value;
    stored.extraRecord.Serialize(ar);
    ar >> stored.paneMarker >> stored.contentId;
    return stored;
}

class InfoPageFilesTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        UseTestProgramFolder();
    }
    void TearDown() override {
        PageTest::TearDown();
        FreePageContent();
    }
    // A page of the class in a document of its own.
    template <typename Page> CViewCutPage* Documented() {
        CViewCutPage* page = MakePage<Page>();
        (new CUODoc)->AddView(page);
        return page;
    }
};

TEST_F(InfoPageFilesTest, EachPageWritesItsExtraBlockAndReopensInStep) {
    struct Case {
        const char* className;
        std::function<CViewCutPage*()> make;
        const char* text;
    };
    const Case cases[] = {
        {"CViewChat", [this] { return Documented<CViewChat>(); }, "聊天视图类"},
        {"CViewCtrl", [this] { return Documented<CViewCtrl>(); }, nullptr},
        {"CViewMini", [this] { return Documented<CViewMini>(); }, nullptr},
        {"CViewHtmlEdu", [this] { return Documented<CViewHtmlEdu>(); }, nullptr},
        {"CViewHtmlMeet", [this] { return Documented<CViewHtmlMeet>(); }, nullptr},
        {"CViewInfoIndex", [this] { return Documented<CViewInfoIndex>(); }, "历史信息地雷"},
        {"CViewMutiInfo", [this] { return Documented<CViewMutiInfo>(); }, nullptr},
        {"CViewQuickInfoIndex", [this] { return Documented<CViewQuickInfoIndex>(); }, "Quilla快讯"},
        {"CViewUserDefIndex", [this] { return Documented<CViewUserDefIndex>(); }, "自定义合约"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        CViewCutPage* page = c.make();
        StockLinkParam record{};
        record.type = 163;
        record.flags = 0x30;
        record.code.market = 0x1101;
        std::memcpy(record.code.code, "600036", 6);
        page->SetPageRecord(&record);
        // An id without a catalogue entry: the page keeps it and no tab is retitled.
        page->SetContentId(12345);
        const CString path = GetAppPath() + c.className + ".qte";
        ASSERT_TRUE(page->GetDocument()->OnSaveDocument(path));

        const StoredPage stored = ReadStoredPage(path);
        EXPECT_EQ(stored.className, CString(c.className));
        EXPECT_EQ(stored.extraMarker, 1);
        if (c.text != nullptr) {
            EXPECT_EQ(stored.text, CString(c.text));
        }
        EXPECT_EQ(stored.extraRecord.type, 163);
        EXPECT_EQ(std::memcmp(&stored.extraRecord.code, &stored.headRecord.code, sizeof(CodeInfo)), 0);
        EXPECT_EQ(stored.paneMarker, 0) << "the page state follows the block";
        EXPECT_EQ(stored.contentId, 12345);

        CViewCutPage* reopened = c.make();
        ASSERT_TRUE(reopened->GetDocument()->OnOpenDocument(path));
        EXPECT_EQ(reopened->GetContentId(), 12345);
        EXPECT_EQ(reopened->GetPageRecord()->type, 163);
        for (CViewCutPage* made : {page, reopened}) {
            // The mini quote window owns its view; here the test does. Other pages go with their window.
            auto* owned = dynamic_cast<CViewCtrl*>(made);
            made->DestroyWindow();
            delete owned;
        }
    }
}

} // namespace
