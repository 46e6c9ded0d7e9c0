#pragma once
// What the demo server pushes to a connection after its login, each a number of seconds after it:
// the information service's login answer naming the demo user (0x0D04), a system notice (0x0104),
// a short news item (0x0906), a strategy-trade notice (0x0E0D), a text notice for the terminal's
// message pop-up (0x0104 naming market 0x0F01 and requester 14), three real-time announcements
// of shares (0x0502, its key word repeating the type), and half a minute in the real-time commentary
// (0x0A08) of an excerpt and a text. The times and texts come from
// the model's trade date, so every run pushes the same bytes.
#include "tools/demo_market/demo_model.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr WORD kDemoTextNoticeType = 0x0104;
constexpr WORD kDemoNewsPushType = 0x0906;
constexpr WORD kDemoStrategyNoticeType = 0x0E0D;
constexpr WORD kDemoCommentaryType = 0x0A08;
// The commentary's kind, and the category the login's server settings give it.
constexpr WORD kDemoCommentaryKind = 1;
constexpr char kDemoCommentaryCategory[] = "盘中解盘";

struct DemoNotice {
    // Milliseconds after the login.
    uint64_t after;
    std::string packet;
};

// The notices in the order they are due.
std::vector<DemoNotice> DemoLoginNotices(const DemoModel& model);
