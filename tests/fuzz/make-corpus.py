#!/usr/bin/env python3
"""Writes the small seed corpus of the fuzz targets into tests/fuzz/corpus/.

Each seed is a well-formed instance of what the target parses (a bank image,
a multi record, an FX chain record, a program record) plus a damaged variant,
so the fuzzer starts inside the formats instead of having to discover them.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def u16(v):
    return struct.pack(">H", v & 0xFFFF)


def u32(v):
    return struct.pack(">I", v & 0xFFFFFFFF)


def name20(text):
    return text.encode("ascii")[:20].ljust(20, b" ")


def parameter_list(entries):
    out = u16(258) + u16(len(entries))
    for uid, controller, text in entries:
        out += b"\x00\x01" + u16(uid) + u16(controller) + u16(len(text)) + text
    return out


def program(layers, organ=False):
    r = bytearray(name20("Seed Program") + b"ZP8" + bytes([4, 7]))
    r += bytes(249 - len(r))
    r[30], r[31], r[60] = 4 if organ else 1, 1, layers
    r[157] = ord("x") if organ else 0
    for i in range(layers):
        layer = bytearray(318)
        layer[2], layer[3] = 24, 108
        layer[142:144] = u16(100 + i)
        layer[290:310] = name20("LayerNameHere0123456")
        layer[310:318] = b"LayerRFU"
        r += layer
    if layers < 32:
        r += b"\x00"
    r += parameter_list([(1, 12, b"Drawbar 16'"), (2, 13, b"Cutoff\x00")])
    entries = [(1, 1, 100, 12), (1, 2, 0xFF, 13), (4, 3, 5, 22), (2, 4, 6, 23), (0, 5, 7, 1)]
    r += u16(3) + u16(len(entries)) + b"".join(bytes(e) for e in entries)
    r += bytes(12)
    return bytes(r)


def zone(extended, controllers, switches, step):
    z = bytearray(35)
    z[2], z[3], z[18], z[19] = 1, 1, 0, 127
    last_empty = False
    for full, mark, full_size, empty_size in (
        (controllers, 3, 53, 3),
        (switches, 4, 157 if extended else 153, 4),
    ):
        head = bytearray(8)
        if last_empty:
            head[0] = 0xFF
        head[5:8] = u32(len(full))[:3]
        z += head
        last_empty = False
        if not full:
            continue  # the count's low byte (0) is the next section's first byte
        for e, is_full in enumerate(full):
            entry = bytearray(full_size if is_full else empty_size)
            if e == 0:
                entry[0] = len(full) & 0xFF
            elif last_empty:
                entry[0] = 0xFF
            if is_full:
                entry[mark] = 0 if mark == 3 else 1
            z += entry
            last_empty = not is_full
    sizes = [10, 12, 21, 39, 9]
    for item in range(8):
        t = item % 5
        data = bytearray(sizes[t])
        if item == 0 and last_empty:
            data[0] = 0xFF
        data[3:7] = u32(t)
        z += data
    z += bytes(4)
    r = len(z)
    z += bytes(52)
    z[r + 17:r + 19] = u16(12000)
    if step:
        z[r + 42] = 1
        for length, pad in ((16, 5), (8, 5), (4, 3)):
            z += bytes([length]) + bytes(length + pad)
        z += bytes(6) + bytes([12]) + bytes(7)
    else:
        z += bytes(6) + bytes([0, 0, 0, 1, 0, 0, 10]) + bytes(9) + bytes(6)
    d = len(z)
    z += bytes(44)
    z[d + 19:d + 21] = u16(12000)
    t0 = len(z)
    z += bytes(5) + bytes(4 + 4 * 3)
    z[t0 + 1:t0 + 3] = u16(1)
    z[t0 + 8:t0 + 10] = u16(3)
    for e, (cc, value) in enumerate(((7, 100), (10, 64), (91, 30))):
        at = t0 + 9 + 4 * e
        z[at + 2], z[at + 3] = cc, value
    z += bytes(3)
    return bytes(z)


def multi(extended, zones):
    common = 462 if extended else 369
    r = bytearray(name20("Seed Multi") + b"ZP8" + bytes([3, 11 if extended else 10]))
    r += bytes(common - len(r))
    r[67 if extended else 49] = len(zones)
    for z in zones:
        r += z
    return bytes(r)


def fx_chain(types, count=None):
    r = bytearray(name20("Seed Chain") + b"ZP8" + bytes([2, 5]))
    r += bytes(380 - len(r))
    r[30] = 20
    r[379] = len(types) if count is None else count
    for t in types:
        r += u16(t) + bytes(4) + u16(6) + bytes(12)
    r += parameter_list([(100, 12, b"FX Mix"), (101, 200, b"Decay")])
    return bytes(r)


def bank(head, tag, inner_head, inner_tail, tail, bank_head, bank_tail, records, slots):
    out = bank_head
    for slot in range(1, slots + 2):
        digits = b"%04d" % slot
        out += tag + digits + inner_head + records.get(slot, b"") + inner_tail + tail + digits
    return out + bank_tail


def host_program(name, programs, multi, mode):
    out = name.ljust(24, b" ") + b"".join(u16(p) for p in programs) + u16(multi) + bytes([mode])
    out += u16(1) + bytes([0, 0]) + u16(1) + bytes([0, 0])
    return out + bytes(300 - len(out))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    small = program(1)
    organ = program(1, organ=True)
    prog_bank = bank(None, b"Prog*Dat*>", b"Prog_Dat*>", b"<Prog_Dat*", b"<Prog*Dat*", b"Prog*Bank>",
                     b"<Prog*Bank", {1: small[:300], 3: name20("Short") + bytes(30)}, 4)
    keymaps = bank(None, b"KeyM*Dat*>", b"", b"", b"<KeyM*Dat*", b"KeyM*Bank>", b"<KeyM*Bank",
                   {1: name20("Grand") + bytes(60), 2: name20("Rhodes") + bytes(40)}, 3)
    # Kind selector 0 = programs, 3 = key maps; slot count selector 4 and 3.
    write("fuzz_bank_load", "programs", bytes([0, 4]) + prog_bank)
    write("fuzz_bank_load", "keymaps", bytes([3, 3]) + keymaps)
    damaged = prog_bank.replace(b"Prog*Dat*>0002", b"Prog*Dat*X0002").replace(b"<Prog*Bank", b"")
    write("fuzz_bank_load", "programs-damaged", bytes([0, 4]) + damaged)

    ext = multi(True, [zone(True, [True, False, True], [False, True], False),
                       zone(True, [False, False], [True], True)])
    short = multi(False, [zone(False, [True], [False, False, True], False), zone(False, [], [], True)])
    write("fuzz_multi_walk", "extended", ext)
    write("fuzz_multi_walk", "short", short)
    huge = bytearray(ext)
    huge[462 + 35 + 5:462 + 35 + 9] = b"\xff\xff\xff\xff"
    write("fuzz_multi_walk", "huge-count", bytes(huge))

    write("fuzz_fx_chain_walk", "chain", fx_chain([1, 150, 404]))
    write("fuzz_fx_chain_walk", "absurd-count", fx_chain([1], count=127))

    write("fuzz_program_blocks", "one-layer", small)
    write("fuzz_program_blocks", "organ", organ)

    # Arpeggiator settings: the step lists follow the step count at byte 51.
    def arp_steps(n):
        b = bytearray(4 * n + 74)
        b[41], b[51] = 1, n
        for k in range(n):
            b[52 + k], b[n + 58 + k], b[2 * n + 64 + k], b[3 * n + 74 + k] = k, 100, 50, 1
        return bytes(b)
    write("fuzz_arp_settings", "classic", bytes([0, 0, 0, 0, 0, 127, 1, 0, 0, 0, 0, 0, 0, 4, 0, 50, 0x2E, 0xE0]) + bytes(48))
    write("fuzz_arp_settings", "steps-16", arp_steps(16))
    write("fuzz_arp_settings", "steps-48", arp_steps(48))
    write("fuzz_arp_settings", "cut-short", arp_steps(48)[:-1])
    huge_steps = bytearray(arp_steps(8))
    huge_steps[51] = 200
    write("fuzz_arp_settings", "huge-count", bytes(huge_steps))

    # State chunks: control byte (bit 0 current-program chunk, bit 1 header
    # added by the target), then the chunk.
    block = host_program(b"Tonight", [1 + c for c in range(16)], multi=300, mode=2)
    write("fuzz_state_chunks", "bank", bytes([0]) + b"TorenPluginBank" + b"Version100" + block * 64)
    write("fuzz_state_chunks", "bank-longer", bytes([0]) + b"TorenPluginBank" + b"Version100" + block * 65)
    write("fuzz_state_chunks", "program", bytes([1]) + b"TorenPluginSettings" + b"Version100" + block)
    write("fuzz_state_chunks", "program-body", bytes([3]) + block)
    write("fuzz_state_chunks", "program-short", bytes([1]) + b"TorenPluginSettings" + b"Version100" + block[:299])

    # Arrangement libraries: control byte (bit 0: the target heads the first
    # arrangement), then the file: a count, then each entry's length and its
    # 256-byte name, 44 zero bytes and arrangement, numbers as ten 7-bit digits.
    def number10(n):
        return bytes((n >> (7 * i)) & 0x7F for i in range(10))

    def library(entries):
        out = number10(len(entries))
        for e in entries:
            out += number10(len(e)) + e
        return out

    def entry(name, arrangement):
        return name.ljust(256, b"\0") + bytes(44) + arrangement

    chunk = b"TorenPluginSettings" + b"Version100" + block
    two = library([entry(b"Tonight", chunk), entry(b"Other Set", chunk[:100])])
    write("fuzz_arrangement_library", "two-entries", bytes([0]) + two)
    write("fuzz_arrangement_library", "headed-body", bytes([1]) + library([entry(b"Body", b"Version100" + block)]))
    write("fuzz_arrangement_library", "truncated", bytes([0]) + two[:-150])
    past = bytearray(two)
    second = 10 + 10 + len(entry(b"Tonight", chunk))
    past[second:second + 10] = number10(1 << 40)
    write("fuzz_arrangement_library", "length-past-end", bytes([0]) + bytes(past))
    write("fuzz_arrangement_library", "empty", bytes([0]) + number10(0))


if __name__ == "__main__":
    main()
