#!/usr/bin/env python3
"""Looks at the Windows program's window in a screen dump (xwd) and keeps
a picture of it.

    window_check.py DUMP X Y PNG EXPECT

X, Y: the screen position of the window's client area (430 x 275 pixels
under Wine's default frame). EXPECT names the status colour that the
status line must show: green, orange or red. The hint must be blue on the
grey text background. Prints what it found; exits 1 on a mismatch."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwd_image  # noqa: E402

COLOURS = {"green": (10, 175, 10), "orange": (225, 150, 10), "red": (255, 0, 0)}
BLUE, GREY = (0, 0, 255), (240, 240, 240)
CLIENT_WIDTH, CLIENT_HEIGHT = 430, 275


def colours_in(rows, x, y, width, height):
    found = {}
    for row in xwd_image.crop(rows, x, y, width, height):
        for i in range(0, len(row), 3):
            colour = tuple(row[i:i + 3])
            found[colour] = found.get(colour, 0) + 1
    return found


def main():
    dump, x, y, png, expect = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
    _, _, rows = xwd_image.read_xwd(dump)
    client = xwd_image.crop(rows, x, y, CLIENT_WIDTH, CLIENT_HEIGHT)
    xwd_image.write_png(png, client)
    problems = []
    # The status line (control 203 at 10, 92, 400 x 25) and the hint
    # (control 204 at 265, 4, running past the right edge).
    status = colours_in(client, 10, 92, 400, 25)
    hint = colours_in(client, 265, 4, CLIENT_WIDTH - 265, 20)
    wanted = COLOURS[expect]
    if status.get(wanted, 0) < 20:
        problems.append("status line not %s: %s" % (expect, sorted(status.items(), key=lambda kv: -kv[1])[:4]))
    for name, colour in COLOURS.items():
        if name != expect and status.get(colour, 0) > 0:
            problems.append("status line also shows %s" % name)
    if status.get(GREY, 0) < 400 * 25 // 2:
        problems.append("status line background not 240, 240, 240")
    if hint.get(BLUE, 0) < 20:
        problems.append("hint not blue")
    if hint.get(GREY, 0) < (CLIENT_WIDTH - 265) * 20 // 2:
        problems.append("hint background not 240, 240, 240")
    for problem in problems:
        print("window_check:", problem)
    print("window_check: status %s, hint blue: %s (picture %s)" % (expect, "no" if problems else "yes", png))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
