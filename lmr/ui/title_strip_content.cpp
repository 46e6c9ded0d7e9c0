// The content of a title strip: which sections of the button file its groups read, the strip
// picture, the background in either look, where each group is painted, and what a press does —
// the left menu also remembers the entry chosen as the start page.
#include "lmr/ui/dlg_tool_bar_main_strips.h"
#include "lmr/ui/self_button_group.h"
#include "lmr/ui/self_draw_bar_settings.h"
#include "lmr/ui/title_strip.h"
#include "lmr/ui/title_strip_commands.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/frame/left_menu_choice.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"

#include "platform/gdi/cdc.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kTopTitleGroup = 0;
constexpr int kKLineGroup = 14;
// The second quotes strip, whose list picks the K-line strip's periods.
constexpr int kLinkedListGroup = 13;
constexpr int kLeftMenuGroup = 100;
constexpr int kBackgroundGroup = 101;
constexpr int kFirstStripGroup = 11;
constexpr int kLastStripGroup = 30;
constexpr const char* kLeftMenuSection = "左侧菜单";
constexpr const char* kBackgroundPicture = "left_toolbar_back.bmp";
constexpr UINT kFirstListItem = 1;
constexpr UINT kLastListItem = 31;
constexpr UINT kFirstLinkItem = 32;
constexpr UINT kLastLinkItem = 47;

struct GroupSection {
    int group;
    const char* section;
    const char* picture;
};
constexpr GroupSection kSections[] = {
    {11, "通用", nullptr},    {12, "行情1", "行情.bmp"}, {13, "行情2", nullptr},    {15, "工具", "工具.bmp"},
    {16, "资讯", "资讯.bmp"}, {18, "专区", "专区.bmp"},  {22, "分析2", "分析.bmp"},
};

bool IsStripGroup(int group) {
    return group >= kFirstStripGroup && group <= kLastStripGroup;
}

class TitleStripContent : public ITitleStrip {
public:
    TitleStripContent(int group, int layout, const CString& source, CWnd* host)
        : group_(group), layout_(layout), source_(source), host_(host) {
        for (SelfButtonGroup* each : {&main_, &left_, &middle_, &right_})
            each->owner = host;
        CreateContent();
    }

    void LayoutIn(const CRect& area) override {
        if (group_ == kTopTitleGroup) {
            CRect near = area, far = area;
            if (layout_ == 1)
                near.right = far.left = area.left + area.Width() / 2;
            else
                near.bottom = far.top = area.top + area.Height() / 2;
            left_.SetArea(near, layout_);
            right_.SetArea(far, layout_);
            middle_.SetArea(area, layout_);
            return;
        }
        main_.SetArea(area, group_ == kLeftMenuGroup ? 0 : 1);
    }

    void PaintInto(CDC* dc, const CRect& area) override {
        if (dc == nullptr)
            return;
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const SelfDrawBarSettings* settings = GetSelfDrawBarSettings();
        PaintBackground(dc, area, group_ == kBackgroundGroup ? nullptr : settings);
        const int pictureWidth = PaintPicture(dc, area);
        if (group_ == kLeftMenuGroup) {
            main_.PaintColumn(dc, area.left + pictureWidth, area.top, area.right, area.bottom, settings);
        } else if (IsStripGroup(group_)) {
            main_.PaintRows(dc, area.left + pictureWidth, area.top, area.right, area.bottom, settings);
        } else if (group_ == kTopTitleGroup && layout_ == 1) {
            const CRect half(area.left, area.top, area.left + area.Width() / 2, area.bottom);
            left_.PaintLeftToRight(dc, half.left, half.top, half.right, half.bottom, settings);
            const int middleLeft = std::max(area.left, left_.GetExtent().right);
            middle_.PaintLeftToRight(dc, middleLeft, area.top, area.right, area.bottom, settings);
            right_.PaintRightToLeft(dc, area.left, area.top, area.right, area.bottom, settings);
        } else if (group_ == kTopTitleGroup) {
            const int middle = area.top + area.Height() / 2;
            left_.PaintTopToBottom(dc, area.left, area.top, area.right, middle, settings);
            right_.PaintBottomToTop(dc, area.left, middle, area.right, area.bottom, settings);
        }
        dc->SetBkMode(oldMode);
    }

    BOOL MouseMoveAt(CPoint point) override {
        int changed = 0;
        for (SelfButtonGroup* each : Groups())
            each->OnMouseMove(changed, point.x, point.y, host_);
        return changed != 0;
    }

    BOOL MouseLeft() override {
        for (SelfButtonGroup* each : Groups())
            each->OnMouseLeave();
        return TRUE;
    }

    BOOL PressAt(CPoint point) override {
        CSelfButton* button = nullptr;
        SelfButtonGroup* hit = nullptr;
        for (SelfButtonGroup* each : Groups())
            if ((button = each->HitTest(point.x, point.y)) != nullptr) {
                hit = each;
                break;
            }
        if (button == nullptr)
            return FALSE;
        if (group_ == kLeftMenuGroup)
            RecordLeftMenuChoice(hit->selectedIndex);
        if (button->flags & kSelfButtonLink) {
            RunStripCommand(button->target, button->param, button->commandId);
        } else {
            CPoint at(button->rect.left, button->rect.bottom);
            if (host_ != nullptr)
                host_->ClientToScreen(&at);
            button->OnClick(GetActiveChildFrame(), at.x, at.y, &point);
        }
        MouseMoveAt(point);
        return TRUE;
    }

    CString TipAt(CPoint point) const override {
        for (const SelfButtonGroup* each : {&main_, &left_, &right_, &middle_})
            for (int i = 0; i < each->Count(); ++i)
                if (each->At(i)->rect.PtInRect(point))
                    return each->At(i)->tip;
        return CString();
    }

    BOOL RunMenuCommand(UINT id) override {
        CSelfButton* more = MoreButton();
        if (more == nullptr || id < kFirstListItem || id > kLastLinkItem)
            return FALSE;
        const size_t entry = id <= kLastListItem ? id - kFirstListItem : id - kFirstLinkItem;
        if (entry >= more->subButtons.size())
            return TRUE;
        const CSelfButton& chosen = *more->subButtons[entry];
        if (id >= kFirstLinkItem) {
            if (CPageFrameBase* frame = GetActiveChildFrame())
                frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen.commandId), 0);
        } else if (group_ == kLinkedListGroup) {
            auto* bar = dynamic_cast<CDlgToolBarMainEx*>(host_ != nullptr ? host_->GetParent() : nullptr);
            if (bar != nullptr)
                bar->UpdateLinkedStrip(std::atoi(chosen.target), static_cast<UINT>(chosen.commandId));
        } else if (!chosen.param.IsEmpty()) {
            RunStripCommand("102", chosen.param, chosen.commandId);
        }
        return TRUE;
    }

    CRect GetPreferredRect() const override {
        CRect extent = group_ == kTopTitleGroup ? left_.GetExtent() : main_.GetExtent();
        BITMAP size{};
        if (picture_.m_hObject != nullptr && picture_.GetBitmap(&size) != 0)
            extent.right += size.bmWidth;
        return extent;
    }

    void TakeLinkedChoice(int number, UINT command) override {
        main_.SyncCategoryButton(static_cast<int>(command), number);
    }

    void Reload() override {
        picture_.DeleteObject();
        for (SelfButtonGroup* each : {&main_, &left_, &middle_, &right_})
            each->RemoveAll();
        CreateContent();
    }

private:
    void CreateContent() {
        const SelfDrawBarSettings* settings = GetSelfDrawBarSettings();
        main_.kind = group_;
        if (group_ == kTopTitleGroup) {
            left_.Load("Left", source_, settings, 0);
            middle_.Load("Middle", source_, settings, 0);
            right_.Load("Right", source_, settings, 1);
        } else if (group_ == kLeftMenuGroup) {
            main_.Load(kLeftMenuSection, source_, settings, SelfButtonGroup::kListMode);
        } else if (group_ == kKLineGroup) {
            if (main_.LoadKLineButtons("分析", "Resources.cfg", settings, 0) > 0)
                LoadBitmapFile(&picture_, GetSkinImagePath("分析.bmp", kWhiteSkinFace), nullptr);
        }
        for (const GroupSection& each : kSections)
            if (each.group == group_ && main_.Load(each.section, source_, settings, 0) > 0 && each.picture)
                LoadBitmapFile(&picture_, GetSkinImagePath(each.picture, kWhiteSkinFace), nullptr);
    }

    // The more button whose menu the strip's menu commands address: the last button of the main
    // group, or of the top title's groups, which end with their more button when they have one.
    CSelfButton* MoreButton() {
        std::vector<SelfButtonGroup*> groups = Groups();
        groups.insert(groups.begin(), &main_);
        for (SelfButtonGroup* each : groups)
            if (CSelfButton* last = each->Last(); last != nullptr && last->IsMoreButton())
                return last;
        return nullptr;
    }

    // The groups in the order a press looks for its button.
    std::vector<SelfButtonGroup*> Groups() {
        if (group_ == kTopTitleGroup)
            return {&left_, &right_, &middle_};
        if (group_ == kLeftMenuGroup || IsStripGroup(group_))
            return {&main_};
        return {};
    }

    void PaintBackground(CDC* dc, const CRect& area, const SelfDrawBarSettings* settings) {
        if (settings != nullptr && settings->IsCodeDrawn()) {
            DrawGradientRect(dc, &area, settings->backBegin, settings->backEnd, FALSE);
            return;
        }
        CBitmap back;
        BITMAP size{};
        const int face = IsBlackSkin() ? kBlackSkinFace : kWhiteSkinFace;
        if (LoadBitmapFile(&back, GetSkinImagePath(kBackgroundPicture, face), nullptr) &&
            back.GetBitmap(&size))
            StretchBitmap(dc, area.left, area.top, area.Width(), area.Height(), &back, &size, SRCCOPY);
    }

    int PaintPicture(CDC* dc, const CRect& area) {
        SIZE size{};
        if (group_ == kTopTitleGroup || !BlitBitmap(dc, area.left, area.top, &picture_, &size))
            return 0;
        return size.cx;
    }

    int group_;
    int layout_;
    CString source_;
    CWnd* host_;
    SelfButtonGroup main_, left_, middle_, right_;
    CBitmap picture_;
};

} // namespace

std::unique_ptr<ITitleStrip> MakeTitleStrip(int group, int layout, const CString& source, CWnd* host) {
    return std::make_unique<TitleStripContent>(group, layout, source, host);
}
