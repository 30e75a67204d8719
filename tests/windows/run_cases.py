#!/usr/bin/python3
"""Runs case files under Wine with a Windows build of mexhost, in one Wine
process for all of them.

    run_cases.py WINE DIR SUFFIX [--test-modules TESTDIR] FILE...

WINE is the Wine loader for the files' word size (Debian's
/usr/lib/wine/wine for 32-bit files, /usr/lib/wine/wine64 for 64-bit ones;
the /usr/bin/wine script always starts the 32-bit one when it is installed).
WINEPREFIX names the prefix, which is set up first.

DIR holds mexhost.exe and the modules (NAME + SUFFIX); TESTDIR the test
modules and the stand-in of the host's BLAS, which Wine finds through
WINEPATH. A case file runs with the first of DIR and TESTDIR that holds every
module its cases call (one mexhost process per folder); the others are named
and skipped. The exit status is mexhost's, 1 when no file could run or the
prefix could not be set up, and SKIPPED when this machine cannot execute
the loader at all (a kernel without 32-bit support cannot run the 32-bit
loader): the run is then reported as skipped, with the reason on a line
that starts with "skipped: ".
"""
import argparse
import errno
import os
import re
import subprocess
import sys

SKIPPED = 77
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


def word_size(program):
    """32 or 64, from the class byte of an ELF program's header."""
    with open(program, "rb") as header:
        return 32 if header.read(5)[4:5] == b"\x01" else 64


def unrunnable_reason(wine):
    """Why this machine cannot execute the loader at all, or None when it can.
    Only the kernel's refusal counts ("Exec format error"); a loader that
    starts and then fails is a failure of the run, not a skip."""
    try:
        subprocess.run([wine, "--version"], stdout=subprocess.DEVNULL, check=False)
    except OSError as error:
        if error.errno == errno.ENOEXEC:
            return f"this machine cannot execute {word_size(wine)}-bit programs ({wine}: {error.strerror})"
        raise
    return None


def windows_path(path):
    """The path as Wine's drive Z: (the Unix root) names it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("wine")
    parser.add_argument("directory")
    parser.add_argument("suffix")
    parser.add_argument("files", nargs="+")
    parser.add_argument("--test-modules")
    args = parser.parse_args()
    reason = unrunnable_reason(args.wine)
    if reason:
        print(f"skipped: the cases of {args.directory}: {reason}")
        return SKIPPED
    folders = [args.directory] + ([args.test_modules] if args.test_modules else [])
    chosen = {folder: [] for folder in folders}
    for path in args.files:
        modules = called_modules(path)
        holding = [f for f in folders if all(os.path.exists(os.path.join(f, m + args.suffix)) for m in modules)]
        if holding:
            chosen[holding[0]].append(path)
        else:
            missing = sorted(m + args.suffix for m in modules
                             if not os.path.exists(os.path.join(args.directory, m + args.suffix)))
            print(f"skipped {path}: no {', '.join(missing)} in {args.directory}")
    if not any(chosen.values()):
        print(f"no case file has all its modules in {' or '.join(folders)}")
        return 1
    if args.test_modules:
        os.environ["WINEPATH"] = windows_path(args.test_modules)
    if subprocess.call([args.wine, "wineboot", "--init"]) != 0:
        print(f"could not set up the Wine prefix {os.environ.get('WINEPREFIX')}")
        return 1
    status = 0
    mexhost = os.path.join(args.directory, "mexhost.exe")
    for folder, files in chosen.items():
        if not files:
            continue
        print(f"running in {folder}: " + " ".join(os.path.basename(path) for path in files), flush=True)
        path = [] if folder == args.directory else ["--path", windows_path(folder)]
        status = max(status, subprocess.call([args.wine, mexhost] + path + ["--cases"] + files))
    return status


if __name__ == "__main__":
    sys.exit(main())
