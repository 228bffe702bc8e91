"""Writes a WOFF web font as the plain font file it wraps, every table as it is.

FreeType unpacks a WOFF file each time it opens it; the plain file opens at once, which shortens
the first text measurement of the program.
"""
import sys

from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1], recalcBBoxes=False, recalcTimestamp=False)
font.flavor = None
font.save(sys.argv[2], reorderTables=False)
