"""Zips a staged folder for Windows players, the folder itself at the top:

    python3 tools/windows_zip.py build-windows/zip/solarit-1.04-windows-x64 out.zip

Entries with Japanese names carry the zip format's UTF-8 flag, which Windows'
own unpacker reads (Info-ZIP's zip leaves it unset, and Windows would then
read the names in the OEM code page). Entries are in name order, written to
a temporary file that is renamed into place when complete.
"""
import os
import sys
import zipfile


def main(stage, output):
    stage = os.path.abspath(stage)
    top = os.path.basename(stage)
    partial = output + ".part"
    with zipfile.ZipFile(partial, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for folder, folders, files in os.walk(stage):
            folders.sort()
            relative = os.path.relpath(folder, stage)
            base = top if relative == "." else top + "/" + relative.replace(os.sep, "/")
            archive.write(folder, base + "/")
            for name in sorted(files):
                archive.write(os.path.join(folder, name), base + "/" + name)
    os.replace(partial, output)


if __name__ == "__main__":
    main(*sys.argv[1:])
