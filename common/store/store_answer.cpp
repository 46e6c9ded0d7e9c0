/*
 * Takes a received answer and files it where the local answers look for it. StoreAnswerRecord
 * checks the 18-byte send record and turns its token into an address, and StoreAnswer picks a
 * store function by the answer's type. Store functions such as StoreFinanceFile compare the count
 * the answer states with its length before they write, so an answer that is too short files
 * nothing. The results go to plain files, quote snapshots, intraday data or blocks keyed by date.
 */
#include "common/store/store_answer.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/real_time_record.h"
#include "common/store/chart_request.h"
#include "common/store/commentary_files.h"
#include "common/store/indicator_answers.h"
#include "common/store/info_answers.h"
#include "common/store/keyed_block_file.h"
#include "common/store/local_data_path.h"
#include "common/store/local_data_saving.h"
#include "common/store/market_extra_file.h"
#include "common/store/tick_files.h"
#include "common/store/trend_answer_layout.h"
#include "common/store/uo_disk.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/file.h"
#include "platform/base/pointer_token.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

CodeInfo AnswerCode(const ChartRequest& answer) {
    CodeInfo code{};
    answer.Field(8, &code, sizeof(code));
    return code;
}

// Rewrites the file with the bytes; a shorter answer leaves no old tail behind.
void ReplaceFileBytes(const CString& path, const std::vector<const BYTE*>& parts,
                      const std::vector<int>& sizes) {
    std::unique_ptr<CFile> file(OpenLocalFile(path, TRUE));
    if (!file)
        return;
    ULONGLONG written = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        file->Write(parts[i], static_cast<UINT>(sizes[i]));
        written += static_cast<ULONGLONG>(sizes[i]);
    }
    file->SetLength(written);
    file->Close();
}

// An entry is an 8-byte code, the supplementary record and then the real-time record. The snapshot
// keeps the two records in that order without the code, so the real-time part is written at
// kSupplementaryQuoteSize and the supplementary part at 0.
void StoreQuoteEntries(const ChartRequest& answer, int count) {
    WalkRealTimeRecords(
        answer.bytes, answer.length, 20, count, 0, nullptr, [](int, const BYTE* entry, int body) {
            CodeInfo code{};
            std::memcpy(&code, entry, sizeof(code));
            WriteQuoteSnapshot(&code, entry + kQuoteEntryHeadSize, kSupplementaryQuoteSize, body);
            WriteQuoteSnapshot(&code, entry + 8, 0, kSupplementaryQuoteSize);
            return true;
        });
}

void StoreReportFile(const ChartRequest& answer) {
    const SHORT entries = answer.HeadValue<SHORT>(18);
    const WORD mask = answer.HeadValue<WORD>(16);
    const SHORT report = answer.HeadValue<SHORT>(22);
    if (entries <= 0 || mask == 0)
        return;
    // An entry has 16 bytes for each bit set in the mask. Mask 1 with 5 entries gives 80 bytes, so
    // the answer must be at least 104 long; mask 3 would give 160 and need 184.
    const int body = entries * 16 * std::popcount(mask);
    if (answer.length < 24 + body)
        return;
    CString path;
    path.Format("%s%d",
                static_cast<LPCSTR>(GetMarketOtherFilePath(AnswerCode(answer).market, kMarketExtraTypeGen)),
                report);
    ReplaceFileBytes(path, {answer.bytes, answer.bytes + 24}, {24, body});
}

// Files the first 140 bytes along with the 20-byte records behind them, so that part can be served
// again too. A count of 3 needs 200 bytes.
void StoreStoredTend(const ChartRequest& answer) {
    const CodeInfo code = AnswerCode(answer);
    const WORD count = answer.HeadValue<WORD>(136);
    if (!GetAnswerStock(answer.bytes) || answer.length < 140 + 20 * count)
        return;
    ReplaceFileBytes(BuildLocalPath(&code, kFileTrend, kPathStore, CString(), nullptr),
                     {answer.bytes, answer.bytes + 140}, {140, 20 * count});
}

// Shared by three answer types, hence the offsets as arguments: 0x0601 and 0x0605 have the count
// at 16 and items from 20, while 0x0305 has them at 152 and 156. The items become one block under
// the market's trading date, so nothing is filed without a registered market.
void StoreTickBlock(const ChartRequest& answer, int countAt, int itemsAt) {
    const CodeInfo code = AnswerCode(answer);
    const WORD type = answer.Type();
    const int itemSize = type == 0x0605 ? 16 : 24;
    const int count = answer.HeadValue<WORD>(countAt);
    const CUOBourseInfo* market = GetBourseInfo(code.market);
    if (!GetAnswerStock(answer.bytes) || count < 1 || !market || answer.length < itemsAt + itemSize * count)
        return;
    const CString path = type == 0x0605 ? TickListPath(code)
                                        : BuildLocalPath(&code, kFileTick, kPathStore, CString(), nullptr);
    KeyedBlockFile file;
    if (file.Open(path, type == 0x0605 ? kKeyedBlockTickList : kKeyedBlockTicks) && file.Load())
        file.WriteBlock(answer.bytes + itemsAt, count, nullptr, market->tradeDate);
}

void StoreTendBlock(const ChartRequest& answer) {
    const CodeInfo code = AnswerCode(answer);
    const CUOBourseInfo* market = GetBourseInfo(code.market);
    LONG date = answer.HeadValue<LONG>(20);
    const LONG count = answer.HeadValue<LONG>(24);
    // The count is bounded before the needed length is formed, and that product is taken in 64
    // bits. A count of 4 needs 28 + 384 = 412 bytes.
    if (!GetAnswerStock(answer.bytes) || !market || count < 1 || count > 0xFFFF ||
        answer.length < 28 + 96 * static_cast<long long>(count))
        return;
    // Date 0 stands for the market's current trading date.
    if (date == 0)
        date = market->tradeDate;
    KeyedBlockFile file;
    if (!file.Open(BuildLocalPath(&code, kFileTrendBso, kPathStore, CString(), nullptr), kKeyedBlockDetail) ||
        !file.Load())
        return;
    // Today's block grows during the day: a shorter answer does not replace a longer block.
    if (date == market->tradeDate) {
        CHisDataIndex entry{};
        BYTE entryBytes[140] = {};
        if (file.ReadBlock(nullptr, entryBytes, date, -1, 0, date)) {
            std::memcpy(&entry, entryBytes, sizeof(entry));
            // With 12 items stored, an answer of 10 is dropped and another of 12 replaces the
            // block. Blocks of other dates are written without this comparison.
            if (entry.itemCount > count)
                return;
        }
    }
    file.WriteBlock(answer.bytes + 28, count, nullptr, date);
}

void StoreFinanceFile(const ChartRequest& answer) {
    const CodeInfo code = AnswerCode(answer);
    const WORD count = answer.HeadValue<WORD>(16);
    if (!GetAnswerStock(answer.bytes) || answer.length < 20 + 160 * count)
        return;
    // Only the 160-byte records are filed, without the 20 bytes in front of them, so an answer
    // made from this file needs its head and count from elsewhere.
    const CString path = BuildLocalPath(&code, kFileFinance, kPathStore, CString(), nullptr);
    ReplaceFileBytes(path, {answer.bytes + 20}, {160 * count});
}

void StoreOtherMarketRecords(const ChartRequest& answer) {
    const int count = answer.HeadValue<WORD>(144);
    if (count < 1 || answer.length < 148 + kMarketExtraRecordSize * count)
        return;
    StoreMarketExtraRecords(answer.bytes + 148, count);
}

void StoreTickAnswer(const ChartRequest& answer) {
    const CodeInfo code = AnswerCode(answer);
    // The ticks start at 156. The quote is filed before StoreTickBlock looks at the count, so an
    // answer with a count of 0 still files its quote.
    if (!GetAnswerStock(answer.bytes) || answer.length < 156)
        return;
    const int size = GetRealTimeRecordSize(&code, 0);
    WriteQuoteSnapshot(&code, answer.bytes + 40, kSupplementaryQuoteSize,
                       std::min(size, kRealTimeQuoteCopied));
    WriteQuoteSnapshot(&code, answer.bytes + 16, 0, kSupplementaryQuoteSize);
    StoreTickBlock(answer, 152, 156);
}

// Commentary items of one category follow each other from offset 20, as many as the count says and
// the answer holds.
void StoreCommentaryAnswer(const ChartRequest& answer) {
    const WORD count = answer.HeadValue<WORD>(18);
    if (count == 0)
        return;
    CString category;
    int serverKind = -1;
    CDataManagerBase::ReadServerSetting(category, answer.HeadValue<WORD>(16), nullptr, &serverKind);
    int position = 20;
    // The loop also ends when less than an item head remains, so a count that is too high files
    // the items present rather than none.
    for (int i = 0; i < count && position + kCommentaryItemHead <= answer.length; ++i) {
        const BYTE* item = answer.bytes + position;
        const int rest = answer.length - position;
        StoreCommentaryItem(item, rest, category, serverKind);
        position += CommentaryItemSize(item, rest);
    }
}

} // namespace

// Returns 1 also when a count does not fit or a type has no layout, so 1 does not mean that
// something was filed.
int StoreTrendAnswer(const BYTE* bytes, int length) {
    const ChartRequest answer{bytes, length};
    const CodeInfo code = AnswerCode(answer);
    if (!GetAnswerStock(bytes))
        return 0;
    const WORD type = answer.Type();
    if (type == 0x0603) {
        const LONG count = answer.HeadValue<LONG>(16);
        // Dividing the length avoids multiplying a count taken from the answer. 92 bytes hold (92
        // - 20) / 24 = 3 ticks.
        if (count >= 1 && count <= (length - 20) / 24)
            SaveTrendData(code, nullptr, nullptr, bytes + 20, count, nullptr, 0);
        return 1;
    }
    const TrendLayout* layout = TrendLayoutOf(type);
    if (!layout)
        return 1;
    const int count = answer.HeadValue<WORD>(layout->countAt);
    const int stride = TrendAnswerMinuteSize(*layout);
    if (count < 1 || length < layout->fixed + stride * count)
        return 1;
    IntradayData stored;
    ReadIntradayData(code, &stored);
    std::vector<BYTE> minutes(static_cast<size_t>(count) * kTrendMinuteSize, 0);
    // Each minute starts as the one stored at its place, so fields the answer lacks are kept.
    const int storedMinutes = std::min(stored.minutes, count);
    // With 240 minutes stored and 5 received, 5 are taken over and the data saved below has just
    // those 5. With fewer stored than received, the remaining minutes start as zeros.
    if (storedMinutes > 0)
        std::memcpy(minutes.data(), stored.block.m_pData + kTrendTickPart,
                    static_cast<size_t>(storedMinutes) * kTrendMinuteSize);
    for (int i = 0; i < count; ++i) {
        const BYTE* in = bytes + layout->fixed + stride * i;
        // The read position moves past each field, padding included, while only real fields are
        // copied. In a 0x0301 answer minute 2 is read from 156 + 16 and written at 72.
        for (const TrendMinuteField& field : layout->fields) {
            if (field.offset != kTrendZeroPadding)
                std::memcpy(minutes.data() + kTrendMinuteSize * i + field.offset, in,
                            static_cast<size_t>(field.width));
            in += field.width;
        }
    }
    // In this layout an 80-byte real-time record fills bytes 16 to 95, right before the count. It
    // goes behind the place of the supplementary record, which the answer does not carry.
    if (layout->countAt == 96)
        WriteQuoteSnapshot(&code, bytes + 16, kSupplementaryQuoteSize, 80);
    // Nothing is left to file here but the minutes: two types carry no quote, and the layout with
    // its count at 96 had its quote written above. Otherwise the supplementary record is taken
    // from 20 and the real-time record from 44.
    if (type == 0x0303 || type == 0x060B || layout->countAt == 96)
        SaveTrendData(code, nullptr, nullptr, nullptr, 0, minutes.data(), count);
    else
        SaveTrendData(code, bytes + 44, bytes + 20, nullptr, 0, minutes.data(), count);
    return 1;
}

void StoreAnswer(const BYTE* bytes, int length) {
    const ChartRequest answer{bytes, length};
    if (!bytes || length < kAnswerHeadSize)
        return;
    switch (answer.Type()) {
    case 0x0201:
    case 0x0203:
        StoreQuoteEntries(answer, answer.HeadValue<WORD>(16));
        break;
    case 0x0A01:
        StoreQuoteEntries(answer, answer.HeadValue<LONG>(16));
        break;
    case 0x0205:
        StoreReportFile(answer);
        break;
    case 0x0301:
    case 0x0302:
    case 0x0303:
    case 0x0603:
    case 0x060B:
    case 0x0702:
    case 0x0703:
    case 0x0704:
    case 0x0705:
    case 0x0706:
    case 0x0E06:
    case 0x0F06:
        StoreTrendAnswer(bytes, length);
        break;
    case 0x0304:
        StoreStoredTend(answer);
        break;
    case 0x0305:
        StoreTickAnswer(answer);
        break;
    case 0x0601:
    case 0x0605:
        StoreTickBlock(answer, 16, 20);
        break;
    case 0x0602:
        StoreTendBlock(answer);
        break;
    case 0x0802:
        StoreFinanceFile(answer);
        break;
    case 0x0901:
        StoreOtherMarketRecords(answer);
        break;
    case 0x0A08:
        StoreCommentaryAnswer(answer);
        break;
    case 0x040C:
    case 0x040F:
        StoreBarList(answer);
        break;
    case 0x0A10:
        StoreIndicatorItems(answer);
        break;
    case 0x0A0F:
        StoreMaskedIndicatorItems(answer);
        break;
    case 0x0501:
    case 0x0502:
    case 0x0503:
    case 0x0504:
    case 0x0505:
        StoreInfoAnswer(bytes, length);
        break;
    // 0x1400 and 0x1401 name their bars by an address in the memory of whoever made the answer. No
    // part of this program lends bars to such an answer, and an address that came over the wire is
    // never followed, so they are not filed.
    default:
        break;
    }
}

// Read by offset because the four-byte fields sit at 6, 10 and 14, where the members of
// StoreSendRecord do not. The last one ends at byte 18.
StoreSendRecord ReadStoreSendRecord(const BYTE* record) {
    const BoundedBytes bytes(record, kStoreRecordSize);
    return {bytes.Field<WORD>(0), bytes.Field<LONG>(6), bytes.Field<DWORD>(10), bytes.Field<LONG>(14)};
}

void CDataManagerBase::StoreAnswerRecord(const BYTE* record, int length) {
    if (!record || length < kStoreRecordSize)
        return;
    const StoreSendRecord sent = ReadStoreSendRecord(record);
    // Length and flag must be the same positive number, so a record whose two lengths differ is
    // dropped before its address is looked up.
    if (sent.kind != kStoreRecordKind || sent.length <= 0 || sent.length != sent.flag)
        return;
    // The answer's address travels as a token of this process.
    const auto* answer = static_cast<const BYTE*>(platform::PointerFromToken(sent.token));
    if (!answer)
        return;
    // Exceptions end here, so the sender is not told of a failed write. A CException is caught by
    // pointer and has to be deleted by whoever catches it.
    try {
        StoreAnswer(answer, sent.length);
    } catch (CException* e) {
        e->Delete();
    } catch (const std::exception&) {
    }
}
