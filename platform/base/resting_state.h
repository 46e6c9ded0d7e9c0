#pragma once
// Process-wide state that lives outside any object (tables read from files, services and hooks a
// program installs at start-up, work waiting for a timer) describes itself here. A program sets such
// state once and keeps it; a test program runs many tests in one process, and each must find the
// state at rest and leave it so. The test support asks every description after each test and then
// brings what it found back to rest, so that one test's leftovers never reach the next.
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Empty when the state is at rest, else a short text saying what is held ("3 markets loaded").
using RestingStateDescriber = std::function<std::string()>;
using RestingStateReset = std::function<void()>;

// Registers a state for as long as the object lives: declared at namespace scope beside the state,
// it lives as long as the module that holds the state (a library that is unloaded takes its
// registrations along).
class RestingState {
public:
    RestingState(const char* name, RestingStateDescriber describe, RestingStateReset reset);
    ~RestingState();
    RestingState(const RestingState&) = delete;
    RestingState& operator=(const RestingState&) = delete;

private:
    int id_;
};

// "name: description" for every state that is not at rest.
std::vector<std::string> StatesAwayFromRest();
// Brings every state back to rest.
void BringStatesToRest();

} // namespace platform
