#pragma once
// How the main window passes the notices of its own channels on to the windows that subscribed to
// them with "ZOV Comm Data": connection events to one window, data packets to all, files that the
// server sends stored in the main window's folder, and idle calls of long operations answered.
#include <optional>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct CommNotifyRecord;

// What the fan-out needs of the main window and the application above this folder.
class CommFanOutHost {
public:
    virtual ~CommFanOutHost() = default;
    // The folder that files from the server are written to, with its trailing separator.
    virtual CString ArrivedFileFolder() = 0;
    // Remembers a file that arrived, under its name and extension, with the packet's 32-bit value.
    virtual void RememberArrivedFile(const CString& fileName, DWORD value) = 0;
    // The application's idle processing; false when it has nothing more to do.
    virtual bool RunIdle(LONG count) = 0;
};

// The file packet (type 1286): the value at 16, the file name (up to 256 bytes) at 20, the length
// of the file's bytes at 276 and the bytes from 280.
inline constexpr WORD kArrivedFilePacket = 1286;
inline constexpr size_t kArrivedFileValueOffset = 16;
inline constexpr size_t kArrivedFileNameOffset = 20;
inline constexpr size_t kArrivedFileNameWidth = 256;
inline constexpr size_t kArrivedFileLengthOffset = 276;
inline constexpr size_t kArrivedFileDataOffset = 280;
struct ArrivedFile {
    CString name;
    DWORD value = 0;
    const BYTE* data = nullptr;
    DWORD length = 0;
};
// The file a packet of that type carries: nothing when the length is 0 or runs past the packet, or
// the name the server gives is not a bare file name.
std::optional<ArrivedFile> ReadArrivedFilePacket(const BYTE* packet, size_t length);

// An idle call from a long operation.
inline constexpr DWORD kCommNotifyIdle = 512;

class CommNoticeFanOut {
public:
    explicit CommNoticeFanOut(CommFanOutHost& host) : m_host(host) {}

    // Events (kinds 1, 2, 4, 8 and 256) go to the first subscriber that exists, is enabled and is
    // not the main window. A data packet (kind 32) is expanded first when its body is in the
    // compressed form; a file packet is stored; any other goes to every such subscriber in order,
    // or only to the first when its first 16-bit word is 257. wParam carries the connection object.
    // An idle call (512) runs the idle processing while no message waits and then pumps one
    // message: 1 when it pumped one. 0 for everything else.
    LRESULT Notify(const std::vector<HWND>& subscribers, HWND mainWindow, WPARAM connection,
                   const CommNotifyRecord* record);

private:
    void StoreArrivedFile(const ArrivedFile& file);
    LRESULT RunIdleWork();

    CommFanOutHost& m_host;
    LONG m_idleCount = 0;
};
