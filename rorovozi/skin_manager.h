#pragma once
// The frame of the trading window: dark background with the back picture, its own minimise,
// maximise/restore and close buttons at the top right, and dragging by the client area. Embedded
// in the main program's bar it keeps only the close button and stays where the bar puts it.
#include "rorovozi/skin/skin_button.h"
#include "rorovozi/skin/skin_dialog.h"

class CImageEx;

class CSkinManager : public CSkinDialog {
    DECLARE_DYNAMIC(CSkinManager)
public:
    enum FrameKind { kStandaloneFrame = 0, kEmbeddedFrame = 3 };
    enum FrameButton { kMinimiseButton = 2011, kMaximiseButton = 2012, kCloseButton = 2045 };
    static constexpr UINT kTemplateId = 102;

    CSkinManager();
    ~CSkinManager() override;

    BOOL OnInitDialog() override;
    void OnDrawClient(CDC* dc, int width, int height) override;

    void SetFrameKind(int kind) { m_frameKind = kind; }
    int FrameKind() const { return m_frameKind; }
    bool IsMaximised() const { return m_maximised; }

protected:
    afx_msg void OnMinimise();
    afx_msg void OnMaximiseRestore();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CSkinButton m_minimise;
    CSkinButton m_maximise;
    CSkinButton m_close;

private:
    void createFrameButton(CSkinButton& button, int id, int x, int width, const char* const images[4]);
    void setMaximiseImages(bool restore);

    CImageEx* m_backImage = nullptr;
    int m_frameKind = kStandaloneFrame;
    bool m_maximised = false;
};
