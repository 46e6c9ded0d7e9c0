#include "lmr/tables/account_service_columns.h"

namespace {

TEST(AccountServiceColumnsTest, RepliesAreReadByTablePositionWhateverTheirOrder) {
    const std::vector<std::string> reply = {
        "l_title", "vc_service_content", "l_crc_zx",        "l_service_no",
        "l_color", "vc_service_name",    "vc_service_type", "vc_service_site"};
    const auto positions = MapReplyColumns(reply, SpUserZXOpFields, kSpUserZXOpFieldCount);
    ASSERT_TRUE(positions);
    EXPECT_EQ(*positions, (std::vector<size_t>{3, 7, 5, 6, 1, 4, 2, 0}));

    // Without "l_title" the reply is refused whole.
    std::vector<std::string> lacking(reply.begin() + 1, reply.end());
    EXPECT_FALSE(MapReplyColumns(lacking, SpUserZXOpFields, kSpUserZXOpFieldCount));

    // Extra columns of a result row are accepted and not read.
    const auto result =
        MapReplyColumns({"extra", "error_info", "error_no"}, SpResultFields, kSpResultFieldCount);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (std::vector<size_t>{2, 1}));
}

} // namespace
