#!/bin/sh
# A headless run's stand-in for a program of the desktop that needs a display (the calculator):
# started under that program's name, it runs and ends. The tour hears of the start and its
# arguments from the terminal itself.
exit 0
