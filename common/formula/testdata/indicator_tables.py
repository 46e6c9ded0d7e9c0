#!/usr/bin/env python3
"""Writes the reference tables of the SAR and WINNER tests, computed from the rules of the two
indicators alone: sar_4_2_20.csv and winner.csv beside this script. Floats are emulated by
rounding every single-precision result through struct, as the chip buckets and the SAR factor
are kept in 32-bit floats."""
import os
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def sar_table():
    closes = [100 + 3 * i for i in range(10)]
    closes += [closes[-1] - 4 * (i + 1) for i in range(10)]
    closes += [closes[-1] + 3 * (i + 1) for i in range(10)]
    highs = [c + 2 for c in closes]
    lows = [c - 2 for c in closes]
    start, step, limit = 4, f32(2 / 100), f32(20 / 100)
    largest = f32(limit - step)
    sar, direction, steps, increment = 0.0, 1, 0, f32(0)
    prev_high = prev_low = f32(0)
    rows = []
    for i in range(len(closes)):
        if i < start:
            rows.append((highs[i], lows[i], None, None))
            continue
        if i == start:
            max_high, min_low = max(highs[:i]), min(lows[:i])
            prev_high, prev_low = f32(highs[i - 1]), f32(lows[i - 1])
            r = min_low + step * (highs[i - 1] - min_low)
            if r > min_low and lows[i] >= r:
                direction, sar = 1, r
            else:
                direction, sar = -1, max(max_high, highs[i])
        else:
            increment = f32(0) if steps == 0 else min(increment, largest)
            factor = f32(step + increment)
            if direction > 0:
                r = sar + factor * (prev_high - sar)
                if r > sar and r <= lows[i]:
                    sar, steps, increment = r, steps + 1, factor
                else:
                    sar, direction, increment = max(highs[i - steps:i + 1]), -1, f32(0)
                    steps = 0
            else:
                r = sar + factor * (prev_low - sar)
                if r < sar and r >= highs[i]:
                    sar, steps, increment = r, steps + 1, factor
                else:
                    sar, direction, increment = min(lows[i - steps:i + 1]), 1, f32(0)
                    steps = 0
            prev_high, prev_low = f32(highs[i]), f32(lows[i])
        rows.append((highs[i], lows[i], sar, direction))
    return rows


def winner_table():
    capital = f32(10000)
    # high, low, volume, price asked for; bar 3 turns over the whole capital.
    bars = [(12, 10, 2000, 11), (13, 11, 3000, 12), (15, 12, 1000, 13),
            (14, 13, 10000, 13), (16, 14, 4000, 15), (15, 11, 2500, 16)]
    top = f32(min(max(b[0] for b in bars), 200000))
    bottom = f32(max(min(b[1] for b in bars), 0.001))
    d = f32(top - bottom)
    scale = f32(100 if d < 10 else 50 if d < 20 else 20 if d < 40 else 10 if d < 100 else 1 if d < 1000 else 0.01)
    count = int(f32(f32(d * scale) + 10))
    base = int(f32(bottom * scale))
    chips = [f32(0)] * count
    rows = []
    for i, (high, low, volume, price) in enumerate(bars):
        high, low, volume = f32(high), f32(low), f32(volume)
        offset = max(int(f32(f32(low * scale) + 0.5)), base) - base
        span = int(f32(f32(f32(high - low) * scale) + 0.5))
        keep = f32(1 - f32(volume / capital))
        if volume > 0 and high <= top and span > 0 and max(keep, 0) < 1:
            keep = max(keep, f32(0))
            share = f32((capital if i == 0 else volume) / span)
            chips = [f32(c * keep) for c in chips]
            for k in range(offset, min(offset + span, count)):
                chips[k] = f32(chips[k] + share)
            total = f32(0)
            for c in chips:
                total = f32(total + c)
            if total > 0:
                factor = f32(capital / total)
                chips = [f32(c * factor) for c in chips]
        x = f32(price)
        if x > top:
            share_below = 1.0
        elif x < bottom:
            share_below = 0.0
        else:
            held = f32(0)
            for k in range(0, min(int(f32(x * scale)) - base, count - 1) + 1):
                held = f32(held + chips[k])
            share_below = f32(1 - max(0.0, f32(1 - f32(held / capital))))
        rows.append((high, low, volume, price, share_below))
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'sar_4_2_20.csv'), 'w') as out:
        out.write('high,low,sar,direction\n')
        for high, low, sar, direction in sar_table():
            out.write(f'{high},{low},{"" if sar is None else repr(float(sar))},'
                      f'{"" if direction is None else direction}\n')
    with open(os.path.join(here, 'winner.csv'), 'w') as out:
        out.write('high,low,volume,price,winner\n')
        for high, low, volume, price, share in winner_table():
            out.write(f'{high:g},{low:g},{volume:g},{price},{share!r}\n')


if __name__ == '__main__':
    main()
