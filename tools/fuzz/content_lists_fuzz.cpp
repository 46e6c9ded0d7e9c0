// Feeds an arbitrary reply to the video service's three list parsers and to the JSON document
// reader with its accessors, over exactly the reply's bytes, and the same bytes as the chat room's
// emoji files.
#include "common/config/json_document.h"
#include "lmr/info/web/content_lists.h"
#include "lmr/info/web/video_content.h"
#include "tools/fuzz/fuzz_program_folder.h"

#include <cstdint>
#include <string>

namespace {

// Deletes the records but leaves their pointers in the array, so nothing may follow an entry of
// the list afterwards.
template <class Record> void freeAll(CArray<Record*>& list) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list[i];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("content_lists_fuzz");
    // Both emoji files must be in place before LoadEmojiTable runs, and the folder must be set
    // before GetUserPath names them.
    WriteFuzzInput(GetUserPath(4, 0) + "emoji.txt", data, size);
    WriteFuzzInput(GetUserPath(4, 0) + "PlaceEmoji.txt", data, size);
    LoadEmojiTable();
    // The input has no terminating zero; this copy adds one. Both readers below take a C string,
    // so an input of "[1]", a zero byte and "x" reaches them as "[1]".
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CString text(bytes.c_str());
    VideoUrlList live;
    ParseLiveRadioList(text, &live, "video.test");
    freeAll(live);
    VideoCourseList courses;
    ParseCourseList(text, &courses);
    VideoQuestionList questions;
    ParseQuestionList(text, &questions);
    freeAll(questions);

    CJsonDocument document;
    if (!document.Parse(bytes.c_str()))
        return 0;
    CString value;
    char buffer[16];
    document.GetInt("code");
    document.GetIntText("data", "id");
    document.GetDouble("data", "price");
    document.GetText("name", buffer, sizeof buffer);
    document.GetText("data", "title", value);
    const int count = document.SelectArray("list");
    // Runs one pass more than the array has items, so the item readers are also called after the
    // last one. With a count of 2 the passes are 0, 1 and 2, the last after a second Next(); with
    // a count of 0 there is still one pass.
    for (int i = 0; i <= count; ++i, document.Next()) {
        int values[3] = {};
        document.GetItemInt("id");
        document.GetItemDouble("price");
        document.GetItemDoubleText("price");
        document.GetItemText("tags", buffer, sizeof buffer);
        document.GetItemDate("date");
        document.GetItemIntList("codes", values, 3);
        Json::Value member;
        if (document.CopyItemMember("tags", i, member))
            CJsonDocument::ArraySize(member);
    }
    return 0;
}
