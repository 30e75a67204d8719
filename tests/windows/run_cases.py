#!/usr/bin/python3
"""Runs case files under Wine with a Windows build of mexhost, in one Wine
process for all of them.

    run_cases.py WINE DIR SUFFIX FILE...

DIR holds mexhost.exe and the modules (NAME + SUFFIX). A case file runs when
every module that its cases call exists in DIR; the others are named and
skipped. The exit status is mexhost's, or 1 when no file could run.
"""
import os
import re
import subprocess
import sys

TAGS = {"own", "octave", "ulp"}
CALLED = re.compile(r"^(?:\[[^\]]*\]\s*=\s*|[A-Za-z]\w*\s*=\s*)?([A-Za-z]\w*)")


def called_modules(path):
    """The modules that the cases of a file call (Octave-only cases aside)."""
    modules = set()
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            text = line.strip()
            if not text or text.startswith("#") or "=>" not in text:
                continue
            words = text.split("=>", 1)[0].split()
            tags = set()
            while words and words[0] in TAGS and len(words) > 1:
                tags.add(words.pop(0))
            if "octave" in tags:
                continue
            match = CALLED.match(" ".join(words))
            if match:
                modules.add(match.group(1))
    return modules


def main():
    wine, directory, suffix, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    chosen = []
    for path in files:
        missing = sorted(m for m in called_modules(path) if not os.path.exists(os.path.join(directory, m + suffix)))
        if missing:
            print(f"skipped {path}: no {', '.join(m + suffix for m in missing)} in {directory}")
        else:
            chosen.append(path)
    if not chosen:
        print(f"no case file has all its modules in {directory}")
        return 1
    print("running " + " ".join(os.path.basename(path) for path in chosen), flush=True)
    return subprocess.call([wine, os.path.join(directory, "mexhost.exe"), "--cases"] + chosen)


if __name__ == "__main__":
    sys.exit(main())
