#pragma once
// The one registry of command runners, keyed by command id. A command that a page frame cannot carry
// out with what its own folder sees (a dialog or tool window of a higher folder) is run by the runner
// that the owner of that window registered; the program registers them at start. Registering answers
// a handle whose destruction takes the runner out again, so a runner lives exactly as long as what it
// opens. The menus' update pass asks the same lookup: a command that nothing runs shows greyed.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <functional>
#include <vector>

class CPageFrameBase;
class CViewCutPage;

// What became of a command: carried out, not this handler's to carry out, or ended by the user
// (a dialog cancelled), which stops whatever would follow it.
enum class CommandResult { NotMine, Taken, Cancelled };

// Where a command came from: a menu item, an accelerator key, a control such as a tool button (which
// names itself), or code that called the dispatcher directly.
struct CommandSource {
    enum class Kind { Menu, Accelerator, Control, Code };
    Kind kind = Kind::Code;
    HWND control = nullptr;
    // The source that a WM_COMMAND message's parameters tell.
    static CommandSource OfCommandMessage(WPARAM wParam, LPARAM lParam);
};

struct CommandContext {
    UINT id = 0;
    // The page frame that dispatched the command and its current page; either may be null.
    CPageFrameBase* frame = nullptr;
    CViewCutPage* page = nullptr;
    CommandSource source;
    // Where a runner that picks something (the block a dialog chose) writes it; null when the caller
    // wants nothing back.
    CString* answer = nullptr;
    // A text the command carries to its runner (the words selected where it was given); null for none.
    const CString* text = nullptr;
};

using CommandRunner = std::function<CommandResult(const CommandContext& context)>;

// Unregisters its runner when it goes; moving hands the registration on.
class CommandRunnerHandle {
public:
    CommandRunnerHandle() = default;
    explicit CommandRunnerHandle(unsigned long long token) : m_token(token) {}
    CommandRunnerHandle(CommandRunnerHandle&& other) noexcept;
    CommandRunnerHandle& operator=(CommandRunnerHandle&& other) noexcept;
    CommandRunnerHandle(const CommandRunnerHandle&) = delete;
    CommandRunnerHandle& operator=(const CommandRunnerHandle&) = delete;
    ~CommandRunnerHandle();

    void Reset();
    bool IsRegistered() const { return m_token != 0; }

private:
    unsigned long long m_token = 0;
};

// Whose a registration is. The program's registrations are process state, which the test support
// clears when it brings the program to rest; those that a live object holds for itself (the page
// frames their own families) are the object's and stay while their handle does.
enum class RunnerOwner { Program, Object };

// Registers the runner of one id, or of the ids first to last. An id has one runner: a second
// registration is a fault of the program, thrown as std::logic_error in debug builds and refused
// (an empty handle) otherwise.
[[nodiscard]] CommandRunnerHandle RegisterCommandRunner(UINT id, CommandRunner runner);
[[nodiscard]] CommandRunnerHandle RegisterCommandRunner(UINT first, UINT last, CommandRunner runner,
                                                        RunnerOwner owner = RunnerOwner::Program);
bool HasCommandRunner(UINT id);
// Runs the id's runner; NotMine when none is registered.
CommandResult RunCommandRunner(const CommandContext& context);

// A group of registrations that goes together, as the program's start keeps them by topic, with the
// services that its windows provide to lower folders.
class CommandRunnerSet : public ServiceSet {
public:
    CommandRunnerSet() = default;
    CommandRunnerSet(const CommandRunnerSet&) = delete;
    CommandRunnerSet& operator=(const CommandRunnerSet&) = delete;
    ~CommandRunnerSet() { Clear(); }

    void Add(UINT id, CommandRunner runner);
    void Add(UINT first, UINT last, CommandRunner runner, RunnerOwner owner = RunnerOwner::Program);
    // Something else the set puts in place with its runners (a kind of window a lower folder makes
    // by name): undo takes it out again when the set is cleared or goes.
    using ServiceSet::Keep;
    void Keep(std::function<void()> undo);
    void Clear();

private:
    std::vector<CommandRunnerHandle> m_handles;
    std::vector<std::function<void()>> m_undos;
};
