#!/usr/bin/python3
"""Reads the built Windows files with pefile and checks what a Windows host
sees of them: machine type, the single export, the imported libraries, and
every field of the resources of the 32-bit modules.

    pe_files_test.py WIN32_DIR WIN64_DIR TEST64_DIR MEXHOST DEF...

MEXHOST is the Linux build of mexhost: a module's FileDescription must be
the description that its banner prints there. DEF are the lists of host
operations (libmx.def, libmex.def, libmwblas.def) that the own host's
libraries must export (the 64-bit stand-in of the host's BLAS lives in
TEST64_DIR with the test modules). WIN32_DIR and WIN64_DIR must hold only
what a user installs or the own host: each module with its help text.
"""
import os
import re
import subprocess
import sys

import pefile

I386, AMD64 = 0x014C, 0x8664
# The files of the own host that sit beside the modules.
HOST_FILES = {"mexhost.exe", "libmx.dll", "libmex.dll", "libmat.dll", "libstdc++-6.dll",
              "libgcc_s_dw2-1.dll", "libgcc_s_seh-1.dll"}
C_RUNTIME = {"kernel32.dll", "msvcrt.dll"}
# The BLAS that a Windows host of this kind supplies to the triangular solves.
HOST_BLAS = "libmwblas.dll"
BLAS_MODULES = {"fwdsubst", "backsubst"}
MODULES_WITHOUT_LIBMEX = {"timer"}

# File and product versions of the 32-bit modules.
DEFAULT_VERSIONS = ("1.0.4.7", "1.0.4.4")
VERSIONS = {
    "exp": ("1.0.4.16", "1.0.4.4"),
    "sin": ("1.0.4.11", "1.0.4.4"), "sinh": ("1.0.4.11", "1.0.4.4"), "cosh": ("1.0.4.11", "1.0.4.4"),
    "cos": ("1.0.4.10", "1.0.4.4"), "tan": ("1.0.4.10", "1.0.4.4"), "tanh": ("1.0.4.10", "1.0.4.4"),
    "pow2": ("1.0.4.10", "1.0.4.4"), "abs": ("1.0.4.10", "1.0.4.4"),
    "timer": ("1.0.0.3", "1.0.0.2"),
}
DESCRIPTIONS = {"timer": "Read the timestamp counter of Pentium processors"}
ENGLISH_UK = 2057
STRING_FIELDS = {"Comments", "CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                 "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion"}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def exports(pe):
    if not hasattr(pe, "DIRECTORY_ENTRY_EXPORT"):
        return []
    return [symbol.name.decode() for symbol in pe.DIRECTORY_ENTRY_EXPORT.symbols if symbol.name]


def imported_libraries(pe):
    return {entry.dll.decode().lower() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])}


def banner_description(mexhost, name):
    """The description line of the module's banner in the Linux build."""
    if name in DESCRIPTIONS:
        return DESCRIPTIONS[name]
    out = subprocess.run([mexhost, "--hex", name], capture_output=True, text=True).stdout
    match = re.match(r"printed \\n(.*?)\\n", out)
    return match.group(1) if match else None


def version_text(ms, ls):
    return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"


def check_resources(pe, name, mexhost):
    where = f"{name}.dll"
    # Every resource is English (United Kingdom); the string table holds the two markers.
    if not check(hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"), f"{where}: no resources"):
        return
    strings = {}
    kinds = set()
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        kinds.add(kind.id)
        for entry in kind.directory.entries:
            for language in entry.directory.entries:
                check(language.id == ENGLISH_UK, f"{where}: resource {kind.id}/{entry.id} in language {language.id}")
            if kind.id == pefile.RESOURCE_TYPE["RT_STRING"]:
                strings.update({k: v for k, v in getattr(entry.directory, "strings", {}).items() if v})
    check(kinds == {pefile.RESOURCE_TYPE["RT_STRING"], pefile.RESOURCE_TYPE["RT_VERSION"]},
          f"{where}: resource types {sorted(kinds)}")
    check(strings == {100: "MATLAB R11 native", 101: "not inlined"}, f"{where}: string table {strings}")

    file_version, product_version = VERSIONS.get(name, DEFAULT_VERSIONS)
    fixed = pe.VS_FIXEDFILEINFO[0]
    check(version_text(fixed.FileVersionMS, fixed.FileVersionLS) == file_version, f"{where}: fixed file version")
    check(version_text(fixed.ProductVersionMS, fixed.ProductVersionLS) == product_version,
          f"{where}: fixed product version")
    check((fixed.FileFlagsMask, fixed.FileFlags, fixed.FileOS, fixed.FileType, fixed.FileSubtype) == (0, 0, 4, 2, 0),
          f"{where}: fixed flags, OS, type or subtype")

    tables, translations = [], []
    for info in pe.FileInfo[0]:
        if info.Key == b"StringFileInfo":
            tables += [(t.LangID.decode(), {k.decode(): v.decode() for k, v in t.entries.items()})
                       for t in info.StringTable]
        elif info.Key == b"VarFileInfo":
            translations += [var.entry for var in info.Var]
    if not check(len(tables) == 1 and tables[0][0] == "040904b0", f"{where}: string blocks {[t[0] for t in tables]}"):
        return
    fields = tables[0][1]
    check(set(fields) == STRING_FIELDS, f"{where}: version fields {sorted(fields)}")
    description = banner_description(mexhost, name)
    expected = {
        "Comments": "MEX-function for MATLAB 6.0 or newer.",
        "FileDescription": description,
        "FileVersion": file_version,
        "ProductVersion": product_version,
        "InternalName": name,
        "OriginalFilename": name + ".dll",
    }
    for field, value in expected.items():
        check(fields.get(field) == value, f"{where}: {field} is {fields.get(field)!r}, expected {value!r}")
    for field in ("CompanyName", "ProductName", "LegalCopyright", "LegalTrademarks"):
        check(bool(fields.get(field)), f"{where}: {field} is empty")
    check(translations == [{b"Translation": "0x0409 0x0000"}], f"{where}: translations {translations}")


def check_module(path, bits, mexhost):
    name, suffix = os.path.splitext(os.path.basename(path))
    where = os.path.basename(path)
    pe = pefile.PE(path)
    check(pe.FILE_HEADER.Machine == (I386 if bits == 32 else AMD64), f"{where}: machine {pe.FILE_HEADER.Machine:#x}")
    check(pe.FILE_HEADER.Characteristics & pefile.IMAGE_CHARACTERISTICS["IMAGE_FILE_DLL"], f"{where}: not a DLL")
    entry = "_mexFunction" if bits == 32 else "mexFunction"
    check(exports(pe) == [entry], f"{where}: exports {exports(pe)}, expected only {entry}")
    host = {"libmx.dll"} if name in MODULES_WITHOUT_LIBMEX else {"libmx.dll", "libmex.dll"}
    allowed = host | C_RUNTIME | ({HOST_BLAS} if name in BLAS_MODULES else set())
    imported = imported_libraries(pe)
    check(host <= imported and imported <= allowed, f"{where}: imports {sorted(imported)}")
    if name in BLAS_MODULES:
        check(HOST_BLAS in imported, f"{where}: does not import {HOST_BLAS}")
    if bits == 32:
        check_resources(pe, name, mexhost)


def def_names(path):
    with open(path) as lines:
        body = lines.read().split("EXPORTS", 1)[1]
    return {line.split(";")[0].strip() for line in body.splitlines()} - {""}


def main():
    win32, win64, test64, mexhost, defs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
    counts = {}
    for directory, bits, suffix in ((win32, 32, ".dll"), (win64, 64, ".mexw64")):
        files = set(os.listdir(directory))
        modules = sorted(f for f in files if f.endswith(suffix) and f not in HOST_FILES)
        counts[directory] = len(modules)
        check(modules, f"{directory}: no module files")
        for module in modules:
            check_module(os.path.join(directory, module), bits, mexhost)
        helps = {os.path.splitext(m)[0] + ".m" for m in modules}
        check(helps <= files, f"{directory}: modules without a help text (test files?): "
                              f"{sorted(os.path.splitext(h)[0] + suffix for h in helps - files)}")
        check(files <= set(modules) | helps | HOST_FILES,
              f"{directory}: files that are neither a module, its help nor the host: "
              f"{sorted(files - set(modules) - helps - HOST_FILES)}")
        # The own host's libraries (and, for 64-bit, its BLAS) export every
        # operation of the lists the modules import from.
        for definition in defs:
            library = os.path.splitext(os.path.basename(definition))[0] + ".dll"
            if library == HOST_BLAS and bits == 32:
                continue
            pe = pefile.PE(os.path.join(test64 if library == HOST_BLAS else directory, library))
            missing = def_names(definition) - set(exports(pe))
            check(not missing, f"{directory}/{library} lacks {sorted(missing)}")
            check(pe.FILE_HEADER.Machine == (I386 if bits == 32 else AMD64), f"{directory}/{library}: machine")
    for failure in failures:
        print("FAILED", failure)
    print(", ".join(f"{n} module files in {d}" for d, n in counts.items()))
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
