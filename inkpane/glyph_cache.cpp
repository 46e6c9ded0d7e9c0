/*
 * Hands out image lists by size and counts the users of the one process-wide cache. A painter
 * signs on with Anmelden, gets a list, adds and deletes its images, returns the list and signs off
 * with Abmelden.
 */
#include "inkpane/glyph_cache.h"

#include <algorithm>

namespace inkpane {
namespace {

std::unique_ptr<TGlyphCache> glyphCache;
int glyphCacheNutzer = 0;

} // namespace

TGlyphList::TGlyphList(int width, int height)
    : list_(ImageList_Create(width, height, ILC_COLOR32, 4, 4)), width_(width), height_(height) {}

TGlyphList::~TGlyphList() {
    ImageList_Destroy(list_);
}

int TGlyphList::Belegen() {
    // With slots used, free, used this gives 1; with all three used it gives 3 and the image list
    // grows to four.
    const auto frei = std::find(benutzt_.begin(), benutzt_.end(), false);
    const int index = static_cast<int>(frei - benutzt_.begin());
    if (frei == benutzt_.end()) {
        benutzt_.push_back(true);
        ImageList_SetImageCount(list_, static_cast<UINT>(benutzt_.size()));
    } else {
        *frei = true;
    }
    ++count_;
    return index;
}

int TGlyphList::Add(HBITMAP image) {
    const int index = Belegen();
    ImageList_Replace(list_, index, image, nullptr);
    return index;
}

void TGlyphList::Delete(int index) {
    // Ignoring a slot that is out of range or already free keeps count_ equal to the number of
    // used slots.
    if (index < 0 || index >= static_cast<int>(benutzt_.size()) || !benutzt_[static_cast<size_t>(index)])
        return;
    benutzt_[static_cast<size_t>(index)] = false;
    --count_;
}

TGlyphList* TGlyphCache::GetList(int width, int height) {
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it)
        if ((*it)->Width() == width && (*it)->Height() == height)
            return it->get();
    lists_.push_back(std::make_unique<TGlyphList>(width, height));
    return lists_.back().get();
}

void TGlyphCache::ReturnList(TGlyphList* list) {
    // A list still in use stays for its other users; once freed, the pointer is invalid.
    if (!list || list->Count() != 0)
        return;
    std::erase_if(lists_, [list](const std::unique_ptr<TGlyphList>& l) { return l.get() == list; });
}

TGlyphCache& TGlyphCache::Anmelden() {
    if (!glyphCache)
        glyphCache = std::make_unique<TGlyphCache>();
    ++glyphCacheNutzer;
    return *glyphCache;
}

void TGlyphCache::Abmelden() {
    // If lists remain, the cache outlives its last user and the next Anmelden takes it up again.
    if (--glyphCacheNutzer == 0 && glyphCache && glyphCache->Empty())
        glyphCache.reset();
}

TGlyphCache* TGlyphCache::Aktiv() {
    return glyphCache.get();
}

} // namespace inkpane
