#pragma once
// What chart objects need of the window that hosts them. Every page frame implements it; the last
// one constructed is the process's current main frame.
#include "platform/base/win_types.h"

class CUOBase;

class CUOBaseMainFrame {
public:
    CUOBaseMainFrame();
    virtual ~CUOBaseMainFrame();
    CUOBaseMainFrame(const CUOBaseMainFrame&) = delete;
    CUOBaseMainFrame& operator=(const CUOBaseMainFrame&) = delete;

    // Hands one request container to the servers of the channel.
    virtual void SendPacket(const BYTE* /*packet*/, int /*length*/, DWORD /*flags*/, int /*channel*/) {}
    virtual CUOBase* GetDefaultView() { return m_defaultView; }
    virtual void SetDefaultView(CUOBase* view) { m_defaultView = view; }

private:
    CUOBase* m_defaultView = nullptr;
};

// The last main frame constructed and not yet destroyed, or null.
CUOBaseMainFrame* GetCurrentMainFrame();
