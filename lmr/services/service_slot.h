#pragma once
// The one registry of program services. A folder that needs something only a higher folder or the
// program as a whole can do (open a window of a higher folder, hand an answer to a window it cannot
// see) declares a named, typed slot for it beside the code that uses it; the program fills the slots
// at its start. Filling answers a handle whose destruction empties the slot again, so a service lives
// exactly as long as what provides it, as a command runner does. A slot is of a function type
// (ServiceSlot<bool(CWnd*, CString&)>) or of an interface (ServiceSlot<PageTabManager>).
//
// Every slot is listed here, so that the check of the assembled program can name each one the
// program left empty. A slot that the program reads with a behaviour of its own when it is empty,
// and that only tests fill, says so where it is declared (SlotUse::TestSeam).
#include <atomic>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// Who fills a slot: the program at its start, or only tests (the program's own behaviour stands when
// the slot is empty).
enum class SlotUse { Program, TestSeam };

class ServiceHandle;

// What every slot shares: its name, its use and whether something fills it.
class ServiceSlotBase {
public:
    ServiceSlotBase(const ServiceSlotBase&) = delete;
    ServiceSlotBase& operator=(const ServiceSlotBase&) = delete;

    const char* Name() const { return m_name; }
    SlotUse Use() const { return m_use; }
    bool IsFilled() const { return m_filler != 0; }

protected:
    ServiceSlotBase(const char* name, SlotUse use);
    ~ServiceSlotBase();

    // The handle of a new filler. A slot has one filler at a time: filling a full slot is a fault of
    // the program, thrown as std::logic_error in debug builds and refused (an empty handle) otherwise.
    ServiceHandle Take();
    // The handle of a test's stand-in, which displaces whatever fills the slot until it goes; one
    // stand-in at a time.
    ServiceHandle TakeForStandIn();

private:
    friend class ServiceHandle;
    friend void EmptyAllServiceSlots();
    virtual void Empty() = 0;
    // Keeps the service aside while a stand-in fills the slot, brings it back or lets it go.
    virtual void Displace() = 0;
    virtual void Restore() = 0;
    virtual void DropDisplaced() = 0;
    void Release(unsigned long long filler);

    const char* m_name;
    SlotUse m_use;
    unsigned long long m_filler = 0;
    unsigned long long m_displacedFiller = 0;
};

// Empties its slot when it goes, unless the slot has been emptied or filled again since; moving hands
// the filling on.
class ServiceHandle {
public:
    ServiceHandle() = default;
    ServiceHandle(ServiceHandle&& other) noexcept;
    ServiceHandle& operator=(ServiceHandle&& other) noexcept;
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;
    ~ServiceHandle() { Reset(); }

    void Reset();
    bool IsFilling() const { return m_slot != nullptr; }

private:
    friend class ServiceSlotBase;
    ServiceHandle(ServiceSlotBase* slot, unsigned long long filler) : m_slot(slot), m_filler(filler) {}

    ServiceSlotBase* m_slot = nullptr;
    unsigned long long m_filler = 0;
};

// A slot of an interface: the service is an object that the filler keeps alive while its handle
// lives. Workers may read it while the user-interface thread fills or empties it.
template <class Service> class ServiceSlot : public ServiceSlotBase {
public:
    explicit ServiceSlot(const char* name, SlotUse use = SlotUse::Program) : ServiceSlotBase(name, use) {}

    [[nodiscard]] ServiceHandle Fill(Service& service) {
        ServiceHandle handle = Take();
        if (handle.IsFilling())
            m_service = &service;
        return handle;
    }
    // For tests: stands in for what fills the slot (null: the slot looks empty) while the handle
    // lives.
    [[nodiscard]] ServiceHandle StandIn(Service* service) {
        ServiceHandle handle = TakeForStandIn();
        m_service = service;
        return handle;
    }
    // Null while the slot is empty.
    Service* Get() const { return m_service; }
    Service* operator->() const { return m_service; }
    explicit operator bool() const { return m_service != nullptr; }

private:
    void Empty() override { m_service = nullptr; }
    void Displace() override { m_displaced = m_service.load(); }
    void Restore() override { m_service = m_displaced; }
    void DropDisplaced() override { m_displaced = nullptr; }
    std::atomic<Service*> m_service = nullptr;
    Service* m_displaced = nullptr;
};

// A slot of a function type.
template <class Result, class... Args> class ServiceSlot<Result(Args...)> : public ServiceSlotBase {
public:
    using Function = std::function<Result(Args...)>;

    explicit ServiceSlot(const char* name, SlotUse use = SlotUse::Program) : ServiceSlotBase(name, use) {}

    [[nodiscard]] ServiceHandle Fill(Function function) {
        if (!function)
            return {};
        ServiceHandle handle = Take();
        if (handle.IsFilling())
            m_function = std::move(function);
        return handle;
    }
    // For tests: stands in for what fills the slot (empty: the slot looks empty) while the handle
    // lives.
    [[nodiscard]] ServiceHandle StandIn(Function function) {
        ServiceHandle handle = TakeForStandIn();
        m_function = std::move(function);
        return handle;
    }
    explicit operator bool() const { return static_cast<bool>(m_function); }
    // Calls the service, which must be there. It runs from a copy: a service may empty its own slot
    // (its window went) while it runs.
    Result operator()(Args... args) const {
        const Function function = m_function;
        return function(std::forward<Args>(args)...);
    }

private:
    void Empty() override { m_function = nullptr; }
    void Displace() override { m_displaced = std::move(m_function); }
    void Restore() override { m_function = std::move(m_displaced); }
    void DropDisplaced() override { m_displaced = nullptr; }
    Function m_function;
    Function m_displaced;
};

// The handles of the services that go together, as the program's start keeps them by folder;
// clearing empties their slots, the last filled first.
class ServiceSet {
public:
    ServiceSet() = default;
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;
    ~ServiceSet() { Clear(); }

    template <class Service, class Provider> void Fill(ServiceSlot<Service>& slot, Provider&& provider) {
        if constexpr (std::is_function_v<Service>)
            Keep(slot.Fill(typename ServiceSlot<Service>::Function(std::forward<Provider>(provider))));
        else
            Keep(slot.Fill(provider));
    }
    void Keep(ServiceHandle handle);
    void Clear();

private:
    std::vector<ServiceHandle> m_services;
};

// Every slot of the process, in the order of their names.
std::vector<const ServiceSlotBase*> ServiceSlots();
// Empties every slot (the test support brings the program's state back to rest this way).
void EmptyAllServiceSlots();
