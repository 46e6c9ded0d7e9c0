#pragma once
// What the web login leaves for the rest of the program: the signed-in account's profile, the
// follow-up replies, the device serial and the process-wide flags. Written only on the user
// interface thread, by the login page.
#include "platform/base/cstring.h"

struct WebLoginState {
    CString unionId;
    CString nickname;     // GBK
    CString nicknameUtf8; // as the profile gave it
    CString avatarAddress;
    CString ticket;
    CString chatAppReply;
    CString tradeMobile;
    CString deviceSerial;
    CString accountName;    // the number the account signed in with; the device check asks by it
    int loginCompleted = 0; // a profile has been stored; the live-video view reads and clears it
    int loggedIn = 0;       // the whole web login succeeded
    int useServerTime = 0;  // signed requests take their time from the server; set, never cleared
    // Start-up went on without signing in, as the user or the settings chose.
    int startedWithoutAccount = 0;
};

WebLoginState& GetWebLoginState();
