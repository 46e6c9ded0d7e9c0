#include "lmr/services/service_slot.h"

#include "platform/base/resting_state.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Built on first use: slots are objects at namespace scope of many libraries, made in no fixed order.
std::vector<ServiceSlotBase*>& Slots() {
    // The first slot's constructor completes this list, so it is destroyed after the static slots,
    // whose destructors still erase themselves from it.
    static std::vector<ServiceSlotBase*> slots;
    return slots;
}

// Starts at 1 because 0 means unfilled; numbers are not reused, so an old handle cannot match a
// later filler.
unsigned long long g_nextFiller = 1;

const platform::RestingState kServicesState(
    "program services",
    [] {
        // With slots a and b filled this gives "filled: a, b"; with none filled, an empty string.
        std::string filled;
        for (const ServiceSlotBase* slot : ServiceSlots())
            if (slot->IsFilled())
                filled += (filled.empty() ? "filled: " : ", ") + std::string(slot->Name());
        return filled;
    },
    [] { EmptyAllServiceSlots(); });

} // namespace

ServiceSlotBase::ServiceSlotBase(const char* name, SlotUse use) : m_name(name), m_use(use) {
    Slots().push_back(this);
}

ServiceSlotBase::~ServiceSlotBase() {
    auto& slots = Slots();
    slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
}

ServiceHandle ServiceSlotBase::Take() {
    if (m_filler != 0) {
#ifndef NDEBUG
        throw std::logic_error(std::string("the service ") + m_name + " is filled already");
#else
        return {};
#endif
    }
    m_filler = g_nextFiller++;
    return ServiceHandle(this, m_filler);
}

ServiceHandle ServiceSlotBase::TakeForStandIn() {
    if (m_displacedFiller != 0)
        throw std::logic_error(std::string("the service ") + m_name + " has a stand-in already");
    // The old number and service are set aside before the new number is drawn; Release needs both
    // to bring the filler back.
    m_displacedFiller = m_filler;
    Displace();
    m_filler = g_nextFiller++;
    return ServiceHandle(this, m_filler);
}

void ServiceSlotBase::Release(unsigned long long filler) {
    if (filler == 0)
        return;
    if (filler == m_displacedFiller) {
        // The displaced filler went while the stand-in fills the slot: nothing comes back.
        m_displacedFiller = 0;
        DropDisplaced();
        return;
    }
    if (m_filler != filler)
        return;
    m_filler = m_displacedFiller;
    m_displacedFiller = 0;
    if (m_filler != 0)
        Restore();
    else
        Empty();
}

ServiceHandle::ServiceHandle(ServiceHandle&& other) noexcept
    : m_slot(std::exchange(other.m_slot, nullptr)), m_filler(std::exchange(other.m_filler, 0)) {}

ServiceHandle& ServiceHandle::operator=(ServiceHandle&& other) noexcept {
    if (this != &other) {
        // The old filling ends before the new one is taken over. The right-hand side was evaluated
        // earlier still, so refilling the same slot through its own handle needs a Reset first.
        Reset();
        m_slot = std::exchange(other.m_slot, nullptr);
        m_filler = std::exchange(other.m_filler, 0);
    }
    return *this;
}

void ServiceHandle::Reset() {
    if (m_slot != nullptr)
        m_slot->Release(m_filler);
    m_slot = nullptr;
    m_filler = 0;
}

void ServiceSet::Keep(ServiceHandle handle) {
    if (handle.IsFilling())
        m_services.push_back(std::move(handle));
}

void ServiceSet::Clear() {
    // Popped one by one because the order in which a vector's own clear destroys its elements is
    // not laid down.
    while (!m_services.empty())
        m_services.pop_back();
}

std::vector<const ServiceSlotBase*> ServiceSlots() {
    std::vector<const ServiceSlotBase*> slots(Slots().begin(), Slots().end());
    std::sort(slots.begin(), slots.end(), [](const ServiceSlotBase* a, const ServiceSlotBase* b) {
        return std::strcmp(a->Name(), b->Name()) < 0;
    });
    return slots;
}

void EmptyAllServiceSlots() {
    for (ServiceSlotBase* slot : Slots())
        if (slot->m_filler != 0 || slot->m_displacedFiller != 0) {
            // Handles still alive now match nothing and release without effect, though their
            // IsFilling stays true.
            slot->m_filler = slot->m_displacedFiller = 0;
            slot->Empty();
            slot->DropDisplaced();
        }
}
