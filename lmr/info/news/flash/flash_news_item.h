#pragma once
// The record every piece of the news flash passes around, and the process-wide copy of the last
// pushed one that the pop-ups and the news tables read.
#include "platform/base/cstring.h"

#include <memory>

// What a pushed record asks for; any other action withdraws the record too.
enum FlashAction { kFlashNew = 1, kFlashChanged = 2, kFlashWithdrawn = 3 };
// The kinds of record, by their columns.
enum FlashKind { kFlashNews = 0, kFlashEconomicData = 1, kFlashOtherNews = 2 };
constexpr int kFlashImportantLevel = 3;

struct FlashNewsItem {
    // What a pushed record asks for: 1 new, 2 changed text, anything else withdraws; fetched ones keep 0.
    int action = 0;
    int newsType = 0;
    CString url;
    // The display text, GBK; may hold the program's own "<br/>".
    CString text;
    CString newsId;
    int level = 1;
    // Seconds since 1970 UTC of a pushed record.
    int timeStamp = 0;
    // 0 news of columns 10216, 10218 or 10219; 1 economic data (10217); 2 any other news.
    int kind = 0;
    CString timeText;
    CString columns;
};

// A record is held by every view that lists it and freed once, when the last holder lets it go.
using FlashNewsRecord = std::shared_ptr<FlashNewsItem>;

struct LatestFlashNewsRecord {
    int action = 0;
    CString link;
    CString text;
    CString newsId;
    int level = 1;
    int kind = 0;
    CString timeText;
    int timeStamp = 0;
    CString columns;
};

// Written only on the user-interface thread, by the service's publishing.
LatestFlashNewsRecord& LatestFlashNews();
