#include "common/controls/path_dialog.h"
#include "common/controls/shell_pidl.h"
#include "common/controls/shell_tree.h"
#include "common/controls/zov_file_dialog_base.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/base/file_functions.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::RunUntilIdle;

// A list from the shell allocator of items with the given data sizes (bytes after the count).
LPITEMIDLIST makeTestList(std::initializer_list<WORD> itemSizes) {
    size_t size = sizeof(WORD);
    for (WORD s : itemSizes)
        size += s;
    LPMALLOC allocator = nullptr;
    SHGetMalloc(&allocator);
    auto* bytes = static_cast<BYTE*>(allocator->Alloc(size));
    std::memset(bytes, 0, size);
    BYTE* at = bytes;
    BYTE fill = 'a';
    for (WORD s : itemSizes) {
        std::memcpy(at, &s, sizeof s);
        std::memset(at + sizeof s, fill++, s - sizeof s);
        at += s;
    }
    return reinterpret_cast<LPITEMIDLIST>(bytes);
}

// A folder that names its items in one of the three forms.
class NamingFolder : public IShellFolder {
public:
    explicit NamingFolder(UINT form) : form_(form) {}
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT EnumObjects(HWND, DWORD, IEnumIDList**) override { return E_FAIL; }
    HRESULT BindToObject(LPCITEMIDLIST, void*, REFIID, void**) override { return E_FAIL; }
    HRESULT CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) override { return S_OK; }
    HRESULT GetAttributesOf(UINT, LPCITEMIDLIST*, ULONG*) override { return S_OK; }
    HRESULT GetDisplayNameOf(LPCITEMIDLIST, DWORD, STRRET* name) override {
        name->uType = form_;
        if (form_ == STRRET_WSTR) {
            LPMALLOC allocator = nullptr;
            SHGetMalloc(&allocator);
            auto* wide = static_cast<LPWSTR>(allocator->Alloc(4 * sizeof(*name->pOleStr)));
            wide[0] = u'A';
            wide[1] = u'b';
            wide[2] = u'c';
            wide[3] = 0;
            name->pOleStr = wide;
        } else if (form_ == STRRET_OFFSET) {
            name->uOffset = offset;
        } else if (form_ == STRRET_CSTR) {
            std::memset(name->cStr, 'x', sizeof name->cStr); // no terminator at all
        }
        return S_OK;
    }
    UINT offset = 2;

private:
    UINT form_;
};

TEST(ShellPidlTest, ListsAreMeasuredJoinedAndCopiedWithinTheirBlocks) {
    CShellPidl pidl;
    LPITEMIDLIST two = makeTestList({20, 14});
    LPITEMIDLIST one = makeTestList({20});
    LPITEMIDLIST other = makeTestList({14});
    EXPECT_EQ(pidl.ListSize(two), 36u);
    EXPECT_EQ(pidl.ListSize(nullptr), 0u);
    LPITEMIDLIST joined = pidl.JoinLists(one, other);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(pidl.ListSize(joined), 36u);
    WORD first;
    std::memcpy(&first, joined, sizeof first);
    EXPECT_EQ(first, 20);
    LPITEMIDLIST copy = pidl.JoinLists(nullptr, other);
    EXPECT_EQ(pidl.ListSize(copy), 16u);
    LPMALLOC allocator = nullptr;
    SHGetMalloc(&allocator);
    LPITEMIDLIST item = pidl.CopyItemId(allocator, pidl.NextItemId(two));
    EXPECT_EQ(pidl.ListSize(item), 16u);

    // A count below 2 or one running past the block ends the walk.
    LPITEMIDLIST broken = makeTestList({20, 14});
    WORD tooLong = 900;
    std::memcpy(reinterpret_cast<BYTE*>(broken) + 20, &tooLong, sizeof tooLong);
    EXPECT_EQ(pidl.ListSize(broken), 22u);
    WORD tiny = 1;
    std::memcpy(reinterpret_cast<BYTE*>(broken) + 20, &tiny, sizeof tiny);
    EXPECT_EQ(pidl.ListSize(broken), 22u);
    EXPECT_EQ(pidl.CopyItemId(allocator, pidl.NextItemId(broken)), nullptr);
    for (LPITEMIDLIST list : {two, one, other, joined, copy, item, broken})
        allocator->Free(list);
}

TEST(ShellPidlTest, DisplayNamesComeInEachFormAndNeverFromPastTheList) {
    CShellPidl pidl;
    LPITEMIDLIST list = makeTestList({6});
    std::memcpy(reinterpret_cast<BYTE*>(list) + 2, "abc", 4);
    char out[MAX_PATH];
    NamingFolder wide(STRRET_WSTR), offset(STRRET_OFFSET), narrow(STRRET_CSTR), other(7);
    EXPECT_TRUE(pidl.ReadDisplayName(&wide, list, SHGDN_NORMAL, out));
    EXPECT_STREQ(out, "Abc");
    EXPECT_TRUE(pidl.ReadDisplayName(&offset, list, SHGDN_NORMAL, out));
    EXPECT_STREQ(out, "abc");
    offset.offset = 400;
    EXPECT_FALSE(pidl.ReadDisplayName(&offset, list, SHGDN_NORMAL, out)) << "an offset past the list";
    EXPECT_TRUE(pidl.ReadDisplayName(&narrow, list, SHGDN_NORMAL, out));
    EXPECT_EQ(std::strlen(out), 259u);
    EXPECT_FALSE(pidl.ReadDisplayName(&other, list, SHGDN_NORMAL, out));
    LPMALLOC allocator = nullptr;
    SHGetMalloc(&allocator);
    allocator->Free(list);
}

class ShellTreeTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const std::string base = platform::testing::TestProgramFolder() + "shell";
        for (const char* folder : {"", "/a", "/a/inner", "/a/inner/deep", "/b", "/c.d", "/.hidden"})
            ::mkdir((base + folder).c_str(), 0755);
        platform::testing::WriteTestFile("shell/a/file.txt", "x");
        root = platform::WindowsPathFromNative(base);
        platform::SetShellRootFolders({root});
    }
    void TearDown() override {
        platform::SetShellRootFolders({});
        RunUntilIdle();
    }
    static std::vector<std::string> Children(CShellTree& tree, HTREEITEM parent) {
        std::vector<std::string> names;
        for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child))
            names.emplace_back(tree.GetItemText(child));
        return names;
    }
    static HTREEITEM Child(CShellTree& tree, HTREEITEM parent, const char* name) {
        for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child))
            if (tree.GetItemText(child) == name)
                return child;
        return nullptr;
    }
    CString Field(CPathDialog& dialog) {
        CString text;
        dialog.GetDlgItemText(CPathDialog::kPathField, text);
        return text;
    }
    std::string root;
};

TEST_F(ShellTreeTest, FoldersFillOnceWhenOpenedAndShowButtonsOnlyWithSubFolders) {
    CPathDialog dialog(nullptr, nullptr);
    ASSERT_TRUE(dialog.Create(CPathDialog::kTemplate, nullptr));
    CShellTree& tree = dialog.Tree();
    HTREEITEM top = tree.GetRootItem();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(tree.GetItemText(top), "shell");
    EXPECT_EQ(Children(tree, top), (std::vector<std::string>{"a", "b", "c.d"}))
        << "folders only, no hidden ones";
    HTREEITEM a = Child(tree, top, "a");
    HTREEITEM b = Child(tree, top, "b");
    EXPECT_TRUE(tree.ItemHasChildren(a));
    EXPECT_FALSE(tree.ItemHasChildren(b));
    tree.Expand(a, TVE_EXPAND);
    tree.Expand(a, TVE_COLLAPSE);
    tree.Expand(a, TVE_EXPAND);
    EXPECT_EQ(Children(tree, a), std::vector<std::string>{"inner"}) << "filled once";

    // Selected before it was opened: filled on selection, and opening adds no second copy.
    HTREEITEM inner = Child(tree, a, "inner");
    tree.SelectItem(inner);
    RunUntilIdle();
    EXPECT_EQ(Children(tree, inner), std::vector<std::string>{"deep"});
    tree.Expand(inner, TVE_EXPAND);
    EXPECT_EQ(Children(tree, inner), std::vector<std::string>{"deep"});
    EXPECT_EQ(Field(dialog), CString((root + "\\a\\inner").c_str()));
    dialog.DestroyWindow();
}

TEST_F(ShellTreeTest, SelectPathOpensTheTreeDownToTheFolderAndAMissingOneIsReported) {
    CString chosen = "unchanged";
    CPathDialog dialog(nullptr, &chosen);
    ASSERT_TRUE(dialog.Create(CPathDialog::kTemplate, nullptr));
    CShellTree& tree = dialog.Tree();
    tree.SelectPath((root + "\\A\\inner\\deep").c_str());
    HTREEITEM selected = tree.GetSelectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(tree.GetItemText(selected), "deep");
    CString path;
    EXPECT_TRUE(tree.ReadSelectedPath(path));
    EXPECT_EQ(path, CString((root + "\\a\\inner\\deep").c_str()));

    std::vector<std::string> reported;
    platform::ModalAnswerHook previous =
        platform::SetModalAnswerHook([&](const platform::ModalRequest& request) {
            reported.push_back(request.caption + "|" + request.text);
            platform::ModalAnswer ok;
            ok.result = IDOK;
            return std::optional<platform::ModalAnswer>(ok);
        });
    tree.SelectPath((root + "\\missing").c_str());
    platform::SetModalAnswerHook(previous);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Folder not found|" + root + "\\missing");
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "deep") << "nothing else moved";

    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(chosen, CString((root + "\\a\\inner\\deep").c_str())) << "OK writes the shown path back";
}

TEST_F(ShellTreeTest, CancelLeavesTheCallersStringAlone) {
    CString chosen = "unchanged";
    CPathDialog dialog(nullptr, &chosen);
    ASSERT_TRUE(dialog.Create(CPathDialog::kTemplate, nullptr));
    dialog.Tree().SelectPath((root + "\\b").c_str());
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(chosen, "unchanged");
}

TEST_F(ShellTreeTest, AFileNameExistsForFilesFoldersWithABackslashAndWildCards) {
    EXPECT_TRUE(CFileName((root + "\\a\\file.txt").c_str()).Exists());
    EXPECT_TRUE(CFileName((root + "\\a\\").c_str()).Exists());
    EXPECT_TRUE(CFileName((root + "\\a\\*.txt").c_str()).Exists());
    EXPECT_FALSE(CFileName((root + "\\a\\*.doc").c_str()).Exists());
    EXPECT_FALSE(CFileName((root + "\\none").c_str()).Exists());
}

TEST_F(ShellTreeTest, TheFileDialogBaseRunsTheChooser) {
    ModalAnswers answers;
    platform::ModalAnswer chosen;
    chosen.result = IDOK;
    chosen.paths = {root + "\\a\\file.txt"};
    answers.Answer(ModalKind::OpenFile, chosen);
    CZovFileDialogBase dialog(TRUE, "txt", nullptr, OFN_HIDEREADONLY, "Text (*.txt)|*.txt||");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), CString((root + "\\a\\file.txt").c_str()));
}

} // namespace
