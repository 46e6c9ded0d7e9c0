#pragma once
// Test support of the dialogs that take a name, an address and a port: the entries their OK refuses.
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace entry_dialog_testing {

// A name, an address and a port typed into the dialog, and the message its OK refuses them with.
struct RefusedEntry {
    const char* name;
    const char* address;
    const char* port;
    const char* message;
};

// Each entry, typed in by enter (which runs the dialog and returns how it ended), leaves the dialog open
// with exactly one message box, the entry's, after which the dialog ends with Cancel.
inline void ExpectEachRefused(const platform::testing::ModalAnswers& answers,
                              std::initializer_list<RefusedEntry> entries,
                              const std::function<INT_PTR(const RefusedEntry&)>& enter) {
    for (const RefusedEntry& entry : entries) {
        SCOPED_TRACE(entry.message);
        const size_t before = answers.MessageBoxTexts().size();
        EXPECT_EQ(IDCANCEL, enter(entry));
        const auto messages = answers.MessageBoxTexts();
        ASSERT_EQ(before + 1, messages.size());
        EXPECT_EQ(std::string(entry.message), messages.back());
    }
}

} // namespace entry_dialog_testing
