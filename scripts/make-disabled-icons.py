#!/usr/bin/env python3
"""Writes the greyed picture of each toolbar icon (NAME-disabled.svg beside NAME.svg).

Every colour of the drawing is replaced by a light grey of similar brightness, so a disabled
button keeps its shape but loses its colour and contrast. Run it after changing a toolbar icon.
"""
import pathlib
import re

ICONS = ["new", "modify", "remove", "active", "options", "buy", "help", "exit"]
folder = pathlib.Path(__file__).resolve().parent.parent / "resources" / "icons"


def grey(match):
    value = match.group(1)
    r, g, b = (int(value[i:i + 2], 16) for i in (0, 2, 4))
    luma = 0.299 * r + 0.587 * g + 0.114 * b
    level = round(150 + luma * 0.38)  # 150 (black) .. 247 (white)
    return "#{0:02x}{0:02x}{0:02x}".format(level)


for name in ICONS:
    source = (folder / f"{name}.svg").read_text()
    (folder / f"{name}-disabled.svg").write_text(re.sub(r"#([0-9a-fA-F]{6})", grey, source))
