#pragma once
// "截图": the whole screen frozen under a topmost window, on which the user draws, moves and sizes a
// rectangle; the part inside goes, with the program's watermark in its lower right corner, to the
// clipboard or to a BMP file. Everything outside the rectangle is dimmed, a box beside the cursor
// gives the rectangle's corner and size, and the hint panel names the pixel under the cursor.
#include "common/controls/my_tracker.h"
#include "common/controls/zov_base_dialog.h"
#include "lmr/tools/dialogs/capture_tool_bar.h"
#include "lmr/tools/dialogs/my_edit.h"

#include <functional>

class CCatchScreenDlg : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 9,
        kHintPanel = 10036,
        kSelectionCursor = 135,
    };
    static constexpr COLORREF kHintColour = RGB(247, 76, 128);
    static constexpr COLORREF kRectangleColour = RGB(10, 100, 130);
    static constexpr UINT kTrackerStyle = 81;
    // Where the watermark's right and bottom edges sit inside the captured picture.
    static constexpr int kWatermarkRightInset = 15;
    static constexpr int kWatermarkBottomInset = 20;

    // Takes its copy of the screen at once.
    explicit CCatchScreenDlg(CWnd* parent);
    ~CCatchScreenDlg() override;
    CCatchScreenDlg(const CCatchScreenDlg&) = delete;
    CCatchScreenDlg& operator=(const CCatchScreenDlg&) = delete;

    // A copy of the screen's part inside the rectangle (normalised, clipped to the screen), or null
    // for an empty rectangle or a failed copy; the caller deletes it.
    static HBITMAP CaptureScreenBitmap(const CRect& rect);
    // The frozen screen's part inside the rectangle, with the watermark when asked. A watermarked
    // picture is also written to "btTemp.bmp" in the program folder and always put on the
    // clipboard; a plain one only when asked. Null for an empty rectangle; the caller deletes it.
    HBITMAP CaptureSelection(const CRect& rect, bool toClipboard, bool watermark);
    // Repaints the screen except the hint panel and the tool bar.
    void RedrawCapture();

    CRect SelectionRect() const { return m_tracker.m_rect; }
    bool HasRectangle() const { return m_hasRectangle; }
    const CString& PixelLine() const { return m_pixelLine; }
    const CString& Instruction() const { return m_instruction; }
    CMyEdit& HintPanel() { return m_hintPanel; }
    CCaptureToolBar& ToolBar() { return m_toolBar; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    // The tracker repaints the frozen screen while the user drags it.
    class Tracker : public CMyTracker {
    public:
        std::function<void()> changed;
        void OnChangedRect(const CRect&) override {
            if (changed)
                changed();
        }
    };

    void DropRectangle();
    void UpdateInstruction();
    void UpdateHintPanel();
    void DrawCoordinateBox(CDC& dc) const;
    void SaveSelectionToFile();

    int m_screenWidth = 0;
    int m_screenHeight = 0;
    HBITMAP m_frozenScreen = nullptr;
    Tracker m_tracker;
    CPoint m_pressPoint;
    CPoint m_cursor;
    bool m_leftDown = false;
    bool m_showCoordinates = false;
    bool m_drawing = false;
    bool m_hasRectangle = false;
    CMyEdit m_hintPanel;
    CString m_pixelLine;
    CString m_instruction;
    CCaptureToolBar m_toolBar;
    HCURSOR m_selectionCursor = nullptr;
};
