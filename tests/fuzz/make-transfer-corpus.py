#!/usr/bin/env python3
"""Writes the seed corpus of the object transfer fuzz targets into
tests/fuzz/corpus/: well-formed object messages and dumps (as the dispatcher
hands them on, without 0xF0) and a few operation sequences for the reader.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
HEAD = bytes([0x07, 0x41, 0x01, 0x00])


def num(v, groups):
    out = b""
    for _ in range(groups):
        out += bytes([v & 0x7F])
        v >>= 7
    return out


def pack(data):
    out = b""
    for start in range(0, len(data), 7):
        group = data[start:start + 7]
        carry = 0
        for k, b in enumerate(group):
            out += bytes([((b << k) & 0x7F) | carry])
            carry = b >> (7 - k)
        out += bytes([carry])
    return out


def info_reply(kind, oid, size, name=b"Seed Object"):
    return HEAD + bytes([0x5A, 0x05, 0]) + num(kind, 2) + num(oid, 2) + num(size, 3) + b"\0" + name.ljust(20)[:20] + b"\xF7"


def data_reply(kind, oid, offset, data):
    return HEAD + bytes([0x5A, 0x01, 0]) + num(kind, 2) + num(oid, 2) + num(offset, 3) + num(len(data), 3) + pack(data) + b"\0\0\xF7"


def dump(type_, part, selector, index, data, name=None):
    body = HEAD + bytes([type_, 0, 0, part, selector, index, 1])
    if name is not None:
        body += name.ljust(20)[:20]
    return body + pack(data) + b"\xF7"


def write(target, name, content):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(content)


def main():
    blob = bytes((i * 37 + 11) & 0xFF for i in range(300))
    write("fuzz_object_messages", "info", info_reply(138, 1025, 5000))
    write("fuzz_object_messages", "data", data_reply(138, 1025, 2048, blob))
    write("fuzz_object_messages", "refusal", HEAD + bytes([0x5A, 0x03, 0]) + num(138, 2) + num(1500, 2) + b"\x04\xF7")
    write("fuzz_object_messages", "ack", HEAD + bytes([0x5A, 0x02, 0]) + num(156, 2) + num(8000, 2) + num(4096, 3) + b"\xF7")

    # Reader: start a run of programs 1024-1026, then info, pieces, refusal.
    run = bytes([0, 0, 0x04, 0x00, 5])
    write("fuzz_object_transfer", "run", run + bytes([1] + [65] * 20 + [0x0B, 0xB8, 2, 0, 2, 0, 2, 0, 3, 1] + [0x10, 0] * 3))
    write("fuzz_object_transfer", "write", bytes([2, 3, 0x1F, 0x40, 6]) + bytes([4, 4, 4, 0x44, 3, 4, 4]))
    write("fuzz_object_transfer", "single", bytes([1, 1, 0, 7, 0, 1] + [66] * 20 + [0, 100, 2, 0, 0x45, 7]))

    write("fuzz_edit_buffer_dumps", "layer", dump(2, 3, 1, 5, bytes(318)))
    write("fuzz_edit_buffer_dumps", "common", dump(11, 0, 0, 0, bytes(45), b"Multi Name"))
    write("fuzz_edit_buffer_dumps", "master3", dump(4, 0, 3, 0, bytes(200)))
    write("fuzz_edit_buffer_dumps", "zone", dump(11, 0, 2, 1, bytes(900)))


if __name__ == "__main__":
    main()
