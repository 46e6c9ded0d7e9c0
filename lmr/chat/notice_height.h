#pragma once
// The height of the chat's notice windows (the mention notice, the live notice) for their text.

// 80 pixels up to 30 bytes of the code page, then 20 more for each further 30 (from 120).
int NoticeHeightForText(int textLength);
