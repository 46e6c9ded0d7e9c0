#pragma once
// The pop-up lists that the indicator tool buttons, the Hong Kong ranking command and the main
// menu's ranking entries share: the indicators "TechList.ini" lists for a button's group, numbered
// from 1 over the items added, and the market kinds under the page-switch commands of their
// rankings.
#include "platform/base/win_types.h"

class CMenu;

// The bourses whose kinds a ranking list offers: the Hong Kong main and growth boards, or Shanghai
// and Shenzhen without their index kinds.
enum class RankingBourses { HongKong, ShanghaiShenzhen };

// True when every bourse of the list has its market descriptor.
bool HasRankingBourses(RankingBourses bourses);
// Appends the ranking item of each kind, bourse by bourse, that has instruments and a name; with
// separateBourses a separator follows the first bourse's kinds when it added any. Nothing is
// appended when a bourse is missing.
void AppendRankingKinds(CMenu* menu, RankingBourses bourses, bool separateBourses);

// 1 after filling; for the Hong Kong ranking command what BuildHongKongMarketMenu answers.
int BuildIndicatorMenu(CMenu* menu, UINT command);
// 1 after filling (also with nothing to add), 0 when a Hong Kong market descriptor is missing.
int BuildHongKongMarketMenu(CMenu* menu);
