#include "lmr/tools/settings/sys_param_templates.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/hot_key.h"
#include "platform/window/dialog_template.h"

#include <map>

namespace {

using platform::DialogItem;

constexpr DWORD kVisible = WS_VISIBLE;
constexpr DWORD kTab = WS_TABSTOP;
constexpr DWORD kShown = kVisible | kTab;
constexpr DWORD kList = CBS_DROPDOWNLIST;
constexpr DWORD kEdit = WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

const std::vector<const char*> kLayouts = {"1*2", "1*3", "1*4", "2*1", "2*2", "2*3", "2*4", "3*1",
                                           "3*2", "3*3", "3*4", "4*1", "4*2", "4*3", "4*4"};
const std::vector<const char*> kPeriodLayouts = {"1*2", "1*3", "1*4", "2*1", "2*2", "2*3", "2*4"};
const std::vector<const char*> kGridLines = {"1,横向表格线", "2,纵向表格线", "3,纵横表格线", "4,无表格线"};

const std::map<int, std::vector<const char*>> kListItems = {
    {26187, kLayouts},
    {26196, kPeriodLayouts},
    {26188, kGridLines},
    {26189, kGridLines},
    {26190, kGridLines},
    {26197, {"预警一次", "连续预警", "无声音"}},
    {26194, {"1,单窗口风格", "2,多窗口风格"}},
    {26195, {"K线为基准显示主图", "指标为基准显示主图"}},
    {26198, {"切换k线图合约", "缩放k线图显示比例"}},
    {26199, {"切换分时图合约", "切换多日分时图"}},
};

DialogItem Group(const char* text, short x, short y, short cx, short cy) {
    return {-1, "Button", text, WS_VISIBLE | BS_GROUPBOX, x, y, cx, cy};
}

DialogItem Label(const char* text, short x, short y, short cx, bool shown = true) {
    return {-1, "Static", text, shown ? kVisible : 0u, x, static_cast<short>(y + 2), cx, 10};
}

DialogItem List(int id, short x, short y, short cx, bool shown = true) {
    return {id, "ComboBox", "", kList | (shown ? kShown : kTab), x, y, cx, 120};
}

DialogItem Edit(int id, short x, short y, short cx, bool shown = true) {
    return {id, "Edit", "", kEdit | (shown ? kShown : kTab), x, y, cx, 13};
}

DialogItem Check(int id, const char* text, short x, short y, short cx, DWORD extra = kVisible) {
    return {id, "Button", text, kCheck | extra, x, y, cx, 12};
}

platform::DialogTemplate Page(UINT id, const char* caption, std::vector<DialogItem> items) {
    return {id, caption, WS_CHILD | WS_CAPTION, 0, 0, 0, 300, 220, "宋体", 9, std::move(items)};
}

platform::DialogTemplate BasicPage() {
    return Page(kBasicParamTemplate, "基本参数设置",
                {
                    Group("多图(行*列)", 6, 4, 140, 48),
                    Label("多合约组合:", 12, 16, 56),
                    List(26187, 72, 16, 66),
                    Label("多周期组合:", 12, 34, 56),
                    List(26196, 72, 34, 66),
                    Group("智能提示框", 152, 4, 142, 48),
                    Label("文本显示最大行数:", 158, 16, 80),
                    Edit(26175, 240, 16, 46),
                    Label("自动显示等待(毫秒):", 158, 34, 80),
                    Edit(26176, 240, 34, 46),
                    Group("快速隐藏", 6, 56, 140, 48),
                    Check(26213, "隐藏时候显示提示", 12, 68, 120),
                    Label("激活热键：", 12, 86, 40),
                    {26228, HOTKEY_CLASS, "", kShown | WS_BORDER, 54, 85, 84, 14},
                    Group("新闻资讯", 152, 56, 142, 22),
                    Check(26220, "行情定时播报", 158, 66, 120),
                    Group("策略", 152, 82, 142, 22),
                    Check(26221, "声音提醒", 158, 92, 120),
                    Group("表格", 6, 108, 140, 48),
                    Label("报表分析报表:", 12, 120, 56),
                    List(26189, 72, 120, 66),
                    Label("报价分析报表:", 12, 138, 56),
                    List(26188, 72, 138, 66),
                    Group("预警", 152, 108, 142, 30),
                    Label("声音提醒:", 158, 120, 40),
                    List(26197, 202, 120, 84),
                    // Kept for the values they carry; the page does not show them.
                    List(26190, 72, 160, 66, false),
                    Label("窗口风格使用:", 12, 178, 56, false),
                    List(26194, 72, 178, 66, false),
                    Label("自动换页(秒):", 158, 160, 56, false),
                    Edit(26165, 240, 160, 46, false),
                });
}

platform::DialogTemplate AdvancedPage() {
    return Page(kAdvancedParamTemplate, "高级参数设置",
                {
                    Group("K线视图相关设定", 6, 4, 288, 70),
                    Label("主图显示：", 12, 16, 44),
                    List(26195, 58, 16, 100),
                    Check(26222, "保存分析周期切换状态", 170, 17, 118),
                    Label("视图右边边界宽度", 12, 36, 70),
                    Edit(26179, 84, 36, 30),
                    Label("像素", 118, 36, 20),
                    Label("波段高低价比较范围(0-100)", 12, 54, 106),
                    Edit(26180, 120, 54, 30),
                    Label("%", 154, 54, 10),
                    Group("鼠标滚轮", 6, 78, 140, 30),
                    List(26198, 12, 90, 126),
                    Group("分时图鼠标滚轮设置", 152, 78, 142, 30),
                    List(26199, 158, 90, 128),
                    Group("关闭主窗口", 6, 112, 288, 58),
                    {26218, "Button", "最小化到任务栏通知区域，不退出程序",
                     BS_AUTORADIOBUTTON | WS_GROUP | kShown, 12, 124, 170, 12},
                    {26219, "Button", "退出程序", BS_AUTORADIOBUTTON | kShown, 190, 124, 80, 12},
                    Check(26224, "最小化弹出迷你窗", 12, 140, 120),
                    Check(26225, "最小化弹出悬浮小窗", 150, 140, 120),
                    Check(26223, "开机自动启动", 12, 176, 100),
                    Check(26209, "自动从本地盘读取数据", 150, 176, 120),
                    // Kept for the values they carry; the page does not show them.
                    Label("多日线(天):", 12, 196, 50, false),
                    Edit(26170, 64, 196, 30, false),
                    Edit(26172, 100, 196, 30, false),
                    Label("主力大单成交门限值(区域分析)", 140, 196, 110, false),
                    Edit(26177, 252, 196, 30, false),
                    Label("单服务器测试时间", 12, 212, 70, false),
                    Edit(26178, 84, 212, 30, false),
                    Check(26211, "关闭系统时候显示提示", 120, 212, 100, 0),
                    Check(26212, "系统登录连接后自动更新:系统板块/除权数据/财务数据", 12, 228, 200, 0),
                    Check(26214, "状态栏使用Windows标准风格", 12, 244, 120, WS_DISABLED),
                    Check(26215, "多分时组图中，不使用多图组合", 150, 244, 120, WS_DISABLED),
                });
}

} // namespace

void RegisterSysParamTemplates() {
    static const platform::DialogResource basic(BasicPage());
    static const platform::DialogResource advanced(AdvancedPage());
}

const std::vector<const char*>& SysParamListItems(int controlId) {
    static const std::vector<const char*> none;
    const auto found = kListItems.find(controlId);
    return found != kListItems.end() ? found->second : none;
}
