/*
 * Builds Win32 events, mutexes, critical sections and interlocked calls, with the class-library
 * wrappers above them, from POSIX locks and compiler atomics. Events and mutexes are waitable
 * objects reached through handles; their state changes under the one KernelLock, which methods
 * ending in Locked expect the caller to hold. A named mutex has two halves: a MutexObject shared
 * by the threads of this process, and a lock file that settles ownership between processes.
 * Critical sections use none of this, just a recursive_mutex.
 */
#include "platform/base/sync.h"

#include "platform/base/last_error.h"
#include "platform/base/threads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using platform::KernelLock;
using platform::WaitableObject;

// The folder of the named mutexes' lock files, private to the user: the runtime folder when the
// session has one, else a folder of our own under /tmp that must be ours and closed to others.
std::string lockFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st;
    std::string folder;
    if (runtime && runtime[0] == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode))
        folder = std::string(runtime) + "/lmr-locks";
    else
        folder = "/tmp/lmr-" + std::to_string(getuid()) + "-locks";
    // The result is ignored because the folder may exist already; the check below decides. lstat
    // does not follow a symbolic link, so a link in the folder's place is refused. Mode 0700
    // passes, while 0750 shares bits with 077 and gives an empty result.
    mkdir(folder.c_str(), 0700);
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return folder + "/";
}

// A file name that stands for the object name and can never leave the lock folder: letters,
// digits, '-' and '_' stay, every other byte becomes %XX; very long names end in a hash.
std::string lockFileName(const std::string& name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded = "mutex-";
    for (unsigned char c : name) {
        // The ranges are plain ASCII and do not depend on the locale, so processes with different
        // settings agree on the file name.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_') {
            encoded += static_cast<char>(c);
        } else {
            // The high four bits give the first digit and the low four the second: a backslash,
            // 0x5C, becomes %5C. '%' is encoded as well, so an encoded byte cannot be confused
            // with literal text.
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    // 180 characters, a dash and 16 hex digits make 197, which fits the usual limit of 255 bytes
    // for a file name. The hash covers the whole name, so long names with the same beginning still
    // get different files.
    if (encoded.size() > 200) {
        uint64_t hash = 1469598103934665603ULL; // FNV-1a: the same in every process
        for (unsigned char c : name)
            hash = (hash ^ c) * 1099511628211ULL;
        encoded.resize(180);
        encoded += '-';
        for (int shift = 60; shift >= 0; shift -= 4)
            encoded += hex[(hash >> shift) & 15];
    }
    return encoded;
}

// "Global\\app", "Local\\app" and "app" all name the same object. One prefix at most is removed,
// and its case must match. Null gives an empty name, which CreateEvent and CreateMutex treat as
// unnamed.
std::string objectName(LPCSTR lpName) {
    std::string name = lpName ? lpName : "";
    for (const char* prefix : {"Global\\", "Local\\"})
        if (name.rfind(prefix, 0) == 0)
            return name.substr(std::string(prefix).size());
    return name;
}

// The cross-process half of a named mutex: a lock file whose byte 0 is read-locked by every
// process that has the mutex open (so a creator can tell the name exists) and whose byte 1 is
// write-locked by the process that owns the mutex. The locks belong to the open file, so the
// system drops them when the holder closes it or dies.
class NamedLockFile {
public:
    ~NamedLockFile() { close(fd_); }

    // Opens (or, with create, makes) the lock file of a name. existed tells whether another
    // process has it open. Null with the last error set on failure.
    static std::unique_ptr<NamedLockFile> Open(const std::string& name, bool create, bool& existed) {
        std::string folder = lockFolder();
        if (folder.empty()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        // O_CLOEXEC keeps the descriptor out of programs started from here; an inherited copy
        // would hold the locks after this process had closed its own.
        int fd = open((folder + lockFileName(name)).c_str(),
                      O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
        if (fd < 0) {
            SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrnoToWin32Error(errno));
            return nullptr;
        }
        std::unique_ptr<NamedLockFile> file(new NamedLockFile(fd));
        // The write lock on byte 0 is granted only while nobody else holds a lock there, so
        // getting it means the name is not open elsewhere. Otherwise the read lock is waited for,
        // since a creator may hold its write lock for a moment before turning it into a read lock.
        existed = !file->Lock(F_WRLCK, 0);
        if (!existed) {
            // A file left behind by processes that have ended does not count as an existing mutex.
            if (!create) {
                SetLastError(ERROR_FILE_NOT_FOUND);
                return nullptr;
            }
            file->Lock(F_RDLCK, 0, false); // turns the write lock into a read lock in one step
        } else if (!file->Lock(F_RDLCK, 0, true)) {
            SetLastError(ErrnoToWin32Error(errno));
            return nullptr;
        }
        return file;
    }

    bool Owned() const { return owned_; }
    // Does not wait: while another process holds byte 1 the answer is false and the caller has to
    // ask again. Once owned, it answers without a system call.
    bool TryOwn() { return owned_ = owned_ || Lock(F_WRLCK, 1, false); }
    // Frees byte 1 only. The read lock on byte 0 stays, so other processes still find that the
    // name exists.
    void Disown() {
        if (owned_)
            Lock(F_UNLCK, 1, false);
        owned_ = false;
    }

private:
    explicit NamedLockFile(int fd) : fd_(fd) {}

    bool Lock(short type, off_t byte, bool wait = false) {
        // Zeroed as a whole because the F_OFD commands require l_pid to be 0.
        struct flock fl {};
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = byte;
        fl.l_len = 1;
        int result;
        // A signal can interrupt the call, above all the waiting form, so it is repeated on EINTR.
        do
            result = fcntl(fd_, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
        while (result < 0 && errno == EINTR);
        return result == 0;
    }

    int fd_;
    bool owned_ = false;
};

class MutexObject;

// The mutexes the calling thread owns; when the thread ends they become free and abandoned.
struct OwnedMutexes {
    // Read while the thread is running, so that the destructor has the same id that owner_ was
    // given.
    DWORD threadId = GetCurrentThreadId();
    // Weak, so this list does not keep a mutex alive after its last handle is closed.
    std::vector<std::weak_ptr<MutexObject>> mutexes;
    ~OwnedMutexes();
};

OwnedMutexes& ownedMutexes() {
    static thread_local OwnedMutexes owned;
    return owned;
}

// An owner_ of 0 means that no thread of this process has the mutex; count_ is how many times the
// owner has taken it. With a lock file, the process must own the file before a thread can become
// owner.
class MutexObject : public WaitableObject {
public:
    explicit MutexObject(std::unique_ptr<NamedLockFile> file = nullptr) : file_(std::move(file)) {}

    // More than a question for a free named mutex: TryOwn really takes the lock file. TakeLocked
    // or UntakenLocked has to follow, or other processes stay shut out.
    bool IsSignalledLocked(int) override {
        if (owner_ != 0)
            return owner_ == GetCurrentThreadId();
        return !file_ || file_->TryOwn();
    }

    Take TakeLocked(int waiterId) override {
        if (!IsSignalledLocked(waiterId))
            return Take::No;
        // An owner at this point can only be the calling thread. Its nested take raises the count
        // and needs a release of its own.
        if (owner_ != 0) {
            ++count_;
            return Take::Yes;
        }
        owner_ = GetCurrentThreadId();
        count_ = 1;
        // Entered once for each ownership, not for nested takes, so that the thread's end can free
        // the mutex.
        ownedMutexes().mutexes.push_back(std::static_pointer_cast<MutexObject>(shared_from_this()));
        // The mark is cleared as it is reported, so one taker learns of it. That taker owns the
        // mutex all the same.
        if (abandoned_) {
            abandoned_ = false;
            return Take::Abandoned;
        }
        return Take::Yes;
    }

    // Gives back the lock file that IsSignalledLocked took for a wait that ended without a take.
    // If a thread here owns the mutex, the file must stay locked.
    void UntakenLocked() override {
        if (owner_ == 0 && file_)
            file_->Disown();
    }

    // A release in another process cannot wake waiters here, so they have to ask again by
    // themselves. While a thread of this process is the owner, FreeLocked wakes them.
    bool NeedsPollingLocked() const override { return file_ && owner_ == 0; }

    bool ReleaseLocked() {
        if (owner_ == 0 || owner_ != GetCurrentThreadId())
            return false;
        // After two takes the first release leaves count_ at 1 and the mutex owned; the second
        // takes it off the thread's list and frees it.
        if (--count_ == 0) {
            std::erase_if(ownedMutexes().mutexes,
                          [this](const std::weak_ptr<MutexObject>& m) { return m.lock().get() == this; });
            FreeLocked(false);
        }
        return true;
    }

    // Frees the mutex however many nested takes are still open.
    void AbandonLocked(DWORD thread) {
        if (owner_ == thread)
            FreeLocked(true);
    }

private:
    void FreeLocked(bool abandoned) {
        owner_ = 0;
        count_ = 0;
        abandoned_ = abandoned;
        if (file_)
            file_->Disown();
        WakeWaitersLocked();
    }

    std::unique_ptr<NamedLockFile> file_;
    DWORD owner_ = 0;
    DWORD count_ = 0;
    bool abandoned_ = false;
};

// Runs as the thread ends. Mutexes that are already gone give a null lock() and are skipped.
OwnedMutexes::~OwnedMutexes() {
    std::lock_guard lock(KernelLock());
    auto still = std::move(mutexes);
    for (auto& weak : still)
        if (auto mutex = weak.lock())
            mutex->AbandonLocked(threadId);
}

// signalled_ is the lasting state. grants_ holds the ids of waiters that a pulse has let through,
// each good for one take, so they get past even though the event is reset by the time they run.
class EventObject : public WaitableObject {
public:
    EventObject(bool manual, bool signalled) : manual_(manual), signalled_(signalled) {}

    bool IsSignalledLocked(int waiterId) override {
        return signalled_ || (waiterId && grants_.count(waiterId));
    }

    Take TakeLocked(int waiterId) override {
        // An auto-reset event lets one taker through and resets; a manual-reset event stays set
        // for the next.
        if (signalled_) {
            if (!manual_)
                signalled_ = false;
            return Take::Yes;
        }
        return grants_.erase(waiterId) ? Take::Yes : Take::No;
    }

    void SetLocked(bool signalled) {
        signalled_ = signalled;
        if (signalled)
            WakeWaitersLocked();
    }

    // Hands the signal to the waiters present now instead of leaving the event set.
    void PulseLocked() {
        // Drops grants whose waiters have left, which would otherwise stay in the set unused.
        std::erase_if(grants_, [this](int id) { return !WaitersLocked().count(id); });
        // With waiters 3 and 5, a manual-reset event grants both and an auto-reset event just one.
        // Ids that already have a grant are skipped, so a second pulse before the first waiter has
        // run reaches the other.
        for (auto& [id, wake] : WaitersLocked()) {
            if (grants_.count(id))
                continue;
            grants_.insert(id);
            if (!manual_)
                break;
        }
        // A pulse ends in the reset state, even if the event was set before it.
        signalled_ = false;
        WakeWaitersLocked();
    }

private:
    bool manual_;
    bool signalled_;
    std::set<int> grants_;
};

// The handle of a named object found in this process, or null with ERROR_INVALID_HANDLE when the
// name belongs to an object of another kind.
template <class T> HANDLE handleToExisting(const std::shared_ptr<platform::KernelObject>& existing) {
    auto typed = std::dynamic_pointer_cast<T>(existing);
    if (!typed) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HANDLE handle = platform::AddHandle(typed);
    // Set after AddHandle, so this is the code the caller reads next to a valid handle.
    SetLastError(ERROR_ALREADY_EXISTS);
    return handle;
}

// Runs action with KernelLock held, as the Locked methods need, or returns false without calling
// it when the handle gives no T.
template <class T> bool withObject(HANDLE handle, const std::function<bool(T&)>& action) {
    auto object = platform::ObjectFromHandleAs<T>(handle);
    if (!object)
        return false;
    std::lock_guard lock(KernelLock());
    return action(*object);
}

std::recursive_mutex& sectionLock(LPCRITICAL_SECTION section) {
    return *static_cast<std::recursive_mutex*>(section->Lock);
}

} // namespace

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName) {
    std::string name = objectName(lpName);
    // Held from the lookup to the registration, so two threads creating the same name cannot both
    // miss it and make two objects.
    std::lock_guard lock(KernelLock());
    if (!name.empty())
        if (auto existing = platform::FindNamedObjectLocked(name))
            return handleToExisting<EventObject>(existing);
    auto event = std::make_shared<EventObject>(bManualReset != FALSE, bInitialState != FALSE);
    if (!name.empty())
        platform::AddNamedObjectLocked(name, event);
    HANDLE handle = platform::AddHandle(event);
    SetLastError(ERROR_SUCCESS);
    return handle;
}

BOOL SetEvent(HANDLE hEvent) {
    return withObject<EventObject>(hEvent, [](EventObject& e) {
        e.SetLocked(true);
        return true;
    });
}

BOOL ResetEvent(HANDLE hEvent) {
    return withObject<EventObject>(hEvent, [](EventObject& e) {
        e.SetLocked(false);
        return true;
    });
}

BOOL PulseEvent(HANDLE hEvent) {
    return withObject<EventObject>(hEvent, [](EventObject& e) {
        e.PulseLocked();
        return true;
    });
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR lpName) {
    std::string name = objectName(lpName);
    std::lock_guard lock(KernelLock());
    bool existed = false;
    std::unique_ptr<NamedLockFile> file;
    if (!name.empty()) {
        // A second open of the lock file in this process would compete with the first, because the
        // locks belong to each open file. The existing object is shared instead, and bInitialOwner
        // has no effect on it.
        if (auto existing = platform::FindNamedObjectLocked(name))
            return handleToExisting<MutexObject>(existing);
        file = NamedLockFile::Open(name, true, existed);
        if (!file)
            return nullptr;
    }
    auto mutex = std::make_shared<MutexObject>(std::move(file));
    if (!name.empty())
        platform::AddNamedObjectLocked(name, mutex);
    // If another process already has the name, the caller does not become owner here, even on
    // request. ERROR_ALREADY_EXISTS tells it to wait for the mutex.
    if (bInitialOwner && !existed)
        mutex->TakeLocked(0);
    HANDLE handle = platform::AddHandle(mutex);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

HANDLE OpenMutex(DWORD, BOOL, LPCSTR lpName) {
    std::string name = objectName(lpName);
    if (name.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard lock(KernelLock());
    if (auto existing = platform::FindNamedObjectLocked(name)) {
        HANDLE handle = handleToExisting<MutexObject>(existing);
        // Replaces the ERROR_ALREADY_EXISTS of handleToExisting, which is the expected case for an
        // open. A wrong kind of object keeps its ERROR_INVALID_HANDLE.
        if (handle)
            SetLastError(ERROR_SUCCESS);
        return handle;
    }
    bool existed = false;
    // Without create this succeeds only while another process has the name open.
    auto file = NamedLockFile::Open(name, false, existed);
    if (!file)
        return nullptr;
    auto mutex = std::make_shared<MutexObject>(std::move(file));
    platform::AddNamedObjectLocked(name, mutex);
    return platform::AddHandle(mutex);
}

BOOL ReleaseMutex(HANDLE hMutex) {
    auto mutex = platform::ObjectFromHandleAs<MutexObject>(hMutex);
    if (!mutex)
        return FALSE;
    std::lock_guard lock(KernelLock());
    if (!mutex->ReleaseLocked()) {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    return TRUE;
}

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    // Recursive, because a thread may enter a section it already holds; each enter then needs its
    // own leave. DeleteCriticalSection frees the mutex.
    lpCriticalSection->Lock = new std::recursive_mutex;
}

void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    delete static_cast<std::recursive_mutex*>(lpCriticalSection->Lock);
    lpCriticalSection->Lock = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    sectionLock(lpCriticalSection).lock();
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    return sectionLock(lpCriticalSection).try_lock();
}

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
    sectionLock(lpCriticalSection).unlock();
}

LONG InterlockedIncrement(LONG volatile* Addend) {
    // Returns the new value, while InterlockedExchangeAdd returns the old one: starting from 5, an
    // increment gives 6, but adding 1 there gives 5.
    return __atomic_add_fetch(Addend, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedDecrement(LONG volatile* Addend) {
    return __atomic_sub_fetch(Addend, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedExchange(LONG volatile* Target, LONG Value) {
    return __atomic_exchange_n(Target, Value, __ATOMIC_SEQ_CST);
}

LONG InterlockedExchangeAdd(LONG volatile* Addend, LONG Value) {
    return __atomic_fetch_add(Addend, Value, __ATOMIC_SEQ_CST);
}

LONG InterlockedCompareExchange(LONG volatile* Destination, LONG Exchange, LONG Comparand) {
    // On a mismatch the builtin stores the value it found in Comparand; on a match Comparand
    // already equals it. Either way the previous value is returned: with 5 stored and 7 compared,
    // the result is 5 and nothing changes.
    __atomic_compare_exchange_n(Destination, &Comparand, Exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return Comparand;
}

CSyncObject::~CSyncObject() {
    if (m_hObject)
        CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD dwTimeout) {
    DWORD result = WaitForSingleObject(m_hObject, dwTimeout);
    // An abandoned mutex has been acquired too; reported as a failure, it would stay owned with
    // nobody to unlock it.
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

CCriticalSection::CCriticalSection() {
    InitializeCriticalSection(&m_sect);
}

CCriticalSection::~CCriticalSection() {
    DeleteCriticalSection(&m_sect);
}

// The timeout is ignored: the call blocks until the section is free and then returns TRUE.
BOOL CCriticalSection::Lock(DWORD) {
    EnterCriticalSection(&m_sect);
    return TRUE;
}

BOOL CCriticalSection::Unlock() {
    LeaveCriticalSection(&m_sect);
    return TRUE;
}

CMutex::CMutex(BOOL bInitiallyOwn, LPCSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute) {
    // A failed creation leaves m_hObject null, and the base destructor then closes nothing.
    m_hObject = CreateMutex(lpsaAttribute, bInitiallyOwn, lpszName);
}

BOOL CMutex::Unlock() {
    return ReleaseMutex(m_hObject);
}

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute) {
    // For an event, bInitiallyOwn is the initial signalled state. The two flags change places, as
    // CreateEvent takes the reset kind first.
    m_hObject = CreateEvent(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName);
}

BOOL CEvent::SetEvent() {
    return ::SetEvent(m_hObject);
}

BOOL CEvent::ResetEvent() {
    return ::ResetEvent(m_hObject);
}

BOOL CEvent::PulseEvent() {
    return ::PulseEvent(m_hObject);
}

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock) : m_pObject(pObject) {
    if (bInitialLock)
        Lock();
}

CSingleLock::~CSingleLock() {
    // Has no effect after a lock that timed out or an earlier successful Unlock, because
    // m_bAcquired is then false.
    Unlock();
}

BOOL CSingleLock::Lock(DWORD dwTimeOut) {
    if (!m_pObject)
        return FALSE;
    m_bAcquired = m_pObject->Lock(dwTimeOut);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
    // The lock counts as held until the object's own Unlock succeeds. The result is TRUE whenever
    // nothing is held afterwards, also if nothing was locked before.
    if (m_pObject && m_bAcquired)
        m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}
