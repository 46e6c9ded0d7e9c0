#include "lmr/frame/news_tree_fill.h"

#include "lmr/frame/news_tree_ctrl.h"

#include "common/config/user_path.h"

#include <memory>

namespace {
constexpr int kCategoryImage = 9;
constexpr int kItemImage = 2;
} // namespace

void FillNewsTreeFromFile(CNewsTreeCtrl* tree, const CString& fileName, HTREEITEM* lastItem) {
    if (tree == nullptr)
        return;
    const CString path = GetUserPath(kUserPathSettings, 0) + fileName;
    const std::vector<InfoTreeSection> sections = ReadInfoTreeFile(path, IsSelectStockTreeFile(fileName));
    // FIXME: the information rights of the account do not narrow the sections and items yet.
    for (const InfoTreeSection& section : sections) {
        HTREEITEM node = nullptr;
        HTREEITEM from = tree->GetRootItem();
        size_t found = 0;
        for (; found < section.categories.size(); ++found) {
            HTREEITEM item = tree->FindItemByText(section.categories[found], from);
            if (item == nullptr)
                break;
            node = item;
            from = item;
        }
        for (size_t i = found; i < section.categories.size(); ++i)
            node = tree->InsertItem(section.categories[i], kCategoryImage, kCategoryImage,
                                    node ? node : TVI_ROOT, TVI_LAST);
        for (const InfoTreeEntry& entry : section.entries) {
            HTREEITEM item =
                tree->InsertItem(entry.caption, kItemImage, kItemImage, node ? node : TVI_ROOT, TVI_LAST);
            if (item == nullptr)
                continue;
            auto record = std::make_unique<NewsTreeNode>();
            record->kind = entry.kind;
            record->target = entry.target;
            record->section = section.name;
            record->caption = entry.caption;
            tree->AttachNode(item, std::move(record));
            if (lastItem != nullptr)
                *lastItem = item;
        }
    }
    HTREEITEM deepest = tree->GetRootItem();
    while (deepest != nullptr && tree->GetChildItem(deepest) != nullptr)
        deepest = tree->GetChildItem(deepest);
    if (deepest != nullptr)
        tree->SelectItem(deepest);
    tree->SetTreeFile(fileName);
    tree->StoreTreeChecksum();
}
