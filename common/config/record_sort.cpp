#include "common/config/record_sort.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

template <typename T> T LoadSortKey(const void* p) {
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

template <typename T> int CompareSortValues(const void* a, const void* b) {
    const T x = LoadSortKey<T>(a);
    const T y = LoadSortKey<T>(b);
    if (x > y)
        return 1;
    if (x < y)
        return -1;
    return 0;
}

// A NUL past the first byte ends a text key; a NUL at the first byte does not.
size_t SortTextLength(const unsigned char* text, size_t width) {
    if (width < 2)
        return width;
    const void* nul = std::memchr(text + 1, 0, width - 1);
    return nul ? static_cast<size_t>(static_cast<const unsigned char*>(nul) - text) : width;
}

int CompareSortTexts(const void* a, const void* b, int width) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    const size_t length = std::min(SortTextLength(x, width), SortTextLength(y, width));
    for (size_t i = 0; i < length; ++i) {
        if (x[i] != y[i])
            return static_cast<int>(x[i]) - static_cast<int>(y[i]);
    }
    return 0;
}

// The records of a descriptor with one swap buffer, compared in one direction.
class SortedRange {
public:
    SortedRange(const SortDescriptor& d, int direction)
        : base_(static_cast<BYTE*>(d.base)), size_(d.recordSize), keyOffset_(d.keyOffset),
          keyType_(d.keyType), direction_(direction), swap_(d.recordSize) {}

    BYTE* Record(LONG i) const { return base_ + static_cast<ptrdiff_t>(i) * size_; }
    // The comparison of records i and j in the sort's direction.
    int Compare(LONG i, LONG j) const {
        return direction_ * CompareRecordKeys(Record(i) + keyOffset_, Record(j) + keyOffset_, keyType_);
    }
    void Swap(LONG i, LONG j) {
        if (i == j)
            return;
        std::memcpy(swap_.data(), Record(i), size_);
        std::memcpy(Record(i), Record(j), size_);
        std::memcpy(Record(j), swap_.data(), size_);
    }

    // Moves the middle record to hi, partitions lo..hi around its key and returns its final place.
    LONG PartitionAroundMiddle(LONG lo, LONG hi) {
        Swap(lo + (hi - lo) / 2, hi);
        LONG i = lo;
        LONG j = hi - 1;
        for (;;) {
            while (i < hi && Compare(i, hi) < 0)
                ++i;
            while (j > i && Compare(j, hi) > 0)
                --j;
            if (i >= j)
                break;
            Swap(i, j);
            ++i;
            --j;
        }
        Swap(i, hi);
        return i;
    }

    void InsertionPass(LONG first, LONG last) {
        for (LONG i = first + 1; i <= last; ++i) {
            for (LONG j = i; j > first && Compare(j, j - 1) < 0; --j)
                Swap(j, j - 1);
        }
    }

private:
    BYTE* base_;
    SHORT size_;
    SHORT keyOffset_;
    SHORT keyType_;
    int direction_;
    std::vector<BYTE> swap_;
};

bool SortableRange(const SortDescriptor* d) {
    return d && d->base && d->recordSize > 0 && d->last > d->first;
}

// Partitions with an explicit stack of `capacity` ranges and leaves ranges of ten or fewer records
// to the final insertion pass; a full stack ends the partitioning and the insertion pass completes
// the sort.
void QuickSortWithStack(const SortDescriptor* d, int direction, size_t capacity) {
    if (!SortableRange(d))
        return;
    SortedRange range(*d, direction);
    if (d->last - d->first == 1) {
        if (range.Compare(d->first, d->last) > 0)
            range.Swap(d->first, d->last);
        return;
    }
    constexpr LONG kLeftToInsertion = 9;
    std::vector<std::pair<LONG, LONG>> stack;
    stack.reserve(capacity);
    stack.emplace_back(d->first, d->last);
    bool full = false;
    while (!stack.empty() && !full) {
        const auto [lo, hi] = stack.back();
        stack.pop_back();
        const LONG p = range.PartitionAroundMiddle(lo, hi);
        const std::pair<LONG, LONG> parts[] = {{lo, p - 1}, {p + 1, hi}};
        for (const auto& part : parts) {
            if (part.second - part.first + 1 <= kLeftToInsertion)
                continue;
            if (stack.size() == capacity) {
                full = true;
                break;
            }
            stack.push_back(part);
        }
    }
    range.InsertionPass(d->first, d->last);
}

} // namespace

int CompareRecordKeys(const void* a, const void* b, int keyType) {
    switch (keyType) {
    case kSortKeyDouble:
        return CompareSortValues<double>(a, b);
    case kSortKeyFloat:
        return CompareSortValues<float>(a, b);
    case kSortKeyWord:
        return CompareSortValues<WORD>(a, b);
    case kSortKeyShort:
        return CompareSortValues<SHORT>(a, b);
    case kSortKeyDword:
    case kSortKeyUnsigned:
        return CompareSortValues<DWORD>(a, b);
    case kSortKeyLong:
    case kSortKeySigned:
        return CompareSortValues<LONG>(a, b);
    default:
        return keyType > 0 ? CompareSortTexts(a, b, keyType) : 0;
    }
}

LONG SearchSortedRecords(const SortDescriptor* d, const void* key, BOOL ascending) {
    if (!d || !key || !d->base || d->recordSize <= 0 || d->last < d->first)
        return -1;
    const auto* base = static_cast<const BYTE*>(d->base);
    LONG lo = d->first;
    LONG hi = d->last;
    while (lo <= hi) {
        const LONG mid = static_cast<LONG>((static_cast<int64_t>(lo) + hi) / 2);
        const BYTE* record = base + static_cast<ptrdiff_t>(mid) * d->recordSize;
        const int c = CompareRecordKeys(record + d->keyOffset, key, d->keyType);
        if (c == 0)
            return mid;
        if (ascending ? c <= 0 : c >= 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

void QuickSortAscending(const SortDescriptor* descriptor) {
    QuickSortWithStack(descriptor, 1, 1000);
}

void QuickSortDescending(const SortDescriptor* descriptor) {
    QuickSortWithStack(descriptor, -1, 100);
}

// The last record's key is the pivot. Recursing only into the smaller side and looping on the larger
// keeps the depth logarithmic even when many keys are equal.
void QuickSortRecursive(SortDescriptor* d) {
    if (!SortableRange(d))
        return;
    SortedRange range(*d, 1);
    while (d->last - d->first >= 2) {
        const LONG first = d->first;
        const LONG last = d->last;
        LONG i = first;
        LONG j = last;
        for (;;) {
            while (i < last && range.Compare(i, last) <= 0)
                ++i;
            while (j > i && range.Compare(j, last) >= 0)
                --j;
            if (i >= j)
                break;
            range.Swap(i, j);
        }
        range.Swap(i, last);
        SortDescriptor smaller = *d;
        if (i - first < last - i) {
            smaller.first = first;
            smaller.last = i - 1;
            d->first = i + 1;
        } else {
            smaller.first = i + 1;
            smaller.last = last;
            d->last = i - 1;
        }
        QuickSortRecursive(&smaller);
    }
    if (d->last - d->first == 1 && range.Compare(d->first, d->last) > 0)
        range.Swap(d->first, d->last);
}

char* CopyTrimmedRight(char* destination, const char* source, int length) {
    size_t n = length > 0 ? strnlen(source, static_cast<size_t>(length)) : 0;
    while (n > 0 && source[n - 1] == ' ')
        --n;
    std::memmove(destination, source, n);
    destination[n] = '\0';
    return destination;
}
