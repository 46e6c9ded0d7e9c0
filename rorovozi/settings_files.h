#pragma once
// The program's two settings files: its own "Setting\Config.ini" (servers, account identity written
// by the main program, instruments, error texts, symbol map) and the [exchange] section of the main
// program's "urlconfig.ini" (service hosts and ports).
#include <string>

#include "rorovozi/trading_context.h"

// At start: servers, selected server, instruments and error texts; the session key is emptied.
void LoadTradingSettings(TradingContext& context);
// At each session start: the main program's account and the service ports.
void LoadAccountIdentity(TradingContext& context);
// After a successful login: the account of the selected server and the selected server's index.
void SaveLogin(TradingContext& context);
// The symbol the [map] section gives for a number ("AUDUSD" when absent).
std::string MappedSymbol(const TradingContext& context, int number);

// The stored form of the account text, and its reading (also of the older reversible form).
std::string StoredAccountText(const std::string& plain);
std::string AccountTextFromStore(const std::string& stored);
// The main program's account ("LmrAccount"), which it hands over protected; an older main program
// wrote it as it is.
std::string MainAccountFromStore(const std::string& stored);
