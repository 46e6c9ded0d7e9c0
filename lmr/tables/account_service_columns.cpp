#include "lmr/tables/account_service_columns.h"

#include <algorithm>

std::optional<std::vector<size_t>> MapReplyColumns(const std::vector<std::string>& replyColumns,
                                                   const char* const* table, size_t count) {
    std::vector<size_t> positions;
    positions.reserve(count);
    for (size_t k = 0; k < count; ++k) {
        const auto found = std::find(replyColumns.begin(), replyColumns.end(), table[k]);
        if (found == replyColumns.end())
            return std::nullopt;
        positions.push_back(static_cast<size_t>(found - replyColumns.begin()));
    }
    return positions;
}
