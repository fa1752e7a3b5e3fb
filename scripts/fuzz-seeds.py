#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora from the fixtures of the test suite.

The tests hold their service answers, request bodies and raw requests as string literals;
those literals that are JSON seed the JSON targets, and the requests and Range values seed
the development service's targets, next to the few hand-written seeds in fuzz/seeds/.

    scripts/fuzz-seeds.py OUTPUT_DIR
"""
import hashlib
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
RAW = re.compile(r'R"(?P<delim>[^(\s]*)\((?P<body>.*?)\)(?P=delim)"', re.S)
PLAIN = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\", "0": "\0"}

JSON_TARGETS = ["fuzz_json_decoder", "fuzz_records", "fuzz_catalog_grouping", "fuzz_json_body"]


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), text)


def literals(source):
    for match in RAW.finditer(source):
        yield match.group("body")
    for match in PLAIN.finditer(RAW.sub("", source)):
        yield unescape(match.group(1))


def is_json(text):
    try:
        json.loads(text)
    except ValueError:
        return False
    return text.strip()[:1] in ("{", "[")


def write(directory, data):
    directory.mkdir(parents=True, exist_ok=True)
    name = hashlib.sha1(data).hexdigest()
    (directory / name).write_bytes(data)


def main():
    out = pathlib.Path(sys.argv[1])
    for source in sorted((ROOT / "tests").rglob("*.cpp")):
        text = source.read_text(encoding="utf-8", errors="replace")
        for literal in literals(text):
            data = literal.encode("utf-8")
            if len(data) > 64 * 1024:
                continue
            if is_json(literal):
                for target in JSON_TARGETS:
                    write(out / target, data)
            elif literal.startswith(("/api/", "/dl", "/img/", "/qr/", "/activate", "/token")):
                head = f"GET {literal} HTTP/1.1\r\nHost: 127.0.0.1:8787\r\n\r\n"
                write(out / "fuzz_request_head", b"\x07" + head.encode("utf-8"))
            elif literal.startswith("bytes="):
                write(out / "fuzz_byte_ranges", b"\x00\x10\x00\x00" + data)
    for seeds in (ROOT / "fuzz" / "seeds").iterdir():
        for seed in seeds.iterdir():
            write(out / seeds.name, seed.read_bytes())


if __name__ == "__main__":
    main()
