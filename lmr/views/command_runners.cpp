/*
 * Maps ranges of command ids to runners and calls the one that covers a given id. Each
 * registration gets a token, which its CommandRunnerHandle holds and uses to remove the entry
 * again. CommandRunnerSet collects such handles together with undo steps, so that a whole group
 * can be taken out in one go.
 */
#include "lmr/views/command_runners.h"

#include "platform/base/resting_state.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace {

struct RunnerRegistration {
    UINT last;
    unsigned long long token;
    CommandRunner runner;
    RunnerOwner owner;
};

// Keyed by the first id of each registration; registrations never overlap.
std::map<UINT, RunnerRegistration>& RunnerRegistrations() {
    // Built on first use, so it is ready even for a caller that runs during static initialization.
    static std::map<UINT, RunnerRegistration> registrations;
    return registrations;
}

// Starts at 1 because 0 marks an empty handle. Tokens are not reused, so a handle whose entry is
// already gone can't remove a later registration of the same ids.
unsigned long long g_nextRunnerToken = 1;

std::map<UINT, RunnerRegistration>::iterator FindRunnerRegistration(UINT id) {
    auto& registrations = RunnerRegistrations();
    // Finds the last range that starts at or before the id. With ranges 100-109 and 200-200, both
    // 105 and 150 step back to the first one; 105 lies within it, 150 is past its end.
    auto it = registrations.upper_bound(id);
    if (it == registrations.begin())
        return registrations.end();
    --it;
    return id <= it->second.last ? it : registrations.end();
}

// Checking two neighbours is enough because stored ranges don't overlap. For a stored 100-109 and
// a new 105-120, no range starts at 105 or later, but the previous one ends at 109 and so
// collides.
bool OverlapsRunner(UINT first, UINT last) {
    auto& registrations = RunnerRegistrations();
    auto it = registrations.lower_bound(first);
    if (it != registrations.end() && it->first <= last)
        return true;
    return it != registrations.begin() && std::prev(it)->second.last >= first;
}

void UnregisterRunner(unsigned long long token) {
    auto& registrations = RunnerRegistrations();
    for (auto it = registrations.begin(); it != registrations.end(); ++it)
        if (it->second.token == token) {
            registrations.erase(it);
            return;
        }
}

bool IsProgramRegistration(const std::pair<const UINT, RunnerRegistration>& entry) {
    return entry.second.owner == RunnerOwner::Program;
}

const platform::RestingState kCommandRunnersState(
    "command runners",
    [] {
        const auto count =
            std::count_if(RunnerRegistrations().begin(), RunnerRegistrations().end(), &IsProgramRegistration);
        return count == 0 ? std::string() : std::to_string(count) + " registered";
    },
    [] { std::erase_if(RunnerRegistrations(), &IsProgramRegistration); });

} // namespace

CommandSource CommandSource::OfCommandMessage(WPARAM wParam, LPARAM lParam) {
    // Tested first, because for a control the high word of wParam is a notification code, which
    // may also be 1.
    if (lParam != 0)
        return {Kind::Control, reinterpret_cast<HWND>(lParam)};
    return {HIWORD(wParam) == 1 ? Kind::Accelerator : Kind::Menu, nullptr};
}

CommandRunnerHandle::CommandRunnerHandle(CommandRunnerHandle&& other) noexcept : m_token(other.m_token) {
    other.m_token = 0;
}

CommandRunnerHandle& CommandRunnerHandle::operator=(CommandRunnerHandle&& other) noexcept {
    if (this != &other) {
        // Gives up its own registration before taking over the other's, which would otherwise stay
        // in the map with no handle to remove it.
        Reset();
        m_token = other.m_token;
        other.m_token = 0;
    }
    return *this;
}

CommandRunnerHandle::~CommandRunnerHandle() {
    Reset();
}

void CommandRunnerHandle::Reset() {
    if (m_token != 0)
        UnregisterRunner(m_token);
    m_token = 0;
}

CommandRunnerHandle RegisterCommandRunner(UINT id, CommandRunner runner) {
    return RegisterCommandRunner(id, id, std::move(runner));
}

CommandRunnerHandle RegisterCommandRunner(UINT first, UINT last, CommandRunner runner, RunnerOwner owner) {
    if (first > last || !runner)
        return {};
    if (OverlapsRunner(first, last)) {
#ifndef NDEBUG
        throw std::logic_error("command " + std::to_string(first) + " already has a runner");
#else
        return {};
#endif
    }
    const unsigned long long token = g_nextRunnerToken++;
    RunnerRegistrations().emplace(first, RunnerRegistration{last, token, std::move(runner), owner});
    return CommandRunnerHandle(token);
}

bool HasCommandRunner(UINT id) {
    return FindRunnerRegistration(id) != RunnerRegistrations().end();
}

CommandResult RunCommandRunner(const CommandContext& context) {
    const auto it = FindRunnerRegistration(context.id);
    if (it == RunnerRegistrations().end())
        return CommandResult::NotMine;
    // A runner may unregister itself (its window went); it runs from a copy.
    const CommandRunner runner = it->second.runner;
    return runner(context);
}

void CommandRunnerSet::Add(UINT id, CommandRunner runner) {
    m_handles.push_back(RegisterCommandRunner(id, std::move(runner)));
}

void CommandRunnerSet::Add(UINT first, UINT last, CommandRunner runner, RunnerOwner owner) {
    m_handles.push_back(RegisterCommandRunner(first, last, std::move(runner), owner));
}

void CommandRunnerSet::Keep(std::function<void()> undo) {
    if (undo)
        m_undos.push_back(std::move(undo));
}

void CommandRunnerSet::Clear() {
    // The runners go first, so none can be called while the undo steps run. Those run in reverse
    // order, so a later step is undone before the one it may build on. Emptying both lists makes a
    // second call, such as the destructor's, repeat nothing.
    m_handles.clear();
    for (auto undo = m_undos.rbegin(); undo != m_undos.rend(); ++undo)
        (*undo)();
    m_undos.clear();
    ServiceSet::Clear();
}
