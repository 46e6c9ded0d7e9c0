// Any bytes as a favourites file and as a list file of information items, read back into rows.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/config/info_favourites.h"
#include "common/config/info_list_entry.h"
#include "tools/fuzz/fuzz_program_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("info_list_files_fuzz");
    const CString path = GetFavoritesPath("") + "fuzz.fav";
    WriteFuzzInput(path, data, size);
    int count = 0;
    // The reader returns a new array and reports its length through count; the unique_ptr releases
    // the array with delete[] when the function returns.
    std::unique_ptr<InfoFavouriteRecord[]> records(ReadFavouriteRecords(count, path));
    for (int i = 0; i < count; ++i) {
        const InfoListEntry row = InfoListEntryFromFavourite(records[i]);
        (void)published_item::AttachmentCount(row.head);
        (void)row.GetLocation();
    }
    // The same path is written again, so the list reader starts from the raw input whatever the
    // favourites pass did with the file.
    WriteFuzzInput(path, data, size);
    for (const InfoListEntry& entry : ReadInfoListFile(path)) {
        (void)published_item::HasPage(entry.head);
        (void)entry.GetLocation();
    }
    return 0;
}
