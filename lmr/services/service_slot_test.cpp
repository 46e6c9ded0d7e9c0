// The registry of program services: a filled slot runs what filled it, a handle that goes empties
// its slot, a second filler is refused, and the registry lists every slot with its use.
#include "lmr/services/service_slot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// These slots are shared by the tests below, so each test must let its handles go; a handle left
// over would make the next Fill fail.
ServiceSlot<int(int)> g_doubler("ServiceSlotTest.doubler");
ServiceSlot<void()> g_seam("ServiceSlotTest.seam", SlotUse::TestSeam);

struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Greet() = 0;
};
ServiceSlot<Greeter> g_greeter("ServiceSlotTest.greeter");

// Finds a slot through the public registry and not through its variable, so the tests also prove
// that it was registered. Null when no slot has the name.
const ServiceSlotBase* Listed(const char* name) {
    const auto slots = ServiceSlots();
    const auto it = std::find_if(slots.begin(), slots.end(), [&](const ServiceSlotBase* slot) {
        return std::string(slot->Name()) == name;
    });
    return it != slots.end() ? *it : nullptr;
}

TEST(ServiceSlots, AFilledSlotRunsItsServiceUntilItsHandleGoes) {
    EXPECT_FALSE(g_doubler);
    {
        // The handle must be kept in a variable: a discarded one would be destroyed at the end of
        // the statement and empty the slot at once.
        const ServiceHandle handle = g_doubler.Fill([](int n) { return 2 * n; });
        ASSERT_TRUE(g_doubler);
        EXPECT_EQ(g_doubler(21), 42);
        EXPECT_TRUE(Listed("ServiceSlotTest.doubler")->IsFilled());
    }
    EXPECT_FALSE(g_doubler);
    EXPECT_FALSE(Listed("ServiceSlotTest.doubler")->IsFilled());
}

TEST(ServiceSlots, AnInterfaceSlotHandsOutTheObjectThatFilledIt) {
    struct Hello : Greeter {
        std::string Greet() override { return "hello"; }
    } hello;
    EXPECT_EQ(g_greeter.Get(), nullptr);
    ServiceHandle handle = g_greeter.Fill(hello);
    ASSERT_TRUE(g_greeter);
    EXPECT_EQ(g_greeter->Greet(), "hello");
    // Reset does early what the destructor would do; the destructor then finds no slot and does
    // nothing.
    handle.Reset();
    EXPECT_EQ(g_greeter.Get(), nullptr);
}

TEST(ServiceSlots, ASlotHasOneFillerAtATime) {
    const ServiceHandle first = g_doubler.Fill([](int n) { return 2 * n; });
#ifndef NDEBUG
    EXPECT_THROW((void)g_doubler.Fill([](int n) { return 3 * n; }), std::logic_error);
#else
    EXPECT_FALSE(g_doubler.Fill([](int n) { return 3 * n; }).IsFilling());
#endif
    EXPECT_EQ(g_doubler(1), 2) << "the first filler stays";
    // The slot is still full here, yet nothing is thrown even in debug builds, because an empty
    // function is turned away before Take looks at the slot.
    EXPECT_FALSE(g_doubler.Fill(nullptr).IsFilling()) << "nothing is no filler";
}

TEST(ServiceSlots, AStaleHandleLeavesALaterFillerAlone) {
    ServiceHandle stale = g_doubler.Fill([](int n) { return 2 * n; });
    // Clears the slot's number while the stale handle keeps its own. If that was 7, the later
    // filler gets 8, and releasing 7 matches neither the current nor the displaced number.
    EmptyAllServiceSlots();
    const ServiceHandle later = g_doubler.Fill([](int n) { return 3 * n; });
    stale.Reset();
    ASSERT_TRUE(g_doubler);
    EXPECT_EQ(g_doubler(1), 3);
}

TEST(ServiceSlots, AStandInDisplacesTheFillerUntilItGoes) {
    const ServiceHandle program = g_doubler.Fill([](int n) { return 2 * n; });
    {
        const ServiceHandle standIn = g_doubler.StandIn([](int n) { return 10 * n; });
        EXPECT_EQ(g_doubler(1), 10);
#ifndef NDEBUG
        EXPECT_THROW((void)g_doubler.Fill([](int n) { return n; }), std::logic_error) << "still filled";
#endif
        EXPECT_THROW((void)g_doubler.StandIn(nullptr), std::logic_error) << "one stand-in at a time";
    }
    EXPECT_EQ(g_doubler(1), 2) << "the program's filler comes back";
    {
        const ServiceHandle nothing = g_doubler.StandIn(nullptr);
        EXPECT_FALSE(g_doubler) << "a stand-in of nothing empties the slot for its time";
    }
    EXPECT_TRUE(g_doubler);

    struct Hello : Greeter {
        std::string Greet() override { return "hello"; }
    } hello;
    ServiceHandle filler = g_greeter.Fill(hello);
    ServiceHandle standIn = g_greeter.StandIn(nullptr);
    filler.Reset();
    standIn.Reset();
    EXPECT_FALSE(g_greeter) << "a filler that went while displaced does not come back";
}

TEST(ServiceSlots, AServiceMayEmptyItsOwnSlotWhileItRuns) {
    // Declared ahead of the Fill so that the service can capture it by reference and reset it from
    // inside its own call.
    ServiceHandle handle;
    handle = g_doubler.Fill([&handle, kept = std::string(64, 'x')](int n) {
        handle.Reset();
        return n + static_cast<int>(kept.size());
    });
    // 1 plus the 64 characters of kept. The string is read after the slot dropped its function, so
    // it must come from the copy that the call runs on.
    EXPECT_EQ(g_doubler(1), 65);
    EXPECT_FALSE(g_doubler);
}

TEST(ServiceSlots, ASetEmptiesItsSlotsWhenItGoesAndMovedHandlesGoOnFilling) {
    struct Hello : Greeter {
        std::string Greet() override { return "hello"; }
    } hello;
    {
        ServiceSet set;
        set.Fill(g_doubler, [](int n) { return 2 * n; });
        set.Fill(g_greeter, hello);
        ServiceHandle moved = g_seam.Fill([] {});
        set.Keep(std::move(moved));
        // Moving takes the slot pointer out of the handle, so its destruction at the end of the
        // block leaves the seam to the set.
        EXPECT_FALSE(moved.IsFilling());
        EXPECT_TRUE(g_doubler && g_greeter && g_seam);
    }
    EXPECT_FALSE(g_doubler || g_greeter || g_seam);
}

TEST(ServiceSlots, TheRegistryListsEverySlotWithItsUse) {
    const ServiceSlotBase* seam = Listed("ServiceSlotTest.seam");
    ASSERT_NE(seam, nullptr);
    EXPECT_EQ(seam->Use(), SlotUse::TestSeam);
    EXPECT_EQ(Listed("ServiceSlotTest.greeter")->Use(), SlotUse::Program);
    const auto slots = ServiceSlots();
    // Compares whole strings, which gives the same order as the registry's strcmp.
    EXPECT_TRUE(
        std::is_sorted(slots.begin(), slots.end(), [](const ServiceSlotBase* a, const ServiceSlotBase* b) {
            return std::string(a->Name()) < b->Name();
        }));
}

} // namespace
