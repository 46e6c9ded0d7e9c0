/*
 * Turns a calculator history into a flat byte string and back, and keeps it in a file. Writing
 * goes through an archive over a memory file; reading runs the same way in reverse and yields
 * either a complete history or a default one. The stream has no field names or tags, so each write
 * helper and its read counterpart must keep the same fields in the same order and types. The save
 * and load functions only add the file access around these two conversions.
 */
#include "lmr/tools/dialogs/ykh_history.h"

#include "platform/base/archive.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/mem_file.h"
#include "platform/base/native_path.h"

#include <cstdlib>
#include <vector>

namespace {

void WriteEntries(CArchive& ar, const std::vector<tagPrice>& entries) {
    ar << static_cast<int>(entries.size());
    for (const tagPrice& entry : entries)
        ar << entry.quantity << entry.price;
}

// Entries are added one by one: a count past the file's end meets the end before it costs memory.
void ReadEntries(CArchive& ar, std::vector<tagPrice>* entries) {
    int count = 0;
    ar >> count;
    // Thrown so that a negative count ends in the same catch block of ReadYkhHistory as a stream
    // that runs out.
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    entries->clear();
    for (int i = 0; i < count; ++i) {
        tagPrice entry;
        // Quantity comes before price in the stream, the reverse of their order in tagPrice.
        ar >> entry.quantity >> entry.price;
        entries->push_back(entry);
    }
}

void WritePosition(CArchive& ar, const tagYkInfo& position) {
    // The code goes out as bare bytes without a length, so the reader relies on the array having
    // the same size.
    for (char c : position.code.code)
        ar << static_cast<BYTE>(c);
    ar << position.code.market << position.codeText << position.name << position.buyAverage
       << position.buyQuantity << position.sellAverage << position.sellQuantity << position.date
       << position.profit << position.floating;
    // The four lists have nothing to tell them apart but their order, which ReadPosition repeats.
    for (const auto* entries :
         {&position.buys, &position.buyReductions, &position.sells, &position.sellReductions})
        WriteEntries(ar, *entries);
}

void ReadPosition(CArchive& ar, tagYkInfo* position) {
    for (char& c : position->code.code) {
        BYTE byte = 0;
        ar >> byte;
        c = static_cast<char>(byte);
    }
    ar >> position->code.market >> position->codeText >> position->name >> position->buyAverage >>
        position->buyQuantity >> position->sellAverage >> position->sellQuantity >> position->date >>
        position->profit >> position->floating;
    for (auto* entries :
         {&position->buys, &position->buyReductions, &position->sells, &position->sellReductions})
        ReadEntries(ar, entries);
}

} // namespace

std::string WriteYkhHistory(const YkhHistory& history) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << history.totalCapital << history.remainingCapital << history.taxRate
           << static_cast<int>(history.positions.size());
        for (const tagYkInfo& position : history.positions)
            WritePosition(ar, position);
        // Closing flushes the archive's buffer into the memory file; the length taken below would
        // otherwise miss the last bytes.
        ar.Close();
    }
    // The length is read before Detach, which takes the buffer away from the file and leaves it to
    // this function to free.
    const auto length = static_cast<size_t>(file.GetLength());
    BYTE* block = file.Detach();
    std::string bytes(reinterpret_cast<const char*>(block), length);
    std::free(block);
    return bytes;
}

bool ReadYkhHistory(std::string_view bytes, YkhHistory* history) {
    *history = YkhHistory{};
    // The memory file wants a writable buffer and does not own the one it is given, so the copy is
    // declared before the file and outlives it.
    std::vector<BYTE> copy(bytes.begin(), bytes.end());
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    // Filled apart from *history, which was just reset: a failure halfway leaves the caller the
    // defaults, not a partial list.
    YkhHistory read;
    try {
        int count = 0;
        ar >> read.totalCapital >> read.remainingCapital >> read.taxRate >> count;
        if (count < 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (int i = 0; i < count; ++i) {
            tagYkInfo position;
            ReadPosition(ar, &position);
            read.positions.push_back(std::move(position));
        }
    } catch (CException* e) {
        e->Delete();
        // Abort closes the archive without throwing, so leaving through this path raises no second
        // exception.
        ar.Abort();
        return false;
    }
    ar.Close();
    *history = std::move(read);
    return true;
}

bool SaveYkhFile(const CString& path, const YkhHistory& history) {
    const std::string bytes = WriteYkhHistory(history);
    return platform::RewriteFileLocked(platform::NativePath(path.GetString()),
                                       [&bytes](std::string& content) {
                                           // The file's former content is disregarded; the bytes
                                           // were complete before the rewrite began.
                                           content = bytes;
                                           return true;
                                       });
}

bool LoadYkhFile(const CString& path, YkhHistory* history) {
    std::string bytes;
    if (!platform::ReadWholeFile(platform::NativePath(path.GetString()), bytes)) {
        *history = YkhHistory{};
        return false;
    }
    return ReadYkhHistory(bytes, history);
}
