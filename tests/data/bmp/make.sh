#!/usr/bin/env bash
# Writes the ImageMagick fixtures of the bitmap tests from one 3 x 2
# picture: red, green, blue / white, black, yellow (1 bpp: red and green
# only). Run by hand; the files are kept.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'P3\n3 2\n255\n255 0 0  0 255 0  0 0 255\n255 255 255  0 0 0  255 255 0\n' >"$tmp/six.ppm"
printf 'P3\n3 2\n255\n255 0 0  0 255 0  255 0 0\n0 255 0  0 255 0  255 0 0\n' >"$tmp/two.ppm"
convert "$tmp/six.ppm" -type TrueColor BMP:v5-24bpp.bmp
convert "$tmp/six.ppm" -alpha on -channel A -evaluate set 100% +channel BMP:v5-32bpp-alpha.bmp
convert "$tmp/six.ppm" -type Palette BMP:v5-4bpp.bmp  # six colours: 4 bpp
convert "$tmp/two.ppm" -type Palette -colors 2 BMP:v5-1bpp.bmp
convert "$tmp/six.ppm" -define bmp:subtype=RGB565 BMP:v5-16bpp-565.bmp
