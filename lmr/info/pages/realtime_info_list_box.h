#pragma once
// The list of the commentary window: one blue block per commentary item, its date and time line over
// its text, word-wrapped in white. An excerpt (its full text lies in the favourites) shows the hand
// over it and opens when pressed. No entry is ever selected.
#include "platform/base/cstring.h"
#include "platform/controls/list_box.h"
#include "platform/gdi/gdi_classes.h"

#include <functional>
#include <memory>
#include <vector>

struct CommentaryEntry {
    int32_t date = 0;
    int32_t time = 0;
    CString heading;
    WORD more = 0;
    CString body;
};

class CRealTimeInfoListBox : public CListBox {
public:
    static constexpr COLORREF kBlockColour = RGB(92, 138, 229);
    static constexpr COLORREF kTextColour = RGB(255, 255, 255);
    static constexpr UINT kControlId = 1001;
    static constexpr int kTextIndent = 2;

    ~CRealTimeInfoListBox() override;

    BOOL CreateIn(CWnd* parent, const RECT& rect);
    // Appends the entry and sizes its block to its wrapped text.
    int AddEntry(std::unique_ptr<CommentaryEntry> entry);
    const CommentaryEntry* EntryAt(int index) const;
    int EntryCount() const { return static_cast<int>(m_entries.size()); }
    void RemoveEntries();
    // What a press on an excerpt opens.
    void SetExcerptOpener(std::function<void(const CommentaryEntry&)> opener) {
        m_openExcerpt = std::move(opener);
    }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The entry under the point of the list's client area, or null.
    const CommentaryEntry* EntryAtPoint(CPoint point);
    void SetCursorFor(CPoint point);
    int MeasureText(CDC* dc, const CString& text, int width);
    CFont* EntryFont();

    std::vector<std::unique_ptr<CommentaryEntry>> m_entries;
    std::function<void(const CommentaryEntry&)> m_openExcerpt;
    std::unique_ptr<CFont> m_font;
};
