// Libraries the program loads keep their application object and dialog tables to themselves: their
// own code finds them first, the program's code never does, and unloading takes them away.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "platform/window/dialog_template.h"
#include "platform/window/win_app.h"

namespace {

// Owns one dlopen handle. Close clears the handle, so a test can unload a library early and the
// destructor then does not close it a second time.
struct Probe {
    // RTLD_LOCAL keeps each library's symbols to itself, so both probes can export the same
    // function names and dlsym on the handle picks the right one.
    explicit Probe(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~Probe() { Close(); }
    void Close() {
        if (handle)
            dlclose(handle);
        handle = nullptr;
    }
    // A symbol that is not found yields a value-initialised Result, which is null for the pointer
    // types used here.
    template <typename Result> Result Call(const char* name) const {
        auto function = reinterpret_cast<Result (*)()>(dlsym(handle, name));
        return function ? function() : Result{};
    }
    std::string Caption() const {
        const char* caption = Call<const char*>("ProbeDialogCaption");
        return caption ? caption : "(none)";
    }
    void* handle;
};

// Looks the table up from the program's own code, while Probe::Caption asks from inside the
// library.
std::string ProgramCaption() {
    const platform::DialogTemplate* table = platform::FindDialogTemplate(4242);
    return table ? table->caption : "(none)";
}

TEST(WinAppLibraryTest, EachLibraryFindsItsOwnApplicationAndDialogs) {
    CWinApp programApp("program");
    Probe first(LMR_APP_PROBE_FIRST);
    Probe second(LMR_APP_PROBE_SECOND);
    ASSERT_TRUE(first.handle && second.handle);
    EXPECT_EQ(AfxGetApp(), &programApp);
    EXPECT_EQ(first.Call<CWinApp*>("ProbeAfxGetApp"), first.Call<CWinApp*>("ProbeOwnApp"));
    EXPECT_EQ(second.Call<CWinApp*>("ProbeAfxGetApp"), second.Call<CWinApp*>("ProbeOwnApp"));
    // Different objects, so the two probes cannot both have fallen back to the program's
    // application object.
    EXPECT_NE(first.Call<CWinApp*>("ProbeOwnApp"), second.Call<CWinApp*>("ProbeOwnApp"));
    {
        // Lives only for this block; while it does, the same number 4242 has three tables and each
        // asker must get its own.
        const platform::DialogResource programDialog(platform::DialogTemplate{4242, "program", WS_POPUP});
        EXPECT_EQ(ProgramCaption(), "program");
        EXPECT_EQ(first.Caption(), "first");
        EXPECT_EQ(second.Caption(), "second");
    }
    // Without a table of its own the program finds the one there is.
    EXPECT_EQ(ProgramCaption(), "second");
    // With the latest library gone, the program's search falls back to the one loaded before it.
    second.Close();
    EXPECT_EQ(ProgramCaption(), "first");
    EXPECT_EQ(first.Caption(), "first");
    first.Close();
    EXPECT_EQ(ProgramCaption(), "(none)");
    EXPECT_EQ(AfxGetApp(), &programApp);
}

TEST(WinAppLibraryTest, TheProgramsLatestApplicationIsTheOneItFinds) {
    CWinApp programApp("program");
    EXPECT_EQ(AfxGetApp(), &programApp);
    {
        // Destroyed at the end of the block, after which the earlier object must be found again.
        CWinApp later("later");
        EXPECT_EQ(AfxGetApp(), &later);
    }
    EXPECT_EQ(AfxGetApp(), &programApp);
}

} // namespace
