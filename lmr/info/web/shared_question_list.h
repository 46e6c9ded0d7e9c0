#pragma once
// The latest answered questions of the live room, shared by the video page and the periodic
// refresh: one list, one lock, held by every access.
#include "lmr/info/web/content_lists.h"

#include <functional>

// Runs the work with the list under its lock; the list lives as long as the program.
void WithSharedQuestionList(const std::function<void(VideoQuestionList& list)>& work);
// Frees the list's records and empties it; the caller holds the list through WithSharedQuestionList.
void ClearQuestionList(VideoQuestionList& list);
