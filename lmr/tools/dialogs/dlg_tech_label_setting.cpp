/*
 * Shows the indicator entries of one market category and saves them as a single text joined by
 * semicolons. The categories come from the settings file or the built-in table, and the chooser's
 * index is also the index into m_kinds, from which CategoryKey builds the key that ShowChosen
 * reads and Save writes. The list control is the only store of the entries, so Save collects them
 * from its rows. Additions go through AddEntry, which refuses duplicates and saves by itself.
 */
#include "lmr/tools/dialogs/dlg_tech_label_setting.h"

#include "lmr/chart/drawing/figures/text_pieces.h"
#include "lmr/frame/api_compile.h"
#include "lmr/settings/image_list_ex.h"
#include "lmr/settings/tool_images.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/bottom_indicators.h"
#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/formula/express_request.h"
#include "common/formula/formula_definition.h"
#include "common/stock/stock_user_info.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"

#include <cstdlib>

namespace {

using TechLabels = CDlgTechLabelSetting;

constexpr const char* kCategorySection = "底部指标分类设置";
constexpr int kBrowseIndicator = 0x801;
constexpr const char* kBrowseCaption = "请选择显示指标...";

const FunNameAndID kBuiltInCategories[] = {{0, 0x1100, "上海个股指标"}, {0, 0x1200, "深圳个股指标"},
                                           {0, 0x1004, "基金指标"},     {0, 0x4100, "大连商品指标"},
                                           {0, 0x4200, "上海商品指标"}, {0, 0x4300, "郑州商品指标"},
                                           {0, 0x4500, "股指期货指标"}, {0, 0x5000, "外盘商品指标"},
                                           {0, 0x8100, "基本汇率指标"}, {0, 0x8200, "交叉汇率指标"}};

const platform::DialogResource techLabelsTemplate(TechLabels::Layout(TechLabels::kTemplateId,
                                                                     "底部指标列表设置...", "标签名称", 100,
                                                                     false));

// Zero when the active page shows no stock.
WORD ShownMarket() {
    const StockUserInfo* stock = GetActivePageStock();
    return stock != nullptr ? stock->code.market : 0;
}

} // namespace

CDlgTechLabelSetting::CDlgTechLabelSetting(CWnd* parent) : CListSettingDialog(kTemplateId, parent) {}

std::vector<FunNameAndID> CDlgTechLabelSetting::ReadCategories(const CString& path) {
    std::vector<FunNameAndID> categories;
    CStringArray keys;
    ReadIniKeyNames(kCategorySection, keys, path);
    // The built-in table steps in only when the section has no key at all. A section whose keys
    // are all unusable gives an empty result, and the dialog then shows no category.
    if (keys.GetSize() == 0)
        return {std::begin(kBuiltInCategories), std::end(kBuiltInCategories)};
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        // The key is read as hex, so "1101" becomes 0x1101. Text that is no number gives 0 and is
        // skipped together with a real zero.
        const auto market = static_cast<WORD>(std::strtoul(keys[i].GetString(), nullptr, 16));
        CString name;
        if (market != 0 && ReadIniString(kCategorySection, keys[i], name, path, ""))
            categories.push_back({0, market, name});
    }
    return categories;
}

int CDlgTechLabelSetting::ChooseCategory(const std::vector<FunNameAndID>& categories, WORD market) {
    int chosen = 0;
    int best = 5;
    for (size_t i = 0; i < categories.size(); ++i) {
        const int level = BottomIndicatorMatchLevel(market, static_cast<WORD>(categories[i].id));
        // A smaller level is a closer match, and levels above 5 don't count. The equal sign lets a
        // later category replace an earlier one of the same level. Without a match chosen stays 0.
        if (level > 0 && level <= best) {
            best = level;
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

BOOL CDlgTechLabelSetting::OnInitDialog() {
    CListSettingDialog::OnInitDialog();
    if (file.IsEmpty())
        file = GetAdvanceFileCfgPath();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, "指标名称", LVCFMT_LEFT, 405);
    m_images = MakeToolImageList();
    m_list.SetImageList(m_images.get(), LVSIL_SMALL);
    m_kinds = ReadCategories(file);
    for (const FunNameAndID& kind : m_kinds)
        m_chooser.AddString(kind.name);
    // With no category nothing is selected, CategoryKey stays empty, and showing, saving and
    // adding all do nothing.
    if (!m_kinds.empty())
        m_chooser.SetCurSel(ChooseCategory(m_kinds, ShownMarket()));
    ShowChosen();
    return TRUE;
}

CString CDlgTechLabelSetting::CategoryKey() const {
    const int chosen = m_chooser.GetCurSel();
    if (chosen < 0 || static_cast<size_t>(chosen) >= m_kinds.size())
        return CString();
    CString key;
    // Name and market word in lower-case hex without padding: 上海个股指标 with 0x1100 gives
    // "上海个股指标-1100". Renaming a category in the file therefore points it at another key.
    key.Format("%s-%hx", m_kinds[static_cast<size_t>(chosen)].name.GetString(),
               static_cast<unsigned short>(m_kinds[static_cast<size_t>(chosen)].id));
    return key;
}

void CDlgTechLabelSetting::ShowChosen() {
    m_list.DeleteAllItems();
    const CString key = CategoryKey();
    if (key.IsEmpty())
        return;
    const CString entries = ReadIniText(kBottomIndicatorSection, key, "", file);
    // Empty pieces are left out, so the semicolon that Save puts after the last entry makes no
    // blank row.
    for (const CString& entry : NonEmptyPieces(entries, ';'))
        m_list.InsertItem(m_list.GetItemCount(), entry);
}

void CDlgTechLabelSetting::Save() {
    const CString key = CategoryKey();
    if (key.IsEmpty())
        return;
    WriteIniString(kBottomIndicatorSection, key, nullptr, file);
    CString entries;
    // Row order is the saved order. Rows MACD and RSI give "MACD;RSI;", and an empty list gives an
    // empty text.
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (const CString text = m_list.GetItemText(row, 0); !text.IsEmpty())
            entries += text + ";";
    WriteIniString(kBottomIndicatorSection, key, entries, file);
}

void CDlgTechLabelSetting::AddEntry(const CString& entry) {
    // Case is ignored, so "macd" is refused while MACD is listed; nothing is saved then, as
    // nothing changed.
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetItemText(row, 0).CompareNoCase(entry) == 0)
            return;
    m_list.InsertItem(m_list.GetItemCount(), entry);
    Save();
}

bool CDlgTechLabelSetting::EditRow(bool add) {
    // The category is checked before the browser opens, since without a key a picked indicator
    // could not be saved.
    if (!add || CategoryKey().IsEmpty() || !GetApiCompile().IsLoaded())
        return false;
    CExpression* picked = nullptr;
    const char* caption = kBrowseCaption;
    ExpressRequest request;
    request.Init(kBrowseIndicator);
    // The request carries the addresses of two locals, so both must live until OpenExpress
    // returns. picked stays null when nothing was chosen, which is tested below.
    request.owner = &picked;
    request.data = &caption;
    GetApiCompile().OpenExpress(kBrowseIndicator, &request);
    if (picked == nullptr)
        return false;
    const CString describe = picked->GetDescribe();
    // An indicator KDJ described as 随机指标 is listed as "KDJ-随机指标"; one without a description by its
    // name alone.
    AddEntry(describe.IsEmpty() ? picked->GetName() : picked->GetName() + "-" + describe);
    // False even after an addition, because AddEntry has already inserted the row and saved it.
    return false;
}

void CDlgTechLabelSetting::SwapRows(int row, int other) {
    // A row is nothing but its text here, so exchanging the texts is the whole move; the first is
    // kept aside before it is overwritten.
    const CString text = m_list.GetItemText(row, 0);
    m_list.SetItemText(row, 0, m_list.GetItemText(other, 0));
    m_list.SetItemText(other, 0, text);
}
