#include "common/controls/gfx_color_manager.h"

#include <cstdlib>

#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_colors.h"

namespace {

constexpr const char* kSection = "界面设置";

// A default is either a fixed colour or a system colour taken at the moment of the load.
struct SchemeRow {
    const char* name;
    int sysColor;
    COLORREF fixed;
};

constexpr int kFixed = -1;

const SchemeRow kRows[kSchemeColorCount] = {
    {"窗口-背景颜色", COLOR_BTNFACE, 0},
    {"窗口-文本颜色", kFixed, RGB(0, 0, 0)},
    {"买卖-上涨文本颜色", kFixed, RGB(220, 0, 0)},
    {"买卖-下跌文本颜色", kFixed, RGB(0, 0, 255)},
    {"买卖-成交手数文本颜色", kFixed, RGB(0, 0, 0)},
    {"买卖-可开文本颜色", kFixed, RGB(0, 0, 0)},
    {"买卖-可平文本颜色", kFixed, RGB(0, 0, 0)},
    {"买卖-可用资金文本颜色", kFixed, RGB(0, 0, 0)},
    {"买卖-开仓文本颜色", kFixed, RGB(0, 0, 0)},
    {"买卖-平今文本颜色", kFixed, RGB(0, 0, 0)},
    {"买卖-平仓文本颜色", kFixed, RGB(0, 0, 0)},
    {"列表抬头-文本颜色", kFixed, RGB(0, 0, 0)},
    {"列表抬头-背景颜色", COLOR_BTNFACE, 0},
    {"列表-文本颜色", COLOR_WINDOWTEXT, 0},
    {"列表-文本背景颜色", COLOR_WINDOW, 0},
    {"列表-背景颜色", COLOR_WINDOW, 0},
    {"列表-选中背景颜色", COLOR_HIGHLIGHT, 0},
    {"列表-线颜色", kFixed, RGB(192, 192, 192)},
    {"列表-交叉背景颜色", kFixed, RGB(240, 240, 240)},
    {"列表-交叉文本颜色", COLOR_WINDOWTEXT, 0},
    {"列表-当前选中文本颜色", COLOR_BTNTEXT, 0},
    {"列表-提示文本颜色", kFixed, RGB(200, 0, 0)},
    {"列表-竖向滚动条颜色", COLOR_WINDOW, 0},
    {"列表-横向滚动条颜色", COLOR_WINDOW, 0},
    {"按钮-效果高亮基色", COLOR_BTNHIGHLIGHT, 0},
    {"按钮-效果背景基色", COLOR_BTNFACE, 0},
    {"按钮-效果阴影基色", COLOR_BTNSHADOW, 0},
    {"按钮-文本颜色", COLOR_BTNTEXT, 0},
    {"按钮-背景颜色", COLOR_BTNFACE, 0},
    {"标题条内-账号信息显示颜色 ", kFixed, RGB(0, 0, 255)},
    {"标题条内-提示信息颜色 ", kFixed, RGB(255, 0, 0)},
    {"闪电下单-买入颜色", kFixed, RGB(255, 0, 0)},
    {"闪电下单-卖出颜色", kFixed, RGB(0, 0, 255)},
    {"闪电下单-背景颜色", kFixed, RGB(0, 0, 0)},
    {"账号-文本颜色", kFixed, RGB(0, 0, 0)},
    {"账号-背景开始颜色", kFixed, RGB(192, 192, 192)},
    {"账号-背景终止颜色", kFixed, RGB(192, 192, 192)},
    {"账号-选中开始颜色", kFixed, RGB(240, 199, 73)},
    {"账号-选中终止颜色", kFixed, RGB(240, 199, 73)},
    {"其他-列表里资金文本颜色", kFixed, RGB(0, 0, 255)},
    {"其他-10档代码颜色", kFixed, RGB(255, 0, 0)},
};

CColorManager g_colorManager;

// The scheme name survives from one load to the next; a test that loads a scheme leaves it named.
platform::RestingState g_schemeState(
    "colour scheme", [] { return g_colorManager.SchemeName().IsEmpty() ? std::string() : "scheme named"; },
    [] { g_colorManager.Forget(); });

} // namespace

CColorManager& GetColorManager() {
    return g_colorManager;
}

void CColorManager::Forget() {
    m_schemeName.Empty();
    m_params.clear();
}

COLORREF CColorManager::ParseColor(const CString& text) {
    if (text.IsEmpty())
        return 0;
    CStringArray parts;
    CUOTools::SplitString(text, ",", parts);
    BYTE rgb[3] = {};
    for (int i = 0; i < 3 && i < parts.GetSize(); ++i)
        rgb[i] = static_cast<BYTE>(std::strtol(parts[i], nullptr, 10) & 0xFF);
    return RGB(rgb[0], rgb[1], rgb[2]);
}

CString CColorManager::FormatColor(COLORREF color) {
    CString text;
    text.Format("%i,%i,%i", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

CString CColorManager::GetSchemeFile() {
    const CString trading = GetAppPath() + "Rorovozi\\";
    const CString selector = trading + "JySetting\\JiaoYi.ini";
    if (_access(selector, 0) == 0)
        m_schemeName = ReadIniStringDefault("界面", "当前方案", "默认", selector);
    CString folder;
    if (m_schemeName.IsEmpty())
        folder.Format("%sFaceDir\\", static_cast<LPCTSTR>(trading));
    else
        folder.Format("%sFaceDir\\%s\\", static_cast<LPCTSTR>(trading), static_cast<LPCTSTR>(m_schemeName));
    return folder + m_schemeName + ".ini";
}

void CColorManager::LoadColors() {
    const CString path = GetSchemeFile();
    const bool exists = _access(path, 0) == 0;
    m_params.clear();
    for (int i = 0; i < kSchemeColorCount; ++i) {
        const SchemeRow& row = kRows[i];
        const COLORREF fallback = row.sysColor == kFixed ? row.fixed : GetSysColor(row.sysColor);
        ColorParam param{row.name, &m_colors[i], FormatColor(fallback)};
        CString text = exists ? ReadIniText(kSection, row.name, "", path) : CString();
        if (text.IsEmpty())
            text = param.defaultText;
        m_colors[i] = ParseColor(text);
        m_params.push_back(param);
    }
    for (const ColorParam& param : m_params)
        WriteIniString(kSection, param.name, FormatColor(*param.color), path);
}
