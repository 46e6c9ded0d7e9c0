#pragma once
// The state images of the program's push buttons, shared between buttons of one size: one image
// list per size, whose freed slots are used again instead of shrinking the list.
#include <memory>
#include <vector>

#include "platform/gdi/image_list.h"

namespace inkpane {

class TGlyphList {
public:
    TGlyphList(int width, int height);
    ~TGlyphList();
    TGlyphList(const TGlyphList&) = delete;
    TGlyphList& operator=(const TGlyphList&) = delete;

    // The image takes the first free slot; returns the slot.
    int Add(HBITMAP image);
    // The slot becomes free; its image stays until the slot is used again.
    void Delete(int index);
    int Count() const { return count_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    HIMAGELIST Handle() const { return list_; }

private:
    int Belegen();

    HIMAGELIST list_;
    int width_;
    int height_;
    std::vector<bool> benutzt_;
    int count_ = 0;
};

class TGlyphCache {
public:
    // The list of that size, searched from the newest; made when there is none.
    TGlyphList* GetList(int width, int height);
    // A list that holds no image any more is freed.
    void ReturnList(TGlyphList* list);
    bool Empty() const { return lists_.empty(); }

    // The one cache of the process: made with the first painter, freed with the last when empty.
    static TGlyphCache& Anmelden();
    static void Abmelden();
    static TGlyphCache* Aktiv();

private:
    std::vector<std::unique_ptr<TGlyphList>> lists_;
};

} // namespace inkpane
