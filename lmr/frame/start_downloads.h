#pragma once
// What every start fetches before the login: the address settings ("urlconfig.zip", whose
// [Communication] records refresh those of "Communication.ini"), the advertisement settings
// ("Adinfo.zip") and after them the futures settings ("FuturesSeting.zip" of the company-data
// server).
//
// A package is fetched over verified https into a temporary file and unpacked into a temporary
// folder, at most 16 MiB either way and nothing outside that folder; only a whole package replaces
// the file it is named for, so a start without the servers keeps the settings it had: the address
// package brings "urlconfig.ini", the advertisement package "Adinfo.ini", the futures package
// "FuturesSeting.ini", and whatever else a package holds stays behind (never the address settings
// or "FileOperation.ini" from another package). Without the deployment's download hosts nothing is
// asked.

// The address settings and the connection records they name. False when nothing was replaced.
bool DownloadUrlConfig();
// The advertisement settings, then the futures settings. False when the first was not replaced.
bool DownloadAdInfo();
bool DownloadFuturesSettings();
