#pragma once
// Real-time market commentary kept on disk: each item a text file of its category's folder under the
// information folder, listed in the category's favourites file, so the information views can show
// the day's commentary later. The categories are named by the server settings file.
#include "platform/base/win_types.h"

// An item inside a commentary answer: group key, second value, title, kind, text length, text.
constexpr int kCommentaryItemHead = 76;
// The category of commentary whose answer names none the server settings know.
constexpr char kUncategorisedCommentary[] = "none";

// Files one item of at most length bytes; an item whose text is not all there is dropped, and so is
// a category name that cannot stay one file name. An empty name files under the uncategorised.
void StoreCommentaryItem(const BYTE* item, int length, LPCSTR category, int serverKind);
// The bytes the item takes in its answer (its head and text, or 77 when it has no text).
int CommentaryItemSize(const BYTE* item, int length);
