/*
 * Fills the column dictionary with its built-in groups from constant tables and hooks that build
 * into the store. BuildColumnDictionary registers the captions, then creates and registers each
 * group, makes one record per listed id and links the two-level headers. The ten groups of the
 * table come first, then the user-defined and internal groups, then six market groups that share
 * one id list, 18 in total. The store reaches the build after InstallColumnDictionary has run; a
 * direct call works without it. The dictionary owns groups and records once they are entered.
 */
#include "lmr/grid/column_dictionary.h"

#include "common/store/column_dictionary_hook.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "platform/base/string_table.h"

#include <span>

// The built-in column groups, in building order, with the ids each one lists.
namespace {

// 35 ids, 10047 to 10082 with 10076 left out. They fall in the first range of kColumnRanges but
// also in 10001-10201, so a lookup by id tries the chosen group first. It reaches these records
// when the chosen group is this one or is not registered. 10047 and 10058, the name and the code,
// are written first, and the build adds ids in the written order.
const WORD kQuoteFieldColumns[] = {10047, 10058, 10048, 10049, 10050, 10051, 10052, 10053, 10054,
                                   10055, 10056, 10057, 10059, 10060, 10061, 10062, 10063, 10064,
                                   10065, 10066, 10067, 10068, 10069, 10070, 10071, 10072, 10073,
                                   10074, 10075, 10077, 10078, 10079, 10080, 10081, 10082};
// These ids lie outside 10001-10201, so the chosen quote group plays no part in finding them.
// Three runs, from 11000, 11020 and 11040, each begin with a time column and reuse captions: 涨跌值
// stands under both 11002 and 11042. 11080 and 11081 are listed although they have no caption, and
// the build enters them by a different call.
const WORD kDetailColumns[] = {
    11000, 11001, 11002, 11003, 11004, 11005, 11006, 11007, 11008, 11020, 11021, 11022, 11023, 11024, 11025,
    11026, 11027, 11028, 11040, 11041, 11042, 11043, 11044, 11045, 11046, 11047, 11048, 11049, 11050, 11082,
    11083, 11084, 11085, 11086, 11087, 11066, 11067, 11069, 11068, 11070, 11095, 11096, 11097, 11081, 11080,
    11090};
// 78 ids in two runs, 10102-10146 and 10204-10236, which kColumnRanges maps to this group by two
// entries. The runs differ on lookup: the first lies inside 10001-10201 and is searched in the
// chosen group while that is registered, whereas the second goes straight to this group. With 自选
// chosen, GetColProperty(10204) finds its record here, while GetColProperty(10102) gives null
// because 自选 does not list that id.
const WORD kExtendedQuoteColumns[] = {
    10102, 10103, 10104, 10105, 10106, 10107, 10108, 10109, 10110, 10111, 10112, 10113, 10114,
    10115, 10116, 10117, 10118, 10119, 10120, 10121, 10122, 10123, 10124, 10125, 10126, 10127,
    10128, 10129, 10130, 10131, 10132, 10133, 10134, 10135, 10136, 10137, 10138, 10139, 10140,
    10141, 10142, 10143, 10144, 10145, 10146, 10204, 10205, 10206, 10207, 10208, 10209, 10210,
    10211, 10212, 10213, 10214, 10215, 10216, 10217, 10218, 10219, 10220, 10221, 10222, 10223,
    10224, 10225, 10226, 10227, 10228, 10229, 10230, 10231, 10232, 10233, 10234, 10235, 10236};
// Nine ids at the start of the range 11151-11170. A further id up to 11170 would be found by id
// with no change to the range table, while 11171 would not.
const WORD kShareCapitalColumns[] = {11151, 11152, 11153, 11154, 11155, 11156, 11157, 11158, 11159};
// Written from 11768 down to 11757, and added in that order. No entry of kColumnRanges covers
// these ids, so GetColProperty and the calls built on it find no record for them. The records are
// reached through the group's name with FindColGroupMap, or through the directory.
const WORD kDdeColumns[] = {11768, 11767, 11766, 11765, 11764, 11763,
                            11762, 11761, 11760, 11759, 11758, 11757};
// 30 consecutive ids inside the range 11778-11827. Captions do not tell these columns apart: four
// of them are a single blank, and others such as 时间 and 撤单量 repeat. 11801 to 11808 have their
// place in this list as caption: 11801 is the 23rd id and its text is 23.
const WORD kLevel2Columns[] = {11779, 11780, 11781, 11782, 11783, 11784, 11785, 11786, 11787, 11788,
                               11789, 11790, 11791, 11792, 11793, 11794, 11795, 11796, 11797, 11798,
                               11799, 11800, 11801, 11802, 11803, 11804, 11805, 11806, 11807, 11808};
// 28 consecutive ids from 11172, the first id of the range 11172-11221. The id just below belongs
// to no range, so the list can grow at its upper end, up to 11221, without a change to
// kColumnRanges.
const WORD kFinanceColumns[] = {11172, 11173, 11174, 11175, 11176, 11177, 11178, 11179, 11180, 11181,
                                11182, 11183, 11184, 11185, 11186, 11187, 11188, 11189, 11190, 11191,
                                11192, 11193, 11194, 11195, 11196, 11197, 11198, 11199};
// 19 ids, with 10177 and 10178 left out. Their range, 10152-10201, is the upper part of the ids
// that are searched in the chosen group first. Six of them, 10171 and 10180 among them, also stand
// in kMarketSetColumns and have a separate record in each market group.
const WORD kFuturesQuoteColumns[] = {10171, 10172, 10173, 10174, 10175, 10176, 10179, 10180, 10181, 10182,
                                     10183, 10184, 10185, 10186, 10187, 10188, 10189, 10190, 10191};
// 23 consecutive ids in the range 11726-11755, which leaves 11749 to 11755 unused. In
// kBuiltInGroups this is the one list whose group gets the kind kColGroupInfo; the other nine are
// ordinary.
const WORD kInfoMailColumns[] = {11726, 11727, 11728, 11729, 11730, 11731, 11732, 11733,
                                 11734, 11735, 11736, 11737, 11738, 11739, 11740, 11741,
                                 11742, 11743, 11744, 11745, 11746, 11747, 11748};
// Three runs of 14 ids hold the same columns for A, B and H shares in the same order, so adding 14
// leads from one kind of share to the next: 11225, 11239 and 11253 are the three latest prices.
// The seven ids from 11265 on stand outside that pattern.
const WORD kLinkedAnalysisColumns[] = {11223, 11224, 11225, 11226, 11227, 11228, 11229, 11230, 11231, 11232,
                                       11233, 11234, 11235, 11236, 11237, 11238, 11239, 11240, 11241, 11242,
                                       11243, 11244, 11245, 11246, 11247, 11248, 11249, 11250, 11251, 11252,
                                       11253, 11254, 11255, 11256, 11257, 11258, 11259, 11260, 11261, 11262,
                                       11263, 11264, 11265, 11266, 11267, 11268, 11269, 11270, 11271};
// 23 ids: 15 from the quote list, six from the futures list, and 10160 and 10161, which stand in
// neither. They lie between 10047 and 10182, so a lookup by id can reach them in the chosen group:
// after SetCurrentColGroup("国内期货"), GetColProperty(10049) gives that market's record and not the
// one in 股票行情字段. An id outside 10001-10201 added here would not be found by id in a market group.
const WORD kMarketSetColumns[] = {10073, 10047, 10049, 10057, 10050, 10048, 10053, 10054,
                                  10059, 10055, 10056, 10058, 10180, 10171, 10172, 10182,
                                  10175, 10173, 10160, 10161, 10052, 10077, 10070};

// One row of the build table. ids is a view and not a copy, so it has to refer to an array that
// lives as long as the table does, as the constants above do.
struct BuiltInGroup {
    // The name the group is registered under, and the section FreeColGroup writes when the group
    // uses the file. To be found by id, the group needs the same text in kColumnRanges, byte for
    // byte.
    const char* name;
    // Handed to InitHashTable as the number of buckets, which does not limit the entries: 股票扩展行情
    // asks for 50 and lists 78 ids.
    UINT mapSize;
    // GetColProperty tests the kind: a kColGroupInternal group gains a record on lookup, while the
    // other kinds answer null for an id they do not hold.
    int kind;
    std::span<const WORD> ids;
};

// Each array converts to a span of its own length, so adding an id to a list needs no count
// changed here. A new id also needs a text in RegisterColumnCaptions if it is to have a built-in
// caption, and a range in kColumnRanges naming its group if it is to be found by id.
const BuiltInGroup kBuiltInGroups[] = {
    {"股票行情字段", 100, kColGroupOrdinary, kQuoteFieldColumns},
    {"明细表", 150, kColGroupOrdinary, kDetailColumns},
    {"股票扩展行情", 50, kColGroupOrdinary, kExtendedQuoteColumns},
    {"股本数据", 20, kColGroupOrdinary, kShareCapitalColumns},
    {"DDE决策系统", 20, kColGroupOrdinary, kDdeColumns},
    {"level2", 50, kColGroupOrdinary, kLevel2Columns},
    {"财务数据", 50, kColGroupOrdinary, kFinanceColumns},
    {"期货行情", 50, kColGroupOrdinary, kFuturesQuoteColumns},
    {"资讯/EMAIL字段", 30, kColGroupInfo, kInfoMailColumns},
    {"联动分析", 100, kColGroupOrdinary, kLinkedAnalysisColumns},
};

// None of these names stands in kColumnRanges, so the groups are found by name, or by id while one
// of them is the chosen group. NewBuiltInRecord tests against this list as well, so a name added
// here brings both the shared columns and the special data format of 10047 and 10058.
const char* const kMarketSetGroups[] = {"国内期货", "外盘期货", "全球指数", "黄金市场", "全球外汇", "自选"};
// The bucket count of each market group, ample for the 23 ids entered.
constexpr UINT kMarketSetMapSize = 202;

// The program strings whose ids are column ids: the built-in captions.
void RegisterColumnCaptions() {
    // The static initialiser runs the registration once per process, even when the dictionary is
    // freed and built again. The comma operator drops the call's result and yields true, so the
    // flag does not depend on what the call returns. One text may stand under several ids, as 时间
    // does for 11000, 11020 and 11040, so a column is identified by its id and not by its caption.
    // Texts with an & tail, such as DDX&6, are registered with the tail. 11080, 11081 and the
    // user-defined ids have no entry.
    static const bool registered = (platform::RegisterStringTable({{10047, "名称"},
                                                                   {10048, "开盘"},
                                                                   {10049, "现价"},
                                                                   {10050, "涨跌"},
                                                                   {10051, "总手"},
                                                                   {10052, "现手"},
                                                                   {10053, "最高"},
                                                                   {10054, "最低"},
                                                                   {10055, "买价"},
                                                                   {10056, "卖价"},
                                                                   {10057, "涨幅%"},
                                                                   {10058, "代码"},
                                                                   {10059, "昨收"},
                                                                   {10060, "量比"},
                                                                   {10061, "委买价"},
                                                                   {10062, "委买量"},
                                                                   {10063, "委卖价"},
                                                                   {10064, "委卖量"},
                                                                   {10065, "内盘"},
                                                                   {10066, "外盘"},
                                                                   {10067, "金额"},
                                                                   {10068, "涨速"},
                                                                   {10069, "均价"},
                                                                   {10070, "振幅"},
                                                                   {10071, "委比"},
                                                                   {10072, "委差"},
                                                                   {10073, "序"},
                                                                   {10074, "指标排序数据项"},
                                                                   {10075, "雷"},
                                                                   {10077, "反汇率"},
                                                                   {10078, "进入时间"},
                                                                   {10079, "买入价"},
                                                                   {10080, "最大收益"},
                                                                   {10081, "当前收益"},
                                                                   {10082, "日均收益"},
                                                                   {10102, "买一价"},
                                                                   {10103, "买一量"},
                                                                   {10104, "买二价"},
                                                                   {10105, "买二量"},
                                                                   {10106, "买三价"},
                                                                   {10107, "买三量"},
                                                                   {10108, "买四价"},
                                                                   {10109, "买四量"},
                                                                   {10110, "买五价"},
                                                                   {10111, "买五量"},
                                                                   {10112, "卖一价"},
                                                                   {10113, "卖一量"},
                                                                   {10114, "卖二价"},
                                                                   {10115, "卖二量"},
                                                                   {10116, "卖三价"},
                                                                   {10117, "卖三量"},
                                                                   {10118, "卖四价"},
                                                                   {10119, "卖四量"},
                                                                   {10120, "卖五价"},
                                                                   {10121, "卖五量"},
                                                                   {10122, "换手率"},
                                                                   {10123, "5日均量"},
                                                                   {10124, "市盈率"},
                                                                   {10125, "成交方向"},
                                                                   {10128, "买入箭头&-1"},
                                                                   {10129, "黄色块&-1"},
                                                                   {10130, "卖出箭头&0"},
                                                                   {10131, "绿色块&0"},
                                                                   {10132, "散户&增1"},
                                                                   {10133, "游资&增1"},
                                                                   {10134, "机构&增1"},
                                                                   {10135, "散户&减2"},
                                                                   {10136, "游资&减2"},
                                                                   {10137, "机构&减2"},
                                                                   {10138, "主力增仓比&3"},
                                                                   {10139, "机构增仓比&3"},
                                                                   {10140, "游资增仓比&3"},
                                                                   {10141, "主力增仓比&4"},
                                                                   {10142, "机构增仓比&4"},
                                                                   {10143, "游资增仓比&4"},
                                                                   {10144, "主力增仓比&5"},
                                                                   {10145, "机构增仓比&5"},
                                                                   {10146, "游资增仓比&5"},
                                                                   {10160, "买量"},
                                                                   {10161, "卖量"},
                                                                   {10171, "成交量"},
                                                                   {10172, "持仓量"},
                                                                   {10173, "结算价"},
                                                                   {10174, "市场"},
                                                                   {10175, "现量"},
                                                                   {10176, "总持仓"},
                                                                   {10179, "现结算"},
                                                                   {10180, "昨结算"},
                                                                   {10181, "IO差"},
                                                                   {10182, "持仓差"},
                                                                   {10183, "现开仓"},
                                                                   {10184, "现平仓"},
                                                                   {10185, "前结价"},
                                                                   {10186, "史最高"},
                                                                   {10187, "史最低"},
                                                                   {10188, "涨停板"},
                                                                   {10189, "跌停板"},
                                                                   {10190, "涨跌值2"},
                                                                   {10191, "涨跌幅2"},
                                                                   {10204, "DDX&6"},
                                                                   {10205, "DDY&6"},
                                                                   {10206, "DDZ&6"},
                                                                   {10207, "60日DDX&7"},
                                                                   {10208, "60日DDY&7"},
                                                                   {10209, "60日DDZ&7"},
                                                                   {10210, "10日内飘红&8"},
                                                                   {10211, "连续红&8"},
                                                                   {10212, "特大买入%&9"},
                                                                   {10213, "特大卖出%&9"},
                                                                   {10214, "大单买入%&9"},
                                                                   {10215, "大单卖出%&9"},
                                                                   {10216, "超大1&10"},
                                                                   {10217, "超大5&10"},
                                                                   {10218, "超大20&10"},
                                                                   {10219, "大户1&11"},
                                                                   {10220, "大户5&11"},
                                                                   {10221, "大户20&11"},
                                                                   {10222, "中户1&12"},
                                                                   {10223, "中户5&12"},
                                                                   {10224, "中户20&12"},
                                                                   {10225, "散户1&13"},
                                                                   {10226, "散户5&13"},
                                                                   {10227, "散户20&13"},
                                                                   {10228, "买单&15"},
                                                                   {10229, "卖单&15"},
                                                                   {10230, "买卖单差&15"},
                                                                   {10231, "买入&16"},
                                                                   {10232, "卖出&16"},
                                                                   {10233, "买卖量差&16"},
                                                                   {10234, "买入&17"},
                                                                   {10235, "卖出&17"},
                                                                   {10236, "买卖量差&17"},
                                                                   {11000, "时间"},
                                                                   {11001, "成交价"},
                                                                   {11002, "涨跌值"},
                                                                   {11003, "买入价"},
                                                                   {11004, "卖出价"},
                                                                   {11005, "现手"},
                                                                   {11006, "实际笔数"},
                                                                   {11007, "总持"},
                                                                   {11008, "开平仓"},
                                                                   {11020, "时间"},
                                                                   {11021, "涨跌"},
                                                                   {11022, "开盘"},
                                                                   {11023, "最高"},
                                                                   {11024, "最低"},
                                                                   {11025, "收盘"},
                                                                   {11026, "成交量"},
                                                                   {11027, "5价"},
                                                                   {11028, "5量"},
                                                                   {11040, "时间"},
                                                                   {11041, "指数"},
                                                                   {11042, "涨跌值"},
                                                                   {11043, "涨跌幅"},
                                                                   {11044, "上涨家数"},
                                                                   {11045, "下跌家数"},
                                                                   {11046, "累计成交值"},
                                                                   {11047, "成交值"},
                                                                   {11048, "累计成交量"},
                                                                   {11049, "成交量"},
                                                                   {11050, "平盘家数"},
                                                                   {11066, "成交价"},
                                                                   {11067, "成交量"},
                                                                   {11068, "内 盘"},
                                                                   {11069, "占比%"},
                                                                   {11070, "外 盘"},
                                                                   {11082, "成交"},
                                                                   {11083, "卖买1"},
                                                                   {11084, "卖买2"},
                                                                   {11085, "卖买3"},
                                                                   {11086, "卖买4"},
                                                                   {11087, "卖买5"},
                                                                   {11090, "日期"},
                                                                   {11095, "成交笔数"},
                                                                   {11096, "每笔均量"},
                                                                   {11097, "逐笔"},
                                                                   {11151, "总股本(万)"},
                                                                   {11152, "国家股"},
                                                                   {11153, "发起人法人股"},
                                                                   {11154, "法人股"},
                                                                   {11155, "B股"},
                                                                   {11156, "H股"},
                                                                   {11157, "流通A股"},
                                                                   {11158, "职工股"},
                                                                   {11159, "A2转配股"},
                                                                   {11172, "总资产(千)"},
                                                                   {11173, "流动资产"},
                                                                   {11174, "固定资产"},
                                                                   {11175, "无形资产"},
                                                                   {11176, "长期投资"},
                                                                   {11177, "流动负债"},
                                                                   {11178, "长期负债"},
                                                                   {11179, "资本公积金"},
                                                                   {11180, "每股公积金(元)"},
                                                                   {11181, "股东权益"},
                                                                   {11182, "主营收入"},
                                                                   {11183, "主营利润"},
                                                                   {11184, "其他利润"},
                                                                   {11185, "营业利润"},
                                                                   {11186, "投资收益"},
                                                                   {11187, "补贴收入"},
                                                                   {11188, "营业外收支"},
                                                                   {11189, "上年损益调整"},
                                                                   {11190, "利润总额"},
                                                                   {11191, "税后利润"},
                                                                   {11192, "净利润"},
                                                                   {11193, "未分配利润"},
                                                                   {11194, "每股未分配(元)"},
                                                                   {11195, "每股收益(元)"},
                                                                   {11196, "每股净资产(元)"},
                                                                   {11197, "调整每股净资(元)"},
                                                                   {11198, "股东权益比"},
                                                                   {11199, "净资收益率%"},
                                                                   {11223, "A股代码"},
                                                                   {11224, "A股名称"},
                                                                   {11225, "A股最新价"},
                                                                   {11226, "A股成交量"},
                                                                   {11227, "A股流通盘"},
                                                                   {11228, "A股流通盘比例"},
                                                                   {11229, "A股涨幅"},
                                                                   {11230, "A股5日涨幅"},
                                                                   {11231, "A股10涨幅"},
                                                                   {11232, "A股20涨幅"},
                                                                   {11233, "A股60涨幅"},
                                                                   {11234, "A股市盈率"},
                                                                   {11235, "A股换手率"},
                                                                   {11236, "A股流通盘市值"},
                                                                   {11237, "B股代码"},
                                                                   {11238, "B股名称"},
                                                                   {11239, "B股最新价"},
                                                                   {11240, "B股成交量"},
                                                                   {11241, "B股流通盘"},
                                                                   {11242, "B股流通盘比例"},
                                                                   {11243, "B股涨幅"},
                                                                   {11244, "B股5日涨幅"},
                                                                   {11245, "B股10涨幅"},
                                                                   {11246, "B股20涨幅"},
                                                                   {11247, "B股60涨幅"},
                                                                   {11248, "B股市盈率"},
                                                                   {11249, "B股换手率"},
                                                                   {11250, "B股流通盘市值"},
                                                                   {11251, "H股代码"},
                                                                   {11252, "H股名称"},
                                                                   {11253, "H股最新价"},
                                                                   {11254, "H股成交量"},
                                                                   {11255, "H股流通盘"},
                                                                   {11256, "H股流通盘比例"},
                                                                   {11257, "H股涨幅"},
                                                                   {11258, "H股5日涨幅"},
                                                                   {11259, "H股10涨幅"},
                                                                   {11260, "H股20涨幅"},
                                                                   {11261, "H股60涨幅"},
                                                                   {11262, "H股市盈率"},
                                                                   {11263, "H股换手率"},
                                                                   {11264, "H股流通盘市值"},
                                                                   {11265, "A股/B股价格"},
                                                                   {11266, "A股/H股价格"},
                                                                   {11267, "总股本"},
                                                                   {11268, "每股收益"},
                                                                   {11269, "每股净资产"},
                                                                   {11270, "净资产收益率%"},
                                                                   {11271, "删除..."},
                                                                   {11726, "读写标记"},
                                                                   {11727, "新闻保护"},
                                                                   {11728, "新闻板块/栏目"},
                                                                   {11729, "新闻标题"},
                                                                   {11730, "接收时间"},
                                                                   {11731, "作者"},
                                                                   {11732, "附件"},
                                                                   {11733, "信息提供者"},
                                                                   {11734, "创建时间"},
                                                                   {11735, "重要性"},
                                                                   {11736, "发送时间"},
                                                                   {11737, "下载状态"},
                                                                   {11738, "已读"},
                                                                   {11739, "收件人"},
                                                                   {11740, "大小"},
                                                                   {11741, "到期时间"},
                                                                   {11742, "敏感度"},
                                                                   {11743, "抄送"},
                                                                   {11744, "联系人字段"},
                                                                   {11745, "类别"},
                                                                   {11746, "需要回执"},
                                                                   {11747, "Mail内部版本"},
                                                                   {11748, "发件人"},
                                                                   {11757, "当日DDX"},
                                                                   {11758, "当日DDY"},
                                                                   {11759, "当日DDZ"},
                                                                   {11760, "60日DDX"},
                                                                   {11761, "60日DDY"},
                                                                   {11762, "60日DDY"},
                                                                   {11763, "DDX连续飘红天数"},
                                                                   {11764, "DDX10日飘红天数"},
                                                                   {11765, "特大买入%"},
                                                                   {11766, "特大卖出%"},
                                                                   {11767, "大单买入%"},
                                                                   {11768, "大单卖出%"},
                                                                   {11779, " "},
                                                                   {11780, " "},
                                                                   {11781, "委卖队列"},
                                                                   {11782, " "},
                                                                   {11783, " "},
                                                                   {11784, "委买队列"},
                                                                   {11785, "委卖撤单"},
                                                                   {11786, "时间"},
                                                                   {11787, "委托时间"},
                                                                   {11788, "委托价格"},
                                                                   {11789, "撤单量"},
                                                                   {11790, "委买撤单"},
                                                                   {11791, "时间"},
                                                                   {11792, "委托时间"},
                                                                   {11793, "委托价格"},
                                                                   {11794, "撤单量"},
                                                                   {11795, "委卖撤单"},
                                                                   {11796, "时间"},
                                                                   {11797, "撤单量"},
                                                                   {11798, "委买撤单"},
                                                                   {11799, "时间"},
                                                                   {11800, "撤单量"},
                                                                   {11801, "23"},
                                                                   {11802, "24"},
                                                                   {11803, "25"},
                                                                   {11804, "26"},
                                                                   {11805, "27"},
                                                                   {11806, "28"},
                                                                   {11807, "29"},
                                                                   {11808, "30"}}),
                                    true);
    (void)registered;
}

} // namespace

namespace {

// Compares the whole name with each market group, so a partial or empty name gives false.
// NewBuiltInRecord uses it to treat the six markets alike.
bool IsMarketSetGroup(const CString& group) {
    for (const char* name : kMarketSetGroups)
        if (group == name)
            return true;
    return false;
}

// A built-in record: the shared defaults with the few values that differ per id and group.
CZovTableColProperty* NewBuiltInRecord(const CString& group, WORD id) {
    // -1 stands for a value left at its default, and the width is 8 characters unless a case below
    // sets another.
    int dataFormat = -1, headerFormat = -1, colorId = -1, width = 8;
    const bool quoteFields = group == "股票行情字段";
    // The first matching case wins, and an id in none of them keeps the defaults. The group
    // matters for 10047, 10058, 10075 and 10077: in 股票行情字段 10077 gets colour id 2, in 国内期货 it
    // keeps -1, while 10047 gets data format 0x27 in both. The other cases test the id alone.
    // Traced for the detail list: 11005 keeps the defaults and width 8, 11067 gets header format 2
    // and width 9, 11069 header format 2 and width 11, and 11068 data format 0x27, header format 0
    // and width 25.
    if ((id == 10047 || id == 10058) && (quoteFields || IsMarketSetGroup(group)))
        dataFormat = 0x27;
    else if ((id == 10075 || id == 10077) && quoteFields)
        colorId = 2;
    else if ((id >= 10128 && id <= 10146) || (id >= 11779 && id <= 11788))
        dataFormat = 0x27;
    else if (id >= 11082 && id <= 11087)
        width = 9;
    else if (id == 11066 || id == 11067 || id == 11095 || id == 11096 || id == 11097)
        headerFormat = 2, width = 9;
    else if (id == 11069)
        headerFormat = 2, width = 11;
    else if (id == 11068)
        dataFormat = 0x27, headerFormat = 0, width = 25;
    else if (id == 11070)
        dataFormat = 0x27, headerFormat = 2, width = 25;
    else if (id == 11080)
        dataFormat = 0x24;
    // The caller receives a new record and has to put it into a group, whose deletion frees it.
    // The second and fourth arguments are -1 for each record made here; the user-defined records
    // set the fourth and are therefore built separately.
    return new CZovTableColProperty(id, -1, dataFormat, -1, headerFormat, colorId, width);
}

// Makes an empty group and enters it in the dictionary, which owns it from then on. The returned
// pointer serves to fill the group and must not be deleted by the caller. A name that is already
// taken would send the earlier group to the retired list, so each name is built once.
CMapWordToPtrEx* NewBuiltInGroup(const char* name, UINT mapSize, int kind) {
    CMapWordToPtrEx* group = NewColGroupMap();
    // The size is set before the first entry, since an MFC map has to be empty when its hash table
    // is set up.
    group->InitHashTable(mapSize);
    group->SetKind(kind);
    // Registered while still empty: from here on FindAnyColGroup is true and the group can be
    // found by name, although its columns are added later.
    RegisterColGroup(name, group);
    return group;
}

// Each call makes the highest id of a block the parent and lists lower ids in falling order, ended
// by -1. For 增仓天数 the record 10134 gets the span caption and the children 10133 and 10132, so one
// header covers three columns. The lookup stays within the given group, because by id 10128-10146
// would be searched in the chosen group when one is registered. This has to run once and after the
// ids are added: children without a record are skipped, and a second run would add the others
// again.
void LinkTwoLevelHeaders(CMapWordToPtrEx* group) {
    LinkColChildrenIn(group, "飘红天数", 10129, {10128, -1});
    LinkColChildrenIn(group, "飘绿天数", 10131, {10130, -1});
    LinkColChildrenIn(group, "增仓天数", 10134, {10133, 10132, -1});
    LinkColChildrenIn(group, "减仓天数", 10137, {10136, 10135, -1});
    LinkColChildrenIn(group, "当日增仓", 10140, {10139, 10138, -1});
    LinkColChildrenIn(group, "3日增仓", 10143, {10142, 10141, -1});
    LinkColChildrenIn(group, "5日增仓", 10146, {10145, 10144, -1});
    LinkColChildrenIn(group, "当日DDE", 10206, {10205, 10204, -1});
    // One child is enough for a two-level header, here over 10207 and 10208.
    LinkColChildrenIn(group, "中线DDE", 10208, {10207, -1});
    LinkColChildrenIn(group, "DDX飘红天数", 10211, {10210, -1});
    LinkColChildrenIn(group, "主力买卖", 10215, {10214, 10213, 10212, -1});
    // The widest span: the parent 10227 and ten children, from 10226 down to 10217.
    LinkColChildrenIn(group, "分类持仓与持仓变动分析", 10227,
                      {10226, 10225, 10224, 10223, 10222, 10221, 10220, 10219, 10218, 10217, -1});
    LinkColChildrenIn(group, "主力挂单（笔）", 10230, {10229, 10228, -1});
    LinkColChildrenIn(group, "主力成交量（手）", 10233, {10232, 10231, -1});
    LinkColChildrenIn(group, "主力成交金额（百万）", 10236, {10235, 10234, -1});
}

// Each market has its own records of the same columns, so captions and widths may differ by market.
void AddMarketGroupColumns(CMapWordToPtrEx* group, const CString& name) {
    // Over the six markets this makes 6 * 23 = 138 records, and none is shared with another group:
    // 10047 has seven, one per market and one in 股票行情字段. The name goes to NewBuiltInRecord as
    // well, where it selects the data format of 10047 and 10058.
    for (WORD id : kMarketSetColumns)
        group->AddColProperty(id, NewBuiltInRecord(name, id), name);
}

} // namespace

void BuildColumnDictionary() {
    // Nothing is built while any group exists, including one registered by other code beforehand.
    // Since groups are registered as they are made, a call that arrives during the build also
    // returns here. After FreeColumnDictionary no group is left, and the next call builds the
    // whole set again.
    if (FindAnyColGroup())
        return;
    // Captions are registered ahead of the groups, so the texts are there by the time records are
    // entered.
    RegisterColumnCaptions();
    for (const BuiltInGroup& built : kBuiltInGroups) {
        CMapWordToPtrEx* group = NewBuiltInGroup(built.name, built.mapSize, built.kind);
        for (WORD id : built.ids) {
            // Each group gets a fresh record even for an id that another group lists too. Freeing
            // one group therefore never deletes a record that another one holds.
            CZovTableColProperty* record = NewBuiltInRecord(built.name, id);
            // The two columns of the tick list's spare slots have no line in the file and no string.
            if (id == 11080 || id == 11081)
                group->PutColProperty(id, record);
            else
                group->AddColProperty(id, record, built.name);
        }
        // The name is wrapped in a CString because comparing two character pointers would compare
        // addresses and not text. Linking waits until the loop above has entered the group's
        // records, as it skips children that have none.
        if (CString(built.name) == "股票扩展行情")
            LinkTwoLevelHeaders(group);
    }
    // The 200 user-defined columns, ids 11324 to 11523 with both ends included, fill exactly the
    // range kColumnRanges gives to 自定义. Their records are made now, unlike the internal ones,
    // because GetColProperty creates nothing in a group of this kind.
    CMapWordToPtrEx* userDefined = NewBuiltInGroup("自定义", 200, kColGroupUserDefined);
    // Every record starts out alike: 0x175 as the fourth argument, header format 0x26, width 8 and
    // -1 for the rest. The loop bound has to stay in step with the range in kColumnRanges, since
    // an id past 11523 would not lead to this group.
    for (int id = 11324; id <= 11523; ++id)
        userDefined->AddColProperty(
            static_cast<WORD>(id),
            new CZovTableColProperty(static_cast<WORD>(id), -1, -1, 0x175, 0x26, -1, 8), "自定义");
    // This group starts without columns. GetColProperty adds a record of width 12 when an id in
    // 11525-11724 is first asked for, and it does so because the kind is kColGroupInternal; with
    // another kind those ids would give null. The 200 buckets equal the number of ids in that
    // range.
    NewBuiltInGroup("内部使用", 200, kColGroupInternal)->SetOptions(kColGroupKeepsCaption, 0);
    // The market groups need no rows in kBuiltInGroups because they share one id list. Building
    // them does not choose one: that takes SetCurrentColGroup, after which ids 10001-10201 are
    // looked up in the named group.
    for (const char* name : kMarketSetGroups)
        AddMarketGroupColumns(NewBuiltInGroup(name, kMarketSetMapSize, kColGroupOrdinary), name);
}

namespace {

// Adapts the free function above to the builder interface the store calls. It has no state, and
// repeated calls cost little because the build returns at once when groups exist.
class GridColumnDictionaryBuilder : public ColumnDictionaryBuilder {
public:
    void InitColumnDictionary() override { BuildColumnDictionary(); }
};

} // namespace

void InstallColumnDictionary() {
    // Static, so the object is still there after this function returns; the store is given its
    // address. Installing again passes the same object.
    static GridColumnDictionaryBuilder builder;
    SetColumnDictionaryBuilder(&builder);
}

int ColumnWidthChars(WORD id) {
    // The lookup goes through GetColProperty, so for ids 10001-10201 the width is that of the
    // chosen group's record and may change when another group is chosen. Asking for an internal id
    // that has no record yet creates one, so this call can add to the dictionary although it looks
    // like a plain read.
    const CZovTableColProperty* record = GetColProperty(id);
    return record != nullptr ? static_cast<int>(record->width) : 0;
}
