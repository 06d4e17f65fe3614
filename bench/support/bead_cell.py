#!/usr/bin/env python3
"""Prints "x y", the device pixel at the centre of a board cell that holds a bead, read from the
game's window on the X display of $DISPLAY (the first level's 7 x 7 board of the 240 x 320
screen, cells of 24 pixels from (36, 80)); exits 1 when none is found.

  bead_cell.py <window id> <scale> <offset x> <offset y>
"""
import ctypes
import ctypes.util
import sys

COLUMNS, ROWS, CELL, LEFT, TOP = 7, 7, 24, 36, 80
ALL_PLANES, Z_PIXMAP = ctypes.c_ulong(-1 & 0xFFFFFFFF), 2


def main():
    window, scale, offset_x, offset_y = (int(a, 0) for a in sys.argv[1:5])
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
        [ctypes.c_uint] * 2 + [ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        return 1
    size = 320 * scale
    image = x11.XGetImage(display, window, 0, 0, offset_x + 240 * scale, offset_y + size,
                          ALL_PLANES, Z_PIXMAP)
    if not image:
        return 1

    def saturated(x, y):
        pixel = x11.XGetPixel(image, offset_x + x * scale, offset_y + y * scale)
        channels = [(pixel >> shift) & 0xFF for shift in (16, 8, 0)]
        return max(channels) - min(channels) > 90

    for row in range(ROWS):
        for column in range(COLUMNS):
            x, y = LEFT + column * CELL + CELL // 2, TOP + row * CELL + CELL // 2
            if all(saturated(x + dx, y + dy) for dx, dy in ((0, 0), (-4, 2), (4, 2), (0, -4))):
                print(x, y)
                return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
