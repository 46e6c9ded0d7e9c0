/*
 * Opens the library against a test host whose context lends known objects, then checks by address
 * where each one arrived. One test fills the slots from 4 to 10 and also closes the library; the
 * other stops after slot 6 to show what remains without the rest.
 */
#include "formix/library/host_formula_objects.h"

#include "formix/library/formix_host_test_support.h"
#include "formix/tree/host_field_dictionary.h"

#include "common/formula/engine_host_links.h"
#include "common/formula/formula_value.h"
#include "common/formula/host_memory.h"
#include "common/formula/system_fun.h"
#include "common/formula/uo_data_source.h"

#include "platform/gdi/image_list.h"

namespace {

using formix_testing::FormixLibraryTest;

// Forwards to the standard function, so memory still works, but has an address of its own by which
// the test can tell that the lent function was taken.
void* LentAlloc(INT_PTR argument, int kind) {
    return HostMemoryAlloc(argument, kind);
}
void LentFree(void* object, int kind) {
    HostMemoryFree(object, kind);
}

class HostHandShakeTest : public FormixLibraryTest {
protected:
    void TearDown() override {
        FormixLibraryTest::TearDown();
        // The data source is a member of the fixture, so the global pointer must be cleared before
        // the fixture is destroyed. The memory functions are global too and would carry over into
        // the next test.
        SetDefaultDataSource(nullptr);
        HostAlloc = HostMemoryAlloc;
        HostFree = HostMemoryFree;
    }
    // The context the host answers, slot by slot from 4 on.
    void Lend(std::initializer_list<void*> slots) {
        // Cuts the context to its first four entries, so the first one added lands at index 4.
        // Three added objects give size 7, with nothing at index 7 or above.
        host.context.SetSize(kHostDataSource);
        for (void* slot : slots)
            host.context.Add(slot);
    }
    CUODataSource source;
    IndicatorLineColors colours;
    CImageList images;
    CMapStringToPtr fields;
    int hostObject = 0;
    // The host lends the address of this pointer, which adds the level of indirection that slot 10
    // expects.
    void* hostObjectSlot = &hostObject;
};

TEST_F(HostHandShakeTest, EverySlotGoesWhereTheLibraryKeepsIt) {
    Lend({&source, &colours, &images, &fields, reinterpret_cast<void*>(&LentAlloc),
          reinterpret_cast<void*>(&LentFree), &hostObjectSlot});
    ZovOpenCompile(host.window, nullptr, kOpenPopup);
    EXPECT_EQ(&source, GetDefaultDataSource()) << "slot 4";
    EXPECT_EQ(&colours, GetEngineColorList()) << "slot 5";
    EXPECT_EQ(&images, Formix().treeImages) << "slot 6";
    EXPECT_EQ(&fields, GetHostFieldDictionary()) << "slot 7";
    EXPECT_EQ(&LentAlloc, HostAlloc) << "slot 8";
    EXPECT_EQ(&LentFree, HostFree) << "slot 9";
    EXPECT_EQ(&hostObject, GetEngineHostObject()) << "slot 10: the pointer kept there, not its address";
    EXPECT_EQ(host.window, CUODataSource::GetHostDataWindow()) << "the data sources ask the main program";

    ZovCloseCompile(0);
    EXPECT_EQ(nullptr, GetEngineColorList()) << "forgotten with the maps";
    EXPECT_EQ(nullptr, Formix().treeImages) << "the next opening may lend none";
    EXPECT_EQ(nullptr, GetEngineHostObject());
    EXPECT_EQ(nullptr, CUODataSource::GetHostDataWindow());
}

TEST_F(HostHandShakeTest, AShortContextLeavesTheLibrarysOwnInPlace) {
    Lend({&source, &colours, &images});
    ZovOpenCompile(host.window, nullptr, kOpenPopup);
    EXPECT_EQ(&colours, GetEngineColorList());
    EXPECT_EQ(nullptr, GetHostFieldDictionary());
    // Relies on TearDown having restored the defaults, since a missing slot leaves the current
    // function in place.
    EXPECT_EQ(&HostMemoryAlloc, HostAlloc) << "the library's own series memory";
    EXPECT_EQ(&HostMemoryFree, HostFree);
    EXPECT_EQ(nullptr, GetEngineHostObject());
}

} // namespace
