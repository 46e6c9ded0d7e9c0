#pragma once
// Points the terminal of this program folder at the demo's web services: the address settings of
// "urlconfig.ini" (content lists, pages, news links, the chat and account services with their
// signing keys), the news-flash server in "Quillmere.ini", the advert list in "Adinfo.ini" and the
// notice list in "InfoTree.ini". Where the account service runs, a login that nobody saved yet
// becomes the demo account's, remembered and logged in automatically, so that the chat room has a
// signed-in user.
#include "tools/demo_market/demo_web_services.h"

// False when a settings file could not be written.
bool WriteDemoWebSettings(const DemoWebAddresses& addresses);
