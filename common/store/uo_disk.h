#pragma once
// The local data store as a connection: requests are checked and routed to the local-answer handlers,
// and every answer reaches the notify window as an answer of the communication library would.
#include "common/store/data_manager_base.h"
#include "common/store/request_batch.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CFile;

constexpr int kRequestHeadSize = 20;
constexpr int kAnswerHeadSize = 16;

class CUODisk : public CDataManagerBase {
public:
    using CHqDataBuffer = ::CHqDataBuffer;
    using DiskThreadData = ::DiskThreadData;

    CUODisk();
    CUODisk(HWND window, UINT message);
    CUODisk(const CUODisk&) = delete;
    CUODisk& operator=(const CUODisk&) = delete;
    ~CUODisk() override;

    void Init(BYTE mode);

    // As an installation source the store reads whole bar files of the install source folder.
    int OpenSource(LPCSTR path, const InstallContinueFlag* continueFlag) override;
    CHqDataBuffer* ReadStockBars(const BYTE* request, int unit) override;

    // One request or a batch (type 0x8FFE); 0 when the batch's length table or members do not fit.
    int AnswerRequest(const BYTE* request, int length, int answerAll);
    // 0 when answered or refused, -2 when the request is shorter than its count says. Without
    // answerAll only information texts and type 0x0A08 are answered.
    int AnswerOne(const BYTE* request, int length, int answerAll);
    // Delivers the answer twice: data kind 1, then data kind 4 with the length in the eighth field. A
    // store that hands its answers elsewhere (a server answering from the store) replaces it.
    virtual void SendAnswer(const BYTE* bytes, int length);
    LRESULT NotifyWindow(WPARAM wParam, LPARAM lParam);
    // Type, requester bytes, key and code of the request at the head of the answer.
    static void CopyAnswerHead(BYTE* answer, const BYTE* request);

    BYTE GetMode() const { return m_mode; }
    // The token of this store in the handle field of its notifications.
    DWORD GetToken() const { return m_token; }

private:
    CFile* m_openFile = nullptr;
    CString m_openPath;
    BYTE m_mode = 2;
    HWND m_window = nullptr;
    UINT m_message = 0;
    BYTE* m_cache = nullptr;
    DWORD m_token = 0;
};
