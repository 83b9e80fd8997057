"""Pictures of an X screen for the tests that look at the real window.

  screen.py grab OUT.ppm X Y WIDTH HEIGHT [WINDOW]
                                            a part of the screen ($DISPLAY), or of a window, into a PPM file
  screen.py dark-edges IMAGE.ppm            the widths of the black columns at the right and rows at the bottom
  screen.py differ A.ppm B.ppm TOLERANCE    the share of pixels, in per mille, whose colour differs by more than
                                            TOLERANCE in a channel, and the box around them

Reads the screen through Xlib with ctypes, so it needs nothing but the X libraries.
"""
import ctypes
import sys


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def grab(path, left, top, width, height, window=None):
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    drawable = window if window is not None else x11.XDefaultRootWindow(display)
    image = x11.XGetImage(display, drawable, left, top, width, height, 0xFFFFFFFF, 2)
    if not image or image.contents.bits_per_pixel != 32:
        sys.exit("cannot read the screen as 32-bit pixels")
    line = image.contents.bytes_per_line
    raw = ctypes.string_at(image.contents.data, line * height)
    rgb = bytearray()
    for y in range(height):
        row = raw[y * line:y * line + 4 * width]
        pixels = bytearray(3 * width)
        pixels[0::3] = row[2::4]  # the server keeps them as B, G, R, unused
        pixels[1::3] = row[1::4]
        pixels[2::3] = row[0::4]
        rgb += pixels
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height) + bytes(rgb))


def read(path):
    with open(path, "rb") as file:
        data = file.read()
    fields = data.split(maxsplit=4)
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path} is no 8-bit PPM")
    return int(fields[1]), int(fields[2]), fields[4]


def dark_edges(path):
    width, height, rgb = read(path)

    def dark(x, y):
        return max(rgb[3 * (y * width + x):3 * (y * width + x) + 3]) < 8

    right = 0
    while right < width and all(dark(width - 1 - right, y) for y in range(height)):
        right += 1
    bottom = 0
    while bottom < height and all(dark(x, height - 1 - bottom) for x in range(width)):
        bottom += 1
    print(right, bottom)


def differ(path_a, path_b, tolerance):
    width, height, a = read(path_a)
    if read(path_b)[:2] != (width, height):
        sys.exit(f"{path_a} and {path_b} differ in size")
    b = read(path_b)[2]
    count, box = 0, [width, height, -1, -1]
    for index in range(width * height):
        if any(abs(a[3 * index + c] - b[3 * index + c]) > tolerance for c in range(3)):
            count += 1
            x, y = index % width, index // width
            box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    print(1000 * count // (width * height), *box)


if __name__ == "__main__":
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == "grab":
        grab(arguments[0], *map(int, arguments[1:6]))
    elif command == "dark-edges":
        dark_edges(arguments[0])
    elif command == "differ":
        differ(arguments[0], arguments[1], int(arguments[2]))
    else:
        sys.exit(__doc__)
