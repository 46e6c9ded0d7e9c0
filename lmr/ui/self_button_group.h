#pragma once
// A row or column of self-drawn buttons loaded from a section of a bar file: its cell sizes, its
// area in the owner window, and the painting, hit testing and persistence of its buttons. The owner
// loads it once, gives it its area on every size change and forwards its paint and mouse messages.
#include "lmr/ui/self_button.h"

class SelfButtonGroup {
public:
    SelfButtonGroup() = default;
    ~SelfButtonGroup();
    SelfButtonGroup(const SelfButtonGroup&) = delete;
    SelfButtonGroup& operator=(const SelfButtonGroup&) = delete;

    // The buttons of the section of the settings folder's file; the number of buttons afterwards, 0
    // when the file is missing. A more button always ends up last, and only the last of a section stays.
    int Load(const CString& section, const CString& fileName, const SelfDrawBarSettings* settings,
             int loadMode);
    // The K-line buttons of "UserSeting.ini"'s list, for section "分析" only.
    int LoadKLineButtons(const CString& section, const CString& fileName, const SelfDrawBarSettings* settings,
                         int loadMode);
    void SaveKLineButtons();
    // Whether the command's id is in the user's K-line list ("UserSeting.ini" [分类]).
    static bool IsInKLineList(int commandId);
    void AddCategoryButton(int category);
    void InsertByNumber(CSelfButton* button);
    void RemoveByCommand(int id);
    bool FindByCommand(int id) const;
    void SyncCategoryButton(int id, int category);
    CSelfButton* FindByTarget(const CSelfButton* button, int* index) const;
    int AddLayoutButton(const CSelfButton* button);
    // Asks before it removes; 0.
    int RemoveButton(const CSelfButton* button);
    int SaveRightSection();
    void RemoveAll();
    void Append(CSelfButton* button);

    // Layout and painting.
    void SetArea(const CRect& rect, int horizontal);
    int PaintLeftToRight(CDC* dc, int left, int top, int right, int bottom,
                         const SelfDrawBarSettings* settings);
    int PaintRightToLeft(CDC* dc, int left, int top, int right, int bottom,
                         const SelfDrawBarSettings* settings);
    int PaintTopToBottom(CDC* dc, int left, int top, int right, int bottom,
                         const SelfDrawBarSettings* settings);
    int PaintBottomToTop(CDC* dc, int left, int top, int right, int bottom,
                         const SelfDrawBarSettings* settings);
    int PaintColumn(CDC* dc, int left, int top, int right, int bottom, const SelfDrawBarSettings* settings);
    int PaintRows(CDC* dc, int left, int top, int right, int bottom, const SelfDrawBarSettings* settings);
    CRect GetExtent() const;

    // Mouse.
    int OnMouseMove(int& changed, int x, int y, CWnd* window);
    int OnMouseLeave();
    int HoverByIndex(int index, CWnd* window);
    CSelfButton* HitTest(int x, int y);

    int Count() const { return static_cast<int>(buttons.size()); }
    CSelfButton* At(int index) const {
        return index >= 0 && index < Count() ? buttons[static_cast<size_t>(index)].get() : nullptr;
    }
    CSelfButton* Last() const { return buttons.empty() ? nullptr : buttons.back().get(); }

    // The placement of the left menu: one column whose entry marked in the file ("1" in place of the
    // kind bits) stays selected.
    static constexpr int kListMode = 2;
    bool KeepsSelection() const { return mode == kListMode; }

    int cellWidth = 0;
    int cellHeight = 0;
    int gap = 1;
    int crossOffset = 0;
    int selectedIndex = -1;
    CRect area;
    int mode = 0;
    int kind = 0;
    CWnd* owner = nullptr;

private:
    void TakeButton(CSelfButton* button, const SelfDrawBarSettings* settings, HDC measure);
    void DrawAt(CDC* dc, int index, const CRect& cell, const SelfDrawBarSettings* settings);
    bool IsSingleRow() const;
    int FirstRowCount() const;

    std::vector<std::unique_ptr<CSelfButton>> buttons;
};

// "<settings folder>TopTitleButton.cfg".
CString TopTitleButtonPath();
