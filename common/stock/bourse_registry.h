#pragma once
// The process-wide registry of market descriptors, keyed by market word. It lives on the
// user-interface thread and takes no locks.
#include "common/stock/bourse_info.h"
#include "platform/base/carray.h"
#include "platform/base/win_types.h"

#include <map>

// The registered descriptors in the order every code search visits them: ascending market word.
const std::map<WORD, CUOBourseInfo*>& GetBourseRegistry();

// Takes the descriptor over under its key; FALSE (the caller keeps it) for null, key 0 or a key
// already registered, which is never replaced.
BOOL RegisterBourseInfo(CUOBourseInfo* bourse);
// The descriptor of exactly this market word, else of its class (market & 0xF000); null for 0.
CUOBourseInfo* FindBourseInfo(int market);
// FindBourseInfo of the market's group (market & 0xFFF0): the lookup the rest of the program uses.
CUOBourseInfo* GetBourseInfo(int market);
// Unregisters, clears and deletes the descriptor of the market's group; FALSE when there is none.
BOOL RemoveBourseInfo(int market);
// Forgets every descriptor without deleting it; FALSE when the registry was empty already.
BOOL EmptyBourseRegistry();
// Clears and deletes every descriptor and empties the registry (shutdown).
void FreeAllBourseInfo();
// Registers the user-block market 0x1400 and the reserved market 0xF000.
void CreateSpecialBourses();
// TRUE when the domestic futures market is registered with at least one kind.
BOOL HasFuturesMarket();

// Modes of CollectBourses: compare the market word with the key's class, class and exchange, or group.
enum BourseCollectMode { CollectByClass = 1, CollectByExchange = 2, CollectByGroup = 3 };
// Adds the matching descriptors to bourses in ascending key order (each goes before the first
// element that is null or has a larger key); returns the array's size.
int CollectBourses(WORD market, CArray<CUOBourseInfo*, CUOBourseInfo*>& bourses, int mode);
// The keys of the descriptors of a class, ascending; returns the count.
int CollectMarketWords(WORD marketClass, CArray<int, int>& words);
// Appends the records of every real market (of the class of classFilter when it is not 0) and returns
// the array's size; without an array only counts them.
int CollectAllStocks(CArray<StockUserInfo*, StockUserInfo*>* stocks, WORD classFilter);
