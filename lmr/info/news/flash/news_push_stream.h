#pragma once
// The receiving side of the news push connection: bytes as they arrive are kept in one fixed buffer,
// cut into frames (a 16-byte head whose first 32-bit little-endian count is the whole frame's length,
// the direction byte at 6 and the frame type at 8, then the payload) and handed on, however the reads
// split them. A length outside 16 .. 1 MiB or a frame not marked as the server's is a broken stream.
// Frames that are only checked (quote lists, 0x602) are checked here; login replies and news frames
// go to the events.
#include "lmr/info/news/flash/flash_news_item.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

// The notices a push client posts (wParam of message WM_USER + 101) to its notify window.
enum NewsPushNotice { kLoginAccepted = 0, kLoginRefused = 3, kConnectFailed = 6 };

class NewsPushEvents {
public:
    virtual ~NewsPushEvents() = default;
    virtual void Notice(int notice) = 0;
    // The server refused the login: no connection is to be tried again.
    virtual void StopReconnecting() = 0;
    virtual void QueueNews(FlashNewsRecord record) = 0;
};

class NewsPushStream {
public:
    static constexpr size_t kBufferSize = 0x80000;
    static constexpr size_t kHeadSize = 16;
    static constexpr uint32_t kLongestFrame = 0x100000;

    explicit NewsPushStream(NewsPushEvents& events);

    // Where the next read goes and how much it may take; 0 when the buffer is full.
    char* FreeSpace() { return buffer_.get() + held_; }
    size_t FreeSize() const { return kBufferSize - held_; }
    // Takes `count` bytes read into FreeSpace(); 1 when the connection is to be dropped.
    int Received(size_t count);
    void Clear();

private:
    int ProcessFrames();
    int DispatchFrame(uint16_t type, std::string_view payload);
    int OnLoginReply(std::string_view payload);

    NewsPushEvents& events_;
    std::unique_ptr<char[]> buffer_;
    size_t held_ = 0;
    int64_t expected_ = -1;
};
