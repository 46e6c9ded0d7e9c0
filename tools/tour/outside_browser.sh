#!/bin/sh
# The tour's outside browser: notes each address it is handed, one per line.
printf '%s\n' "$*" >>"${LMR_TOUR_BROWSER_LOG:-/dev/null}"
