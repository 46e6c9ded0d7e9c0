#include "lmr/frame/update/upgrade_settings.h"

#include "lmr/frame/auto_start.h"
#include "lmr/frame/deployment_hosts.h"
#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

enum class UpgradeFile {
    ReportTab,
    TopTitleButton,
    BasicParamSet,
    MultiSeting,
    ColorTempl,
    FontTempl,
    Quillmere
};

// A value a deployment names rather than the table.
enum class DeployedValue {
    None,
    FeedbackButtonA,
    FeedbackAddressA,
    FeedbackButtonB,
    FeedbackAddressB,
    NewsFlashHost
};

// One write of a step. A null value removes the key, a null key the whole section.
struct UpgradeRow {
    int step;
    UpgradeFile file;
    const char* section;
    const char* key;
    const char* value;
    DeployedValue deployed = DeployedValue::None;
};

constexpr char kCounterSection[] = "修改配置";
constexpr char kCounterKey[] = "次数";
// Step 0 counts itself between its tab rows and its selection rows.
constexpr int kCounterRow = -1;

using F = UpgradeFile;
using D = DeployedValue;

const UpgradeRow kUpgradeRows[] = {
    {0, F::ReportTab, "黄金", "天通银", nullptr},
    {0, F::ReportTab, "链表", "黄金", "5900,5c00,640"},
    {0, F::ReportTab, "外盘", nullptr, nullptr},
    {0, F::ReportTab, "外盘", "外盘主力合约", "82;200;620;自选"},
    {0, F::ReportTab, "外盘", "纽约COMEX", "82;8100;5500;外盘"},
    {0, F::ReportTab, "外盘", "芝加哥CBOT", "82;8100;5300;外盘"},
    {0, F::ReportTab, "外盘", "芝加哥CME", "82;8100;5360;外盘"},
    {0, F::ReportTab, "外盘", "芝加哥CBOE", "82;8100;5350;外盘"},
    {0, F::ReportTab, "外盘", "纽约NYBOT", "82;8100;5810;外盘"},
    {0, F::ReportTab, "外盘", "伦敦ICE", "82;8100;5700;外盘"},
    {0, F::ReportTab, "外盘", "欧洲EUREX", "82;8100;53a0;外盘"},
    {0, F::ReportTab, "外盘", "伦敦LME", "82;8100;5210;外盘"},
    {0, F::ReportTab, "外盘", "香港HKEx", "82;8100;5d80;期货"},
    {0, F::ReportTab, "外盘", "新加坡SGX", "82;8100;5e10;期货"},
    {0, F::ReportTab, "外盘", "东京TOCOM", "82;8100;5dd0;期货"},
    {0, F::ReportTab, "外盘", "欧美股指", "82;200;8202;自选"},
    {0, F::ReportTab, "外盘", "国际债券", "82;8100;5310;外盘"},
    {kCounterRow, F::ReportTab, nullptr, nullptr, nullptr},
    {0, F::MultiSeting, "综合选中", "1", "热门商品"},
    {0, F::MultiSeting, "综合选中", "2", "美元指数"},
    {2, F::TopTitleButton, "工具", "23", "交易大赛,0,30108,,,交易大赛"},
    {3, F::BasicParamSet, "系统通用设置", "K线右边边界宽度-4029", "8;4029;2;24"},
    {4, F::ReportTab, "外盘", "全球EFT", "82;8100;53d0;外盘"},
    {4, F::ReportTab, "股指", "美洲", "82;200;630;自选"},
    {4, F::ReportTab, "股指", "欧洲", "82;200;630;自选"},
    {4, F::ReportTab, "股指", "亚洲", "82;200;630;自选"},
    {4, F::ReportTab, "股指", "道琼斯", "82;200;630;自选"},
    {4, F::TopTitleButton, "工具", "24", "课程,0,30109,,,课程"},
    {5, F::ColorTempl, "黑色经典", "均线-32", "1;32;0;1;65535"},
    {5, F::ColorTempl, "白色经典", "均线-32", "1;32;0;1;4232423"},
    {5, F::TopTitleButton, "工具", "11", nullptr},
    {5, F::TopTitleButton, "工具", "12", nullptr},
    {5, F::TopTitleButton, "工具", "22", nullptr},
    {5, F::TopTitleButton, "工具", "23", nullptr},
    {5, F::TopTitleButton, "工具", "24", nullptr},
    {5, F::TopTitleButton, "工具", "25", "Quilla网,4096,30110,更多链接,,Quilla网"},
    {5, F::TopTitleButton, "更多链接", "1", "Dovrel,0,30095,,,Dovrel"},
    {5, F::TopTitleButton, "更多链接", "2", "Quilla学院,0,30099,,,Quilla学院"},
    {5, F::TopTitleButton, "更多链接", "3", "策略答疑,0,30106,,,策略答疑"},
    {5, F::TopTitleButton, "更多链接", "4", "交易大赛,0,30108,,,交易大赛"},
    {5, F::TopTitleButton, "更多链接", "5", "课程,0,30109,,,课程"},
    {5, F::ReportTab, "链表", "原油", "5400,5700,4400,53b0,53c0,630"},
    {5, F::ReportTab, "链表", "外盘", "5210,5300,5500,5810,5d80,5dd0,5e10,620,5310,5350,5360,53a0,5700"},
    {6, F::TopTitleButton, "工具", "26", "Tembrik,0,30111,,,Tembrik财经"},
    {7, F::FontTempl, "标准字体", "右边小图数字字体-2030",
     "2;2030;-14;0;0;0;400;0;0;0;134;3;2;1;34;微软雅黑"},
    {7, F::FontTempl, "标准字体", "右小图秒数字体-2041", "2;2041;-12;0;0;0;400;0;0;0;134;3;2;1;34;微软雅黑"},
    {8, F::TopTitleButton, "工具", "9", nullptr},
    {8, F::TopTitleButton, "工具", "10", nullptr},
    {8, F::BasicParamSet, "系统通用设置", "退出程序-4057", "8;4057;2;1"},
    {8, F::BasicParamSet, "系统通用设置", "最小化到任务栏通知区域，不退出程序-4056", "8;4056;2;0"},
    {8, F::Quillmere, "标题按钮", "4", nullptr, D::FeedbackButtonA},
    {8, F::Quillmere, "用户反馈", "用户反馈", nullptr, D::FeedbackAddressA},
    {9, F::Quillmere, "快讯设置", "ip", nullptr, D::NewsFlashHost},
    {9, F::BasicParamSet, "系统通用设置", "开机自动启动-4067", "8;4067;2;0"},
    {9, F::TopTitleButton, "工具", "9", "解盘,0,30094,,,解盘"},
    {9, F::ReportTab, "股指", nullptr, nullptr},
    {9, F::ReportTab, "股指", "全球指数", "82;8100;5110;外盘"},
    {9, F::ReportTab, "股指", "美洲", "82;200;650;自选"},
    {9, F::ReportTab, "股指", "欧洲", "82;200;650;自选"},
    {9, F::ReportTab, "股指", "亚洲", "82;200;650;自选"},
    {9, F::ReportTab, "股指", "大洋洲", "82;200;650;自选"},
    {9, F::ReportTab, "股指", "基金", "82;200;650;自选"},
    {9, F::ReportTab, "股指", "经济意外指数", "82;200;650;自选"},
    {9, F::ReportTab, "链表", "股指", "5100,650"},
    {9, F::BasicParamSet, "系统通用设置", "退出程序-4057", "8;4057;2;1"},
    {9, F::BasicParamSet, "系统通用设置", "最小化到任务栏通知区域，不退出程序-4056", "8;4056;2;0"},
    {10, F::ReportTab, "银行", "中国银行", "82;8100;5640;黄金"},
    {11, F::TopTitleButton, "工具", "27", "开户查询,0,30115,,,开户查询"},
    {12, F::ReportTab, "黄金", "金店报价", "82;8100;5650;黄金"},
    {12, F::ReportTab, "链表", "黄金", "5900,5c00,5650,5660,640"},
    {13, F::ReportTab, "外盘", "芝加哥CBOE", nullptr},
    {13, F::ReportTab, "外盘", "全球EFT", nullptr},
    {13, F::ReportTab, "链表", "外盘", "5210,5300,5500,5810,5d80,5dd0,5e10,620,5310,5360,53a0,5700"},
    {14, F::TopTitleButton, "工具", "26", nullptr},
    {14, F::TopTitleButton, "工具", "9", nullptr},
    {14, F::TopTitleButton, "工具", "27", nullptr},
    {14, F::TopTitleButton, "工具", "28", "直播解盘,0,30116,,,直播解盘"},
    {15, F::TopTitleButton, "工具", "26", "Tembrik,0,30111,,,Tembrik财经"},
    {15, F::TopTitleButton, "工具", "9", "解盘,0,30094,,,解盘"},
    {15, F::TopTitleButton, "工具", "27", "开户查询,0,30115,,,开户查询"},
    {15, F::TopTitleButton, "工具", "28", nullptr},
    {16, F::TopTitleButton, "通用", "4", "刷新,0,30117,,,刷新"},
    {17, F::TopTitleButton, "工具", "25", "Quilla网,0,30110,Quilla网,,Quilla网"},
    {17, F::TopTitleButton, "工具", "27", ""},
    {17, F::TopTitleButton, "工具", "9", ""},
    {17, F::TopTitleButton, "工具", "26", ""},
    {17, F::Quillmere, "标题按钮", "4", nullptr, D::FeedbackButtonB},
    {17, F::Quillmere, "用户反馈", "用户反馈", nullptr, D::FeedbackAddressB},
    {18, F::TopTitleButton, "工具", "1", "toolbar-缩小,0,29976,,,缩小"},
    {18, F::TopTitleButton, "工具", "2", "toolbar-放大,0,29975,,,放大"},
    {18, F::TopTitleButton, "工具", "3", "toolbar-画线工具,0,29797,,,画线工具"},
    {18, F::TopTitleButton, "工具", "4", "上翻合约,0,30118,,,上翻合约"},
    {18, F::TopTitleButton, "工具", "5", "下翻合约,0,30119,,,下翻合约"},
    {18, F::TopTitleButton, "工具", "6", "模拟交易,128,1,WM_KEYDOWN,VK_F12,模拟交易"},
    {18, F::TopTitleButton, "工具", "7", "Quilla网,0,30110,Quilla网,,Quilla网"},
    {18, F::TopTitleButton, "工具", "8", "财经日历,0,30108,,,财经日历"},
    {18, F::TopTitleButton, "工具", "9", "黄金专题,0,30109,,,黄金专题"},
    {18, F::TopTitleButton, "工具", "10", "原油专题,0,30111,,,原油专题"},
    {18, F::TopTitleButton, "工具", "11", "央行专题,0,30115,,,央行专题"},
};

constexpr const char* kFormulaFiles[] = {
    "技术指标.exp", "技术指标_自定义.exp", "交易系统.exp", "交易系统_自定义.exp",
    "条件选股.exp", "条件选股_自定义.exp", "五彩Ｋ线.exp", "五彩Ｋ线_自定义.exp",
};
constexpr const char* kSelfTabNames[] = {"自选一", "自选二", "自选三"};

CString UpgradeCounterFile() {
    return GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
}

CString PathOf(UpgradeFile file) {
    static constexpr const char* kNames[] = {"ReportTab.ini",   "TopTitleButton.cfg", "BasicParamSet.cfg",
                                             "MultiSeting.ini", "ColorTempl.cfg",     "FontTempl.cfg",
                                             "Quillmere.ini"};
    const int kind = file == UpgradeFile::MultiSeting ? kUserPathUserSettings : kUserPathSettings;
    return GetUserPath(kind, 0) + kNames[static_cast<int>(file)];
}

// The feedback pages of the operator's hosts; empty when the deployment names no host.
CString FeedbackAddress(const CString& host, const char* path) {
    return host.IsEmpty() ? CString() : "https://" + host + path + "?platform=lmr";
}

CString DeployedText(DeployedValue value, const DeploymentHosts& hosts) {
    const CString a = FeedbackAddress(hosts.api, "/feedback/zhibofeedback.html");
    const CString b = FeedbackAddress(hosts.web, "/feedBack");
    switch (value) {
    case DeployedValue::FeedbackButtonA:
        return a.IsEmpty() ? a : "feedback.bmp;0;100;" + a + ";意见反馈";
    case DeployedValue::FeedbackAddressA:
        return a;
    case DeployedValue::FeedbackButtonB:
        return b.IsEmpty() ? b : "feedback.bmp;0;100;" + b + ";意见反馈";
    case DeployedValue::FeedbackAddressB:
        return b;
    case DeployedValue::NewsFlashHost:
        return hosts.newsFlash;
    case DeployedValue::None:
        break;
    }
    return CString();
}

void WriteCounter(int value) {
    CString text;
    text.Format("%d", value);
    GetPublicData()->WriteSetting(kCounterSection, kCounterKey, text, UpgradeCounterFile(), CString());
}

void ApplyRow(const UpgradeRow& row, const DeploymentHosts& hosts) {
    const char* value = row.value;
    CString deployed;
    if (row.deployed != DeployedValue::None) {
        deployed = DeployedText(row.deployed, hosts);
        // A deployment without that server keeps what the file has.
        if (deployed.IsEmpty())
            return;
        value = deployed;
    }
    GetPublicData()->WriteSetting(row.section, row.key, value, PathOf(row.file), CString());
}

// The three self-selection tabs, each with its empty block, unless the user already has it.
void AddSelfTabs() {
    for (const char* name : kSelfTabNames) {
        CString value;
        if (GetPublicData()->ReadSetting("自选", name, &value, UpgradeCounterFile(), CString()) != 0)
            continue;
        WritePrivateProfileString("自选", name, "82;300;6000;自选", PathOf(UpgradeFile::ReportTab));
        GetPublicData()->UpdateBlock(name, Recreate, nullptr, "自定义板块", FALSE);
    }
}

// Every formula file exists afterwards. The tag goes only into a missing or empty file: written over
// an existing file's start it would cut off the formulas there.
void TagFormulaFiles() {
    const CString folder = GetUserPath(kUserPathSettings, 0) + "Indicators\\";
    for (const char* name : kFormulaFiles) {
        const std::string path = platform::NativePath(static_cast<LPCSTR>(folder + name));
        std::error_code error;
        if (std::filesystem::exists(path, error) && std::filesystem::file_size(path, error) > 0)
            continue;
        if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(kFormulaFileTag, 1, sizeof kFormulaFileTag - 1, file);
            std::fclose(file);
        }
    }
}

void ApplyStep(int step, const DeploymentHosts& hosts) {
    if (step == 0)
        SetAutoStart(false);
    if (step == 1)
        AddSelfTabs();
    if (step == 8)
        TagFormulaFiles();
    // The tool buttons start afresh, the file made when missing.
    if (step == 18)
        WritePrivateProfileSection("工具", "\0", PathOf(UpgradeFile::TopTitleButton));
    bool counted = false;
    for (const UpgradeRow& row : kUpgradeRows) {
        if (row.step == kCounterRow && step == 0) {
            WriteCounter(1);
            counted = true;
        } else if (row.step == step) {
            ApplyRow(row, hosts);
        }
    }
    if (!counted)
        WriteCounter(step + 1);
}

// The program folder's "html", unless a file or folder of that name is there.
void EnsureHtmlFolder() {
    char path[MAX_PATH * 4] = {};
    const DWORD length = ::GetModuleFileName(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return;
    CString folder = path;
    const int cut = folder.ReverseFind('\\');
    if (cut < 0)
        return;
    folder = folder.Left(cut) + "\\html";
    if (::GetFileAttributes(folder) == INVALID_FILE_ATTRIBUTES)
        ::CreateDirectory(folder, nullptr);
}

} // namespace

void UpgradeSettings() {
    CString text = "0";
    GetPublicData()->ReadSetting(kCounterSection, kCounterKey, &text, UpgradeCounterFile(), CString());
    const int counter = std::atoi(text);
    if (counter >= 0 && counter < kUpgradeStepCount) {
        const DeploymentHosts hosts = ReadDeploymentHosts();
        for (int step = counter; step < kUpgradeStepCount; ++step)
            ApplyStep(step, hosts);
    }
    EnsureHtmlFolder();
}
