#!/bin/bash
# The allocation sites whose live heap grew between two of the sanitizer's heap profiles (the soak's
# heap-warm.txt and heap-end.txt), most grown first: bytes and allocations then and now, and the
# site's stack.
#     tools/walk/heap_growth.sh EARLIER LATER [SITES]
set -u
if [ $# -lt 2 ]; then
    echo "usage: $0 EARLIER LATER [SITES]" >&2
    exit 2
fi
awk -v sites="${3:-15}" '
    # A site is its stack, addresses left out, so the same site matches in both profiles.
    function close_block() {
        if (key != "") { bytes[FILENUM, key] += blockBytes; count[FILENUM, key] += blockCount; keys[key] = 1 }
        key = ""
    }
    FNR == 1 { close_block(); FILENUM++ }
    /^[0-9]+ byte\(s\) \(.*\) in [0-9]+ allocation/ {
        close_block()
        blockBytes = $1
        match($0, / in [0-9]+ allocation/)
        blockCount = substr($0, RSTART + 4, RLENGTH - 15) + 0
        next
    }
    /^    #[0-9]+ / {
        frame = $0
        sub(/^    #[0-9]+ 0x[0-9a-f]+ in /, "", frame)
        sub(/^    #[0-9]+ 0x[0-9a-f]+ /, "", frame)
        gsub(/\+0x[0-9a-f]+/, "", frame)
        # Frames of the allocator and of the standard library say nothing of the site.
        if (frame ~ /__interceptor_|operator new|asan_malloc|asan_new_delete|\/usr\/include\/c\+\+|^(void )?std::/) next
        key = key (key == "" ? "" : "\n") "    " frame
        next
    }
    /^$/ { close_block() }
    END {
        close_block()
        for (k in keys) {
            grown = bytes[2, k] - bytes[1, k]
            if (grown > 0) { order[++n] = k; growth[k] = grown }
        }
        for (i = 1; i <= n; i++)
            for (j = i + 1; j <= n; j++)
                if (growth[order[j]] > growth[order[i]]) { t = order[i]; order[i] = order[j]; order[j] = t }
        for (i = 1; i <= n && i <= sites; i++) {
            k = order[i]
            printf "+%d bytes (%d -> %d), allocations %d -> %d\n", growth[k], bytes[1, k], bytes[2, k], count[1, k], count[2, k]
            split(k, lines, "\n")
            for (l = 1; l <= 8 && l in lines; l++) print lines[l]
            print ""
        }
    }' "$1" "$2"
