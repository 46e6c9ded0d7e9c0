#pragma once
// A page whose content is another program's main window. The page's settings section of
// "ExternExeProgram.ini" names the program in the page's own sub-folder; the page starts it with its
// window handle on the command line, once until it ends, takes the window the program reports
// (WM_COPYDATA 1) as a child and keeps it fitted to the page. Closing the page or WM_USER+778 hides
// the window and ends the program; the pages' programs still running end with the program.
#include "lmr/views/view_cut_page/view_cut_page.h"

class CViewExternExePage : public CViewCutPage {
    DECLARE_DYNCREATE(CViewExternExePage)
public:
    static constexpr UINT kEndProgramMessage = WM_USER + 778;
    static constexpr ULONG_PTR kWindowReport = 1;
    static constexpr ULONG_PTR kRightClickReport = 516;
    static constexpr UINT kStartDelay = 500;

    CViewExternExePage();
    ~CViewExternExePage() override;

    // Starts the program of the page's settings unless one is running; FALSE when there is none to
    // start or it failed.
    BOOL StartProgram();
    // Hides the embedded window and ends the program; nothing when there is neither.
    void EndProgram();
    // Arms the start a short while after the page opens.
    void StartTimer();

    const CString& GetProgramPath() const { return m_programPath; }
    const CString& GetProgramArguments() const { return m_arguments; }
    DWORD GetProcessId() const { return m_processId; }
    HWND GetEmbeddedWindow() const { return m_embedded; }

    void OnInitialUpdate() override;
    void DrawViewContent(CDC* dc) override;
    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnEndProgram(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);
    afx_msg LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    UINT_PTR StartTimerId() const { return reinterpret_cast<UINT_PTR>(this); }
    bool ReadSettings();
    bool ProgramRuns() const;
    void Embed(HWND window);
    void FitEmbedded();

    CString m_pageName;
    CString m_programPath;
    CString m_arguments;
    DWORD m_processId = 0;
    HANDLE m_process = nullptr;
    HWND m_embedded = nullptr;
};

// The settings file of the pages' programs.
CString ExternalProgramSettingsFile();
// Ends every program the pages started that still runs; the list is empty afterwards.
void EndAllExternalPrograms();
// How many programs the pages keep.
int ExternalProgramCount();
