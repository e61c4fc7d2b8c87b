#!/bin/sh
# Paints the pictures that the AppStream data shows in software centres,
# with the command-line companion, so they are exactly what the program
# draws. Run from the repository's folder after a build:
#     sh res/desktop/make_screenshots.sh [path/to/whorlan-cli]
set -eu
cli=${1:-build/tools/whorlan-cli/whorlan-cli}
out=res/desktop/screenshots
"$cli" render --angle 0.381966 --radius 0.05 --no-sliders -o "$out/golden-angle.png"
"$cli" render --angle 0.381966 --radius 0.07 --no-sliders --graph none --fraction-panel --numbers \
    -o "$out/fraction-panel.png"
"$cli" render --angle 0.381966 --radius 12 --arithmetic --no-sliders --graph radius -o "$out/radius-graph.png"
