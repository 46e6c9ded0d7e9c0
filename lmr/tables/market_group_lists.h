#pragma once
// The member markets of the group markets: a report of such a group lists the instruments of every
// member, which the record carries in its list of further market words. Other markets list only
// their own instruments.
struct StockLinkParam;

// Writes the members of the record's group market into the front of its list of further market
// words; a market that is no group clears the whole list.
void FillMarketGroupList(StockLinkParam* record);

// The markets of the report of every foreign-exchange market (the report command of class 0x8000)
// or of every futures market (that of class 0x4000) written into the record's list; any other
// command leaves the record as it is.
void FillClassMarketList(StockLinkParam* param, int command);
