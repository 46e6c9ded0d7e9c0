#pragma once
// The setting bundles servers keep newer copies of: each archive's file name in the settings folder
// and the folder kind it unpacks into. The settings, the page files, the extension libraries and
// the pages trusted with page commands (folder kinds 4, 5, 23 and 28) are no bundle's: no byte a
// server sends becomes a setting, a page file, a loadable library or a trusted page that way.

struct SettingBundle {
    int folderKind;
    const char* name;
};

inline constexpr SettingBundle kSettingBundles[] = {
    {27, "selfBlock.zip"},         {24, "_selfSplitDir.zip"},          {25, "_selfSplitRestoreDir.zip"},
    {26, "_selfSplitSetting.zip"}, {30, "_selfSplitStockPoolDir.zip"}, {48, "_selfIpAddr.zip"}};

// Whether the folder kind is one a bundle unpacks into.
constexpr bool IsSettingBundleFolder(int folderKind) {
    for (const SettingBundle& bundle : kSettingBundles)
        if (bundle.folderKind == folderKind)
            return true;
    return false;
}
