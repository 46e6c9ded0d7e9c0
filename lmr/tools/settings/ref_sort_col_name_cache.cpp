#include "lmr/tools/settings/ref_sort_col_name_cache.h"

#include "platform/base/resting_state.h"

#include <map>
#include <string>

namespace {

std::map<DWORD, RankMenuItem>& Cache() {
    static std::map<DWORD, RankMenuItem> cache;
    return cache;
}

const platform::RestingState kRefSortColNameState(
    "ranking item names",
    [] { return Cache().empty() ? std::string() : std::to_string(Cache().size()) + " names cached"; },
    [] { ClearRefSortColNameCache(); });

} // namespace

RankMenuItem* FindRefSortColName(DWORD columnId) {
    const auto found = Cache().find(columnId);
    return found != Cache().end() ? &found->second : nullptr;
}

RankMenuItem& RefSortColName(DWORD columnId) {
    RankMenuItem zeroed{};
    zeroed.columnId = static_cast<LONG>(columnId);
    return Cache().try_emplace(columnId, zeroed).first->second;
}

void CacheRefSortColName(const RankMenuItem& record) {
    Cache().try_emplace(static_cast<DWORD>(record.columnId), record);
}

void ClearRefSortColNameCache() {
    Cache().clear();
}
