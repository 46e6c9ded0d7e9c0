#include "common/config/config_test_support.h"
#include "common/config/info_index.h"
#include "common/config/info_provider.h"
#include "common/config/info_request.h"
#include "common/config/uo_tools.h"
#include "common/stock/data_head.h"
#include "common/stock/demo_init_packet.h"
#include "platform/base/byte_fields.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using platform::testing::WriteTestFile;

namespace {

std::string textAt(const BYTE* record, size_t offset, size_t width) {
    const char* text = reinterpret_cast<const char*>(record + offset);
    return std::string(text, strnlen(text, width));
}

using RequestRecord = std::unique_ptr<BYTE[]>;

} // namespace

class InfoRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInfoProvider();
        app = UseTestProgramFolder();
        WriteTestFile("Setting\\infopath.ini", "[财经]\r\n上证F10资讯路径=/f10/$jys/%s.txt;x;txt\r\n");
        WriteTestFile("Setting\\secrettree.ini", "[财经]\r\nk=/s/%s;/item/%s\r\n");
        SetInfoProvider("财经", FALSE);
        strcpy(item.szTitle, "公告标题");
        strcpy(item.szPath, "2026\\a.txt");
        item.lOffset = 1000;
        item.lLength = 234;
    }
    void TearDown() override { ResetInfoProvider(); }
    CString app;
    InfoIndex item{};
};

TEST_F(InfoRequestTest, IndexRequestCarriesTheDescriptorAndAddress) {
    const CodeInfo code = MakeBlankPaddedCode(0x1101, "600000");
    WORD length = 0;
    RequestRecord record(BuildInfoRequest(&code, 7, &length, 0x501, "%sF10资讯路径", 0x12345678, nullptr, "",
                                          "", "infopath.ini"));
    ASSERT_NE(nullptr, record);
    ASSERT_EQ(420, length);
    const auto* head = reinterpret_cast<const AskDataHead*>(record.get());
    EXPECT_EQ(0x501, head->type);
    EXPECT_EQ(7, head->serial);
    EXPECT_EQ(1 << 2, head->channel);
    EXPECT_EQ(0x12345678u, head->key);
    EXPECT_EQ(0, memcmp(&code, &head->code, 8));
    EXPECT_EQ(50, head->count);
    EXPECT_EQ("%sF10资讯路径; ; ;infopath.ini", textAt(record.get(), 36, 128));
    EXPECT_EQ("/f10/shase/600000.txt", textAt(record.get(), 228, 192));

    // Nothing configured for the key: no request.
    const CodeInfo shenzhen = MakeBlankPaddedCode(0x1201, "000001");
    EXPECT_EQ(nullptr, BuildInfoRequest(&shenzhen, 7, &length, 0x502, "%sF10资讯路径", 1, nullptr, "", "",
                                        "infopath.ini"));
    EXPECT_EQ(0, length);
}

TEST_F(InfoRequestTest, ContentRequestAsAByteTable) {
    const CodeInfo code = MakeBlankPaddedCode(0x1101, "600000");
    WORD length = 0;
    RequestRecord record(BuildInfoRequest(&code, 1, &length, 0x503, "%s特色资讯路径", 9, &item, "财经", "k",
                                          "SecretTree.INI"));
    ASSERT_NE(nullptr, record);
    const BYTE* r = record.get();
    EXPECT_EQ(0x0C, r[3]); // channel 3 in bits 2-7
    EXPECT_EQ(1000, ReadField<int32_t>(r, 24));
    EXPECT_EQ(1234, ReadField<int32_t>(r, 28));
    EXPECT_EQ("%s特色资讯路径;财经;k;SecretTree.INI", textAt(r, 36, 128));
    EXPECT_EQ("公告标题", textAt(r, 164, 64));
    EXPECT_EQ("/item/a.txt", textAt(r, 228, 192));
    EXPECT_EQ("公告标题-a.txt", std::string(GetInfoRequestTitle(r + 20).str()));
    EXPECT_EQ(CString(), GetInfoRequestTitle(nullptr));

    // Live commentary without a settings file follows the item's server kind.
    item.cServerKindLow = 264 & 0xFF;
    item.szPath[0] = 264 >> 8;
    RequestRecord live(BuildInfoRequest(&code, 1, &length, 0x507, "", 9, &item, "实时解盘", "k", ""));
    ASSERT_NE(nullptr, live);
    EXPECT_EQ(2 << 2, live[3]);
    EXPECT_EQ(nullptr, BuildInfoRequest(&code, 1, &length, 0x503, "", 9, nullptr, "实时解盘", "k", ""));
}

TEST_F(InfoRequestTest, UserFilesAndRefusedTypes) {
    const CodeInfo code = MakeBlankPaddedCode(0x1101, "600000");
    WORD length = 0;
    RequestRecord record(
        BuildInfoRequest(&code, 2, &length, 0x504, "D:\\my\\note.txt", 3, &item, "", "", ""));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(0, reinterpret_cast<const AskDataHead*>(record.get())->code.market);
    EXPECT_EQ("公告标题", textAt(record.get(), 164, 64));
    EXPECT_EQ("D:\\my\\note.txt", textAt(record.get(), 228, 192));
    EXPECT_EQ("", textAt(record.get(), 36, 128));
    for (WORD type : {0x500, 0x505, 0x506, 0x405, 0x1501}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(nullptr, BuildInfoRequest(&code, 1, &length, type, "%sF10资讯路径", 1, &item, "", "",
                                            "infopath.ini"));
        EXPECT_EQ(0, length);
    }
}

TEST_F(InfoRequestTest, DownloadRequestFieldsOverlapInTheirOrder) {
    WriteTestFile("Down\\pack.zip", "zip");
    DownloadStateRecord state;
    for (int i = 0; i < 16; ++i)
        state.bytes[i] = static_cast<BYTE>(0xA0 + i);
    CUOTools::WriteDownloadState(&state, app + "Down\\", "pack.zip", "DownLoadCfg.cfg");
    WORD length = 0;
    RequestRecord record(BuildDownloadFileRequest(app + "Down\\pack.zip", 4, &length, FALSE, 0, 0x55AA));
    ASSERT_NE(nullptr, record);
    ASSERT_EQ(436, length);
    const BYTE* r = record.get();
    EXPECT_EQ(0x505, ReadField<WORD>(r, 0));
    EXPECT_EQ(51, ReadField<short>(r, 16));
    EXPECT_EQ(0x55AA, ReadField<WORD>(r, 18));
    EXPECT_EQ(0, memcmp(state.bytes, r + 20, 12));
    EXPECT_EQ(1, ReadField<int32_t>(r, 32));
    EXPECT_EQ("pack.zip", textAt(r, 228, 192));

    RequestRecord valued(BuildDownloadFileRequest(app + "Down\\pack.zip", 4, &length, FALSE, 0xDEADBEEF, 0));
    EXPECT_EQ(0xDEADBEEFu, ReadField<DWORD>(valued.get(), 20));
    EXPECT_EQ(0xA4, valued[24]);

    RequestRecord skipped(BuildDownloadFileRequest(app + "Down\\pack.zip", 4, &length, TRUE, 0, 0));
    EXPECT_EQ(0, ReadField<int32_t>(skipped.get(), 20));
    EXPECT_EQ(0, ReadField<int32_t>(skipped.get(), 32));
    EXPECT_EQ(nullptr, BuildDownloadFileRequest("", 4, &length, FALSE, 0, 0));
    EXPECT_EQ(0, length);
}

TEST_F(InfoRequestTest, VersionCheckCarriesTheFilesVersion) {
    WriteTestFile("Setting\\ServiceTree.ini", "[站点公共信息]\r\n当前版本号=37\r\n");
    const CString file = app + "Setting\\ServiceTree.ini";
    WORD length = 0;
    RequestRecord record(BuildVersionCheckRequest(file, 5, &length, 6, 0x405, FALSE));
    ASSERT_NE(nullptr, record);
    ASSERT_EQ(308, length);
    EXPECT_EQ(0x405, ReadField<WORD>(record.get(), 0));
    EXPECT_EQ(35, ReadField<short>(record.get(), 16));
    EXPECT_EQ(6, ReadField<WORD>(record.get(), 20));
    EXPECT_EQ(37, ReadField<int32_t>(record.get(), 24));
    EXPECT_EQ(file.str(), textAt(record.get(), 36, 256));
    RequestRecord skipped(BuildVersionCheckRequest(file, 5, &length, 6, 0x405, TRUE));
    EXPECT_EQ(0, ReadField<int32_t>(skipped.get(), 24));
    RequestRecord other(BuildVersionCheckRequest(file, 5, &length, 6, 0x501, FALSE));
    EXPECT_EQ(0, ReadField<int32_t>(other.get(), 24));
    EXPECT_EQ(nullptr, BuildVersionCheckRequest("", 5, &length, 6, 0x405, FALSE));
}
