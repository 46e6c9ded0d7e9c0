#include "lmr/views/view_menu_page.h"

#include "lmr/chart/drawing/lines/draw_list.h"
#include "lmr/chart/kline/key_wizard_text.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/menu_action.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/uo_tools.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/menu_table.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CViewMenuPage, CUOBaseView)

BEGIN_MESSAGE_MAP(CViewMenuPage, CUOBaseView)
ON_COMMAND_RANGE(kIndexMenuCommands.first, kIndexMenuCommands.last, &CViewMenuPage::OnIndexCommand)
END_MESSAGE_MAP()

namespace {

using platform::MenuTableItem;

constexpr short kMenuFont = 2000;
constexpr short kMenuColour = 2;
constexpr int kTitleGap = 10;
constexpr int kMenuTextMax = 127;
constexpr UINT kActionEntry = 65535;

// The menu tree: each level's header first, then its entries.
const platform::MenuTableRegistrar kMainMenu(
    CViewMenuPage::kMenuId,
    {MenuTableItem(0, "1;-1;curcenvcerhf;证券分析系统"),
     MenuTableItem("１．大盘分析", {MenuTableItem(0, "2;10;curcenvcecolrhf;大盘分析"),
                                    MenuTableItem(kShanghai180IndexCommand, "１．上证１８０指数"),
                                    MenuTableItem(kShanghaiTrendCommand, "２．上证走势"),
                                    MenuTableItem(kShanghaiLeadingCommand, "３．上证领先指标"),
                                    MenuTableItem(kShanghaiATrendCommand, "４．上证A股走势"),
                                    MenuTableItem(kShanghaiBTrendCommand, "５．上证B股走势"),
                                    MenuTableItem(kShanghaiAdlCommand, "６．上证ADL指标"),
                                    MenuTableItem(kShanghaiBullBearCommand, "７．上证多空指标"),
                                    MenuTableItem(kShanghaiBuySellForceCommand, "８．上证买卖力道"),
                                    MenuTableItem(kShanghaiClassIndexCommand, "９．上证分类指数走势"),
                                    MenuTableItem(kShenzhenCompositeCommand, "10．深证综指走势"),
                                    MenuTableItem(kShenzhenComponentCommand, "11．深证成指走势"),
                                    MenuTableItem(kShenzhenLeadingCommand, "12．深证领先指标"),
                                    MenuTableItem(kShenzhenATrendCommand, "13．深证A股走势"),
                                    MenuTableItem(kShenzhenBTrendCommand, "14．深证B股走势"),
                                    MenuTableItem(kShenzhenAdlCommand, "15．深证ADL指标"),
                                    MenuTableItem(kShenzhenBullBearCommand, "16．深证多空指标"),
                                    MenuTableItem(kShenzhenBuySellForceCommand, "17．深证买卖力道"),
                                    MenuTableItem(kShenzhenClassIndexCommand, "18．深证分类指数走势"),
                                    MenuTableItem(kShanghaiShenzhenTrendCommand, "19．上证深证走势")}),
     MenuTableItem("２．报价分析", {MenuTableItem(0, "1;-1;curcenvcerhf;报价分析"),
                                    MenuTableItem(kActionEntry, "１．自选股?114;768"),
                                    MenuTableItem(kActionEntry, "２．分类股?114;256"),
                                    MenuTableItem(kActionEntry, "３．板块股?114;512")}),
     MenuTableItem("３．即时分析", {MenuTableItem(0, "1;-1;curcenvcerhf;即时分析"),
                                    MenuTableItem(kActionEntry, "１．分时走势图?96;48"),
                                    MenuTableItem(kActionEntry, "２．买卖力道?96;49"),
                                    MenuTableItem(kActionEntry, "３．量比指标?96;50")}),
     MenuTableItem(
         "４．技术分析",
         {MenuTableItem(0, "1;-1;curcenvcerhf;技术分析"), MenuTableItem(kActionEntry, "１．５分钟?36;1"),
          MenuTableItem(kActionEntry, "２．１５分钟?36;2"), MenuTableItem(kActionEntry, "３．３０分钟?36;3"),
          MenuTableItem(kActionEntry, "４．６０分钟?36;4"), MenuTableItem(kActionEntry, "５．日线?36;5"),
          MenuTableItem(kActionEntry, "６．周线?36;6"), MenuTableItem(kActionEntry, "７．月线?36;7")}),
     MenuTableItem("５．多股同列", {MenuTableItem(0, "1;-1;curcenvcerhf;多股同列"),
                                    MenuTableItem(kActionEntry, "１．自选股?256;768"),
                                    MenuTableItem(kActionEntry, "２．分类股?256;256"),
                                    MenuTableItem(kActionEntry, "３．板块股?256;512")}),
     MenuTableItem("６．特别报道", {MenuTableItem(0, "1;-1;curcenvcerhf;特别报道"),
                                    MenuTableItem(kActionEntry, "１．涨跌幅排名?272;64"),
                                    MenuTableItem(kActionEntry, "２．振幅排名?272;65"),
                                    MenuTableItem(kActionEntry, "３．成交量排名?272;66"),
                                    MenuTableItem(kActionEntry, "４．成交金额排名?272;67"),
                                    MenuTableItem(kActionEntry, "５．量比排名?272;72"),
                                    MenuTableItem(kActionEntry, "６．委比排名?272;73"),
                                    MenuTableItem(kActionEntry, "７．综合指标排名?272;74")}),
     MenuTableItem("７．公告信息", {MenuTableItem(0, "1;-1;curcenvcerhf;公告信息"),
                                    MenuTableItem(kActionEntry, "１．交易所公告?80;97"),
                                    MenuTableItem(kActionEntry, "２．上市公司公告?80;98"),
                                    MenuTableItem(kActionEntry, "３．财经要闻?80;99"),
                                    MenuTableItem(kActionEntry, "４．行业新闻?80;100"),
                                    MenuTableItem(kActionEntry, "５．券商观点?80;101"),
                                    MenuTableItem(kActionEntry, "６．系统公告?80;102")}),
     MenuTableItem(kAppExitCommand, "８．退出系统")});

struct StyleWord {
    const char* word;
    DWORD bit;
};
constexpr StyleWord kStyleWords[] = {{"CUR", 0x100},  {"INV", 0x200},  {"CDF", 0x400},  {"MUL", 0x800},
                                     {"COL", 0x1000}, {"CEN", 0x2000}, {"VCE", 0x4000}, {"RHF", 0x8000}};

HGDIOBJ MenuFont() {
    const FontProperty* entry = GetPublicData()->GetBuiltInFont(kMenuFont);
    CFont* font = entry != nullptr ? GetEntryFont(*entry) : nullptr;
    return font != nullptr ? static_cast<HGDIOBJ>(font->m_hObject) : nullptr;
}

int LineHeight(CWnd* window) {
    CClientDC dc(window);
    platform::ScopedSelect selected(dc, MenuFont());
    TEXTMETRIC metrics{};
    ::GetTextMetrics(dc, &metrics);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

} // namespace

void CViewMenuPage::ParseHeader(const CString& text, LevelHeader* header) {
    CStringArray fields;
    CUOTools::SplitString(text, ";", fields);
    header->columns = std::atoi(fields[0]);
    if (fields.GetSize() > 1)
        header->rows = std::atoi(fields[1]);
    if (fields.GetSize() < 3) {
        header->styles = 0;
        return;
    }
    CString words = fields[2];
    words.MakeUpper();
    header->styles = 0;
    for (const StyleWord& style : kStyleWords)
        if (words.Find(style.word) >= 0)
            header->styles |= style.bit;
    header->title = fields.GetSize() > 3 ? fields[3] : CString("   ");
}

CViewMenuPage::CViewMenuPage() = default;

CViewMenuPage::~CViewMenuPage() {
    FreeList();
}

void CViewMenuPage::FreeList() {
    for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr;)
        delete objectList.GetNext(pos);
    RemoveAllObjects();
}

CDrawList* CViewMenuPage::GetList() {
    return objectList.IsEmpty() ? nullptr : dynamic_cast<CDrawList*>(objectList.GetHead());
}

CString CViewMenuPage::ItemText(HMENU menu, int position) const {
    char text[kMenuTextMax + 1] = {};
    ::GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

void CViewMenuPage::OnInitialUpdate() {
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
    SetFrameTitle(this);
    m_rootMenu.LoadMenu(kMenuId);
    BuildLevel(0);
}

void CViewMenuPage::SetFrameTitle(CWnd* view) {
    CFrameWnd* frame = view != nullptr ? view->GetParentFrame() : nullptr;
    if (frame != nullptr)
        frame->SetWindowText("主菜单");
}

void CViewMenuPage::BuildLevel(int selection) {
    if (m_currentMenu == nullptr)
        m_currentMenu = m_rootMenu.m_hMenu;
    ParseHeader(ItemText(m_currentMenu, 0), &m_header);
    m_title = m_header.title;
    FreeList();
    CRect client;
    GetClientRect(&client);
    CScrollView::SetScrollSizes(MM_TEXT, client.Size());
    Invalidate();
    DeviceToLogicalRect(&client);
    client.top += LineHeight(this) + kTitleGap;
    CPublicData* settings = GetPublicData();
    auto* list = new CDrawList(client, m_header.columns, m_header.rows, settings->GetBuiltInFont(kMenuFont),
                               &settings->m_colors[kMenuColour], m_header.styles);
    CStringArray texts;
    for (int position = 1; position < ::GetMenuItemCount(m_currentMenu); ++position) {
        CString text = ItemText(m_currentMenu, position);
        texts.Add(SplitMenuItem(text));
    }
    list->SetTexts(texts, this);
    AddObject(list);
    list->Select(selection, this);
}

void CViewMenuPage::DrawViewContent(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    DeviceToLogicalRect(&client);
    CRect strip(client.left, client.top + kTitleGap, client.right,
                client.top + kTitleGap + LineHeight(this) + kTitleGap);
    platform::ScopedSelect selected(*dc, MenuFont());
    const COLORREF old = dc->SetTextColor(GetPublicData()->m_colors[kMenuColour].colour);
    ::DrawText(dc->GetSafeHdc(), m_title, m_title.GetLength(), &strip, DT_CENTER | DT_SINGLELINE);
    dc->SetTextColor(old);
}

int CViewMenuPage::OnViewKey(UINT key, UINT repeat, UINT flags) {
    const int taken = DispatchKeyToObjects(key, repeat, flags);
    switch (key) {
    case VK_RETURN: {
        if (GetActiveChildFrame() == nullptr)
            return 1;
        const CString* typed = GetKeyWizardText();
        return typed == nullptr || typed->IsEmpty() ? ActivateSelected() : 0;
    }
    case VK_ESCAPE:
        return GoBack();
    default:
        break;
    }
    if (taken != 0)
        return 1;
    const bool control = ::GetKeyState(VK_CONTROL) < 0;
    switch (key) {
    case VK_PRIOR:
        OnScroll(MAKEWORD(SB_LINEUP, SB_PAGEUP), 0);
        return 1;
    case VK_NEXT:
        OnScroll(MAKEWORD(SB_LINEUP, SB_PAGEDOWN), 0);
        return 1;
    case VK_END:
        OnScroll(control ? MAKEWORD(SB_LEFT, SB_BOTTOM) : MAKEWORD(SB_RIGHT, SB_LINEUP), 0);
        return 1;
    case VK_HOME:
        OnScroll(control ? MAKEWORD(SB_LEFT, SB_TOP) : MAKEWORD(SB_LEFT, SB_LINEUP), 0);
        return 1;
    default:
        return 0;
    }
}

void CViewMenuPage::OnKeyInput(UINT key, UINT repeat, UINT flags) {
    if (key == VK_F3 || key == VK_F4 || key == VK_F6) {
        CPageFrameBase* frame = OpenPageFrame(-1, 1, nullptr, 0);
        CWnd* view = frame != nullptr ? frame->GetCurrentView() : nullptr;
        if (view != nullptr && view->m_hWnd != nullptr) {
            view->SendMessage(WM_KEYDOWN, key, 0);
            return;
        }
    }
    if (key == VK_F12) {
        CPageFrameBase* frame = GetActiveChildFrame();
        if (frame == nullptr)
            return;
        frame->SendMessage(WM_COMMAND, kTradeCommand, 0);
    }
    CUOBaseView::OnKeyInput(key, repeat, flags);
}

void CViewMenuPage::OnViewLButtonDown(UINT flags, int x, int y) {
    CUOBaseView::OnViewLButtonDown(flags, x, y);
    CDrawList* list = GetList();
    if (list == nullptr || objectList.GetCount() != 1)
        return;
    CPoint logical(x, y);
    DeviceToLogicalPoint(&logical);
    list->HitTestHandles(logical.x, logical.y, this, 1, 0);
}

int CViewMenuPage::ActivateSelected() {
    CDrawList* list = GetList();
    const int selected = list != nullptr ? list->GetCurrentIndex() : -1;
    if (selected < 0)
        return 0;
    const int position = selected + 1;
    const UINT id = ::GetMenuItemID(m_currentMenu, position);
    if (id == static_cast<UINT>(-1)) {
        m_path.push_back(static_cast<UINT>(position));
        m_currentMenu = ::GetSubMenu(m_currentMenu, position);
        BuildLevel(0);
        return 1;
    }
    if (id == 0)
        return 1;
    CString action = ItemText(m_currentMenu, position);
    SplitMenuItem(action);
    CPageFrameBase* active = GetActiveChildFrame();
    if (id >= kFirstAddressCommand && id <= kLastAddressCommand) {
        if (active != nullptr)
            active->SendMessage(WM_COMMAND, id, 0);
    } else if (!action.IsEmpty()) {
        RunMenuAction(action);
    } else if (id == kAppExitCommand) {
        if (active != nullptr)
            active->SendMessage(WM_COMMAND, id, 0);
    } else {
        RunInDefaultFrame(id);
    }
    return 1;
}

int CViewMenuPage::GoBack() {
    if (m_path.empty())
        return 0;
    const UINT entered = m_path.back();
    m_path.pop_back();
    m_currentMenu = m_rootMenu.m_hMenu;
    for (UINT position : m_path)
        m_currentMenu = ::GetSubMenu(m_currentMenu, static_cast<int>(position));
    BuildLevel(static_cast<int>(entered) - 1);
    return 1;
}

void CViewMenuPage::RunInDefaultFrame(UINT command) {
    CPageFrameBase* frame = OpenPageFrame(-1, 1, nullptr, command);
    if (frame == nullptr || frame->m_hWnd == nullptr)
        return;
    frame->SendMessage(WM_COMMAND, command, 0);
    frame->SetFocus();
}

void CViewMenuPage::OnIndexCommand(UINT id) {
    RunInDefaultFrame(id);
}
