#!/usr/bin/env python3
"""Writes the configuration installed with the game, data/Config/data.bin, from its readable source
data/Config/default-config.json, in the byte form of the game's save files ("FGSAVE1 GameConfig",
a line break, then the document as compact JSON). Run it after editing the source and commit both:

    tools/make_default_config.py [source.json] [data.bin]

The services tests check that the committed data.bin matches the source and that the game reads it."""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADER = b"FGSAVE1 GameConfig\n"


def main() -> int:
    source = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "data/Config/default-config.json"
    target = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "data/Config/data.bin"
    try:
        document = json.loads(source.read_text(encoding="utf-8"))
    except (OSError, ValueError) as failure:
        print(f"{source}: {failure}", file=sys.stderr)
        return 1
    if not isinstance(document, dict) or not document.get("levelsData"):
        print(f"{source}: needs an object with a non-empty 'levelsData'", file=sys.stderr)
        return 1
    payload = json.dumps(document, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    target.write_bytes(HEADER + payload)
    print(f"wrote {target}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
