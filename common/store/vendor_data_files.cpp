#include "common/store/vendor_data_files.h"

#include "common/stock/code_info.h"
#include "common/stock/fixed_text.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/file_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

constexpr LONG kVendorBlockMarker = -1;

// Blocks are told apart by exchange and code, so that an index of one exchange never serves as a
// stock of the other.
std::string VendorBlockKey(const CodeInfo& code) {
    char exchange[8];
    std::snprintf(exchange, sizeof(exchange), "%02X:", code.market >> 8);
    return exchange + std::string(code.code, strnlen(code.code, sizeof(code.code)));
}

CString VendorFileName(const CString& path) {
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return path.Mid(slash + 1);
}

// A scaled value that fits 32 bits, truncated toward zero; false for a value that is no number or
// does not fit.
bool ScaledVendorValue(double value, LONG& out) {
    if (!std::isfinite(value))
        return false;
    const double truncated = std::trunc(value);
    if (truncated < std::numeric_limits<LONG>::min() || truncated > std::numeric_limits<LONG>::max())
        return false;
    out = static_cast<LONG>(truncated);
    return true;
}

bool VendorVolume(double value, DWORD& out) {
    if (!std::isfinite(value))
        return false;
    const double truncated = std::trunc(value);
    if (truncated < 0 || truncated > std::numeric_limits<DWORD>::max())
        return false;
    out = static_cast<DWORD>(truncated);
    return true;
}

// YYYYMMDD of the local calendar day of a time in seconds since 1970; false when it has none.
bool VendorLocalDate(LONGLONG seconds, DWORD& date) {
    if (seconds < std::numeric_limits<time_t>::min() || seconds > std::numeric_limits<time_t>::max())
        return false;
    const time_t t = static_cast<time_t>(seconds);
    std::tm parts{};
    if (!localtime_r(&t, &parts))
        return false;
    const LONGLONG year = static_cast<LONGLONG>(parts.tm_year) + 1900;
    if (year < 1900 || year > 9999)
        return false;
    date = static_cast<DWORD>(year * 10000 + (parts.tm_mon + 1) * 100 + parts.tm_mday);
    return true;
}

bool ConvertDadRecord(const BoundedBytes& record, bool indexAmount, double multiplier, StockDay& bar) {
    bar = StockDay{};
    if (!VendorLocalDate(record.Field<LONGLONG>(0), bar.date))
        return false;
    LONG* prices[4] = {&bar.open, &bar.high, &bar.low, &bar.close};
    for (int i = 0; i < 4; ++i) {
        if (!ScaledVendorValue(multiplier * record.Field<float>(8 + 4 * i), *prices[i]))
            return false;
    }
    if (!VendorVolume(record.Field<float>(24), bar.volume))
        return false;
    if (indexAmount)
        bar.amount = record.Field<LONG>(28);
    else if (!ScaledVendorValue(record.Field<float>(28), bar.amount))
        return false;
    return true;
}

bool CopyVendorBars(CHqDataBuffer& target, const std::vector<StockDay>& bars) {
    if (bars.empty() || !target.Allocate(static_cast<int>(bars.size() * sizeof(StockDay)))) {
        target.Free();
        return false;
    }
    std::memcpy(target.Data(), bars.data(), bars.size() * sizeof(StockDay));
    return true;
}

} // namespace

int CTAVFile::OpenSource(LPCSTR path, const InstallContinueFlag* continueFlag) {
    m_file.Close();
    m_index.clear();
    if (!path || !*path)
        return 1;
    if (_access(path, 4) != 0)
        return 0;
    const CString source(path);
    if (source.GetLength() < 4 || source.Right(4).CompareNoCase(Extension()) != 0)
        return 0;
    if (!m_file.Open(source))
        return 0;
    if (!CheckHeader()) {
        m_file.Close();
        return 0;
    }
    IndexBlocks(source, continueFlag);
    return 1;
}

void CTAVFile::IndexBlocks(const CString& path, const InstallContinueFlag* continueFlag) {
    const ULONGLONG length = m_file.Length();
    ULONGLONG offset = FirstSearchOffset();
    for (LONG value = 0; m_file.ValueAt(offset, value) && value != kVendorBlockMarker;)
        offset += 4;
    const LONG total = static_cast<LONG>(std::min<ULONGLONG>(length, std::numeric_limits<LONG>::max()));
    const CString name = VendorFileName(path);
    const HWND window = GetInstallWindow();
    SendInstallProgress(window, kInstallWorking, total, 0, name);
    while (offset < length && InstallMayGoOn(continueFlag)) {
        const ULONGLONG at = offset;
        const LONGLONG size = MeasureBlock(offset);
        CodeInfo code{};
        if (size < 0 || size > std::numeric_limits<LONG>::max() || offset <= at || !ReadBlockCode(at, code))
            break;
        const ULONGLONG next = at + static_cast<ULONGLONG>(m_blockHeader) + static_cast<ULONGLONG>(size);
        LONG marker = 0;
        const bool marked = m_file.ValueAt(at, marker) && marker == kVendorBlockMarker;
        LONG following = 0;
        const bool ends = next >= length || length - next < static_cast<ULONGLONG>(m_recordSize) ||
                          (m_file.ValueAt(next, following) && following == kVendorBlockMarker);
        if (next > length || !marked || !ends)
            break;
        m_index.emplace(VendorBlockKey(code), TavNewStockPosition{at, static_cast<LONG>(size)});
        SendInstallProgress(window, kInstallWorking, total,
                            static_cast<LONG>(std::min<ULONGLONG>(offset, std::numeric_limits<LONG>::max())),
                            name);
    }
}

LONGLONG CTAVFile::MeasureBlock(ULONGLONG& offset) {
    LONG marker = 0;
    if (!m_file.ValueAt(offset, marker) || marker != kVendorBlockMarker)
        return 0;
    const ULONGLONG length = m_file.Length();
    ULONGLONG position = offset + static_cast<ULONGLONG>(m_blockHeader + m_recordSize);
    bool found = false;
    for (LONG value = 0; m_file.ValueAt(position, value); position += static_cast<ULONGLONG>(m_recordSize)) {
        if (value == kVendorBlockMarker) {
            found = true;
            break;
        }
    }
    const ULONGLONG end = found ? position : length;
    const ULONGLONG start = offset + static_cast<ULONGLONG>(m_blockHeader);
    LONGLONG size = end > start ? static_cast<LONGLONG>(end - start) : 0;
    size -= size % m_recordSize;
    offset = end;
    return size;
}

bool CTAVFile::ReadBlockCode(ULONGLONG offset, CodeInfo& code) {
    char text[9] = {};
    if (!m_file.ReadAt(offset + 4, text, 8))
        return false;
    CString name(text);
    name.TrimRight(' ');
    if (name.GetLength() < 2)
        return false;
    CString prefix = name.Left(2);
    prefix.MakeUpper();
    CString rest = name.Mid(2);
    code = CodeInfo{};
    if (prefix == "SH") {
        code.market = 0x1100;
    } else if (prefix == "SZ") {
        code.market = 0x1200;
        if (rest.GetLength() < 6)
            rest = "00" + rest;
    } else {
        return false;
    }
    SetFixedFieldText(code.code, sizeof(code.code), rest);
    return true;
}

bool CTAVFile::ReadBlockData(const CodeInfo& code, std::vector<BYTE>& records) {
    records.clear();
    const auto found = m_index.find(VendorBlockKey(code));
    if (found == m_index.end() || found->second.length <= 0)
        return false;
    records.resize(static_cast<size_t>(found->second.length));
    if (!m_file.ReadAt(found->second.offset + static_cast<ULONGLONG>(m_blockHeader), records.data(),
                       records.size())) {
        records.clear();
        return false;
    }
    return true;
}

CHqDataBuffer* CTAVFile::ReadStockBars(const BYTE* request, int unit) {
    if (!request)
        return nullptr;
    CodeInfo code{};
    std::memcpy(&code, request + 20, sizeof(code));
    std::vector<BYTE> records;
    if (!ReadBlockData(code, records))
        return nullptr;
    ConvertRecords(records, code.market, unit);
    return m_bars.Size() > 0 ? &m_bars : nullptr;
}

void CTAVFile::ConvertRecords(const std::vector<BYTE>& records, WORD market, int unit) {
    const double multiplier = unit > 0 ? unit : 1;
    const bool indexAmount = (market & 0xF000) == 0x1000 && IsIndexMarket(market);
    std::vector<StockDay> bars;
    bars.reserve(records.size() / kDadRecord);
    for (size_t at = 0; at + kDadRecord <= records.size(); at += kDadRecord) {
        StockDay bar;
        if (ConvertDadRecord(BoundedBytes(records.data() + at, kDadRecord), indexAmount, multiplier, bar))
            bars.push_back(bar);
    }
    CopyVendorBars(m_bars, bars);
}

bool CDfxFile::CheckHeader() {
    LONG magic = 0;
    return m_file.Length() >= kDfxFileHeader && m_file.ValueAt(0, magic) && magic == kDfxMagic;
}

LONGLONG CDfxFile::MeasureBlock(ULONGLONG& offset) {
    BYTE header[kDfxBlockHeader];
    if (!m_file.ReadAt(offset, header, sizeof(header)))
        return 0;
    const BoundedBytes fields(header, sizeof(header));
    if (fields.Field<LONG>(0) != kVendorBlockMarker)
        return 0;
    const LONG size = fields.Field<LONG>(24);
    if (size < 0)
        return -1;
    offset += kDfxBlockHeader + static_cast<ULONGLONG>(size);
    return size;
}

bool CDfxFile::ReadBlockCode(ULONGLONG offset, CodeInfo& code) {
    BYTE header[kDfxBlockHeader];
    if (!m_file.ReadAt(offset, header, sizeof(header)))
        return false;
    std::memcpy(&code, header + 4, sizeof(code));
    return true;
}

void CDfxFile::ConvertRecords(const std::vector<BYTE>& records, WORD, int) {
    std::vector<StockDay> bars;
    bars.reserve(records.size() / kDfxRecord);
    for (size_t at = 0; at + kDfxRecord <= records.size(); at += kDfxRecord) {
        StockDay bar{};
        std::memcpy(&bar, records.data() + at, kDfxRecord);
        bar.settlement = 0x7FFFFFFF;
        bar.markWord = 0;
        bar.markValue = 0;
        bars.push_back(bar);
    }
    CopyVendorBars(m_bars, bars);
}
