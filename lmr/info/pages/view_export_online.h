#pragma once
// The experts' tab of the information frame: the day's questions to the experts and their answers as
// the history file keeps them, shown in the information text view. It asks no server and never writes
// the file; every reload reads it again.
#include "lmr/views/view_cut_page/view_cut_page.h"

class CInfoTextCtrl;

class CViewExportOnline : public CViewCutPage {
    DECLARE_DYNCREATE(CViewExportOnline)
public:
    static constexpr UINT kTextId = 256;
    // "Info Module Operate Message" operations.
    static constexpr WPARAM kReloadOperation = 3;
    static constexpr WPARAM kAppendOperation = 1;
    // Export kinds: a picture of the page, else a copy of the history file.
    static constexpr int kPictureExport = 2;

    CViewExportOnline();
    ~CViewExportOnline() override;

    // The history of the day (-1: whatever day the file holds).
    void Reload(LONG dateFilter);
    // 0 when the target was written; -1 after telling the user it was not.
    int Export(LPCSTR target, int kind);
    // The page's export command: the file and kind the user chooses, then Export.
    int ExportData() override;
    CInfoTextCtrl* GetTextView() const { return m_text; }

    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int mode,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void SendRequests() override;
    void RedrawAll(UINT kind, void* extra) override;
    void OnViewRButtonUp(UINT flags, int x, int y) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnInfoModuleOperate(WPARAM wParam, LPARAM lParam);
    void PlaceText();

    CInfoTextCtrl* m_text = nullptr;
};
