#pragma once
// The video service's client: the analysts' programmes, the video courses and the viewers' questions
// fetched over HTTPS into the caller's lists (the lists are never cleared here), and the chat room's
// emoji tables read from the settings folder. The service's hosts and its signing suffix are settings
// of "urlconfig.ini" [zhibo] ("domain", "datahost", "signsuffix"); each request's address can be
// replaced whole by its own key there.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lmr/info/web/content_lists.h"

// Posts the signed programme request; with a "Mobile" or "NickName" of the trading program and a
// signed-in account, the account's union id goes along.
BOOL FetchVideoList(VideoUrlList* pList);
// Gets the signed course list; the union id is sent even when empty.
BOOL FetchCourseList(VideoCourseList* pList);
// Gets the question list from the service's data host.
BOOL FetchQuestionList(VideoQuestionList* pList);

// "emoji.txt": entries "name:id" separated by ";", the name's characters from the sixth on the
// emoji's code in hexadecimal. Ends by reading "PlaceEmoji.txt" when the file held an entry.
void LoadEmojiTable();
// "PlaceEmoji.txt": names separated by ";".
void LoadPlacedEmoji();

const std::map<std::string, int>& EmojiIdByName();
const std::map<uint32_t, std::string>& EmojiNameByCode();
const std::vector<std::string>& PlacedEmojiNames();
