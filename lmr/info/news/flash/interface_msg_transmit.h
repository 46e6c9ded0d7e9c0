#pragma once
// What a host window tells a feed list panel and what the panel asks of it: the current instrument
// and rectangle, feed items or a one-line message, and the requests it has open. The defaults do
// nothing, so a host can stand behind the interface without a panel.
#include "lmr/info/news/flash/rss_detail_info.h"

#include <vector>

struct NewsFetch;
struct StockUserInfo;

class CInterFaceMsgTransmit {
public:
    virtual ~CInterFaceMsgTransmit() = default;
    // 1 when the panel takes the instrument (a request follows once changes pause), 0 for none.
    virtual int SetStock(const StockUserInfo*) { return 0; }
    virtual void SetRect(const RECT&) {}
    // The panel takes the items over and empties the array.
    virtual void SetItems(std::vector<CFeedItem*>* items) { FreeItems(items); }
    virtual void ShowText(const CString&) {}
    virtual void RemoveRequest(NewsFetch*) {}
    virtual CWnd* GetPanelWindow() { return nullptr; }

protected:
    static void FreeItems(std::vector<CFeedItem*>* items) {
        if (items == nullptr)
            return;
        for (CFeedItem* item : *items)
            delete item;
        items->clear();
    }
};
