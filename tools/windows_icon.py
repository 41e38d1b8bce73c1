"""The Windows icon of the game: an .ico file holding the 256 x 256 PNG icon
as it is (an icon entry may be a PNG since Windows Vista).

    python3 tools/windows_icon.py share/solarit-icon-256.png solarit.ico
"""
import struct
import sys


def main(png_path, ico_path):
    with open(png_path, "rb") as f:
        png = f.read()
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        sys.exit(f"{png_path}: not a PNG file")
    width, height = struct.unpack(">II", png[16:24])
    if width > 256 or height > 256:
        sys.exit(f"{png_path}: {width} x {height}, larger than an icon holds")
    header = struct.pack("<HHH", 0, 1, 1)
    # Width and height 0 stand for 256.
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    with open(ico_path, "wb") as f:
        f.write(header + entry + png)


if __name__ == "__main__":
    main(*sys.argv[1:])
