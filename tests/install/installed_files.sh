#!/usr/bin/env bash
# installed_files.sh CHECK PREFIX APP_ID [BUILD_DIR]
#   install:      a fresh install of BUILD_DIR into PREFIX
#   Layout:       every file where the install layout puts it, nothing else
#                 beside the executable, the desktop files naming one id
#   DesktopEntry: desktop-file-validate passes
#   AppStream:    appstreamcli validate --no-net passes
#   ManPage:      groff -ww and man -l render the page without a warning
set -euo pipefail
check=$1 prefix=$2 id=$3
need() { command -v "$1" >/dev/null || { echo "install: $1 is missing"; exit 77; }; }
fail() { echo "install: $*"; exit 1; }

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
man_page=$prefix/share/man/man6/morvelan.6

case $check in
install)
  rm -rf "$prefix"
  cmake --install "$4" --prefix "$prefix" >/dev/null
  ;;
Layout)
  [[ -x $prefix/bin/morvelan ]] || fail "no bin/morvelan"
  [[ $(ls "$prefix/bin") == morvelan ]] || fail "bin holds more than the game: $(ls "$prefix/bin")"
  # SDL_mixer and what it brings load with the first sound, after the title.
  if command -v objdump >/dev/null && objdump -p "$prefix/bin/morvelan" | grep -q 'NEEDED.*SDL2_mixer'; then
    fail "bin/morvelan has the loader map SDL_mixer before the first picture"
  fi
  data=$prefix/share/morvelan
  [[ -f $data/layout.ini ]] || fail "no share/morvelan/layout.ini"
  # Fifteen the game needs, the settings screen's and the best scores' own.
  [[ $(find "$data/Skin" -name '*.bmp' | wc -l) == 17 ]] || fail "share/morvelan/Skin is not 17 bitmaps"
  [[ $(find "$data/Sounds" -name '*.wav' | wc -l) == 9 ]] || fail "share/morvelan/Sounds is not 9 effects"
  [[ -f $data/Sounds/Morvelan.mp3 ]] || fail "no share/morvelan/Sounds/Morvelan.mp3"
  for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    [[ -f $icon ]] || fail "no $size x $size icon"
    if command -v identify >/dev/null; then
      [[ $(identify -format '%wx%h' "$icon") == "${size}x$size" ]] || fail "the $size icon has the wrong size"
    fi
  done
  [[ -f $prefix/share/icons/hicolor/scalable/apps/$id.svg ]] || fail "no scalable icon"
  [[ -f $prefix/share/doc/morvelan/LICENSE ]] || fail "no share/doc/morvelan/LICENSE"
  [[ -f $prefix/share/doc/morvelan/skins.md ]] || fail "no share/doc/morvelan/skins.md, the skin guide"
  [[ -f $man_page ]] || fail "no share/man/man6/morvelan.6"
  # One id: the entry's file, its icon and window class, the metainfo's id
  # and the entry it launches.
  grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
  grep -qx "StartupWMClass=$id" "$desktop" || fail "the desktop entry's window class is not $id"
  grep -qx "Exec=morvelan" "$desktop" || fail "the desktop entry does not start morvelan from PATH"
  grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
  # Relocatable: nothing installed names the prefix it was installed to.
  if grep -rlF "$prefix" "$prefix/share" "$prefix/bin" >/dev/null; then
    fail "installed files name the prefix: $(grep -rlF "$prefix" "$prefix/share" "$prefix/bin")"
  fi
  ;;
DesktopEntry)
  need desktop-file-validate
  desktop-file-validate "$desktop"
  ;;
AppStream)
  need appstreamcli
  appstreamcli validate --no-net "$metainfo"
  ;;
ManPage)
  need groff
  need man
  warnings=$(groff -ww -man -Tutf8 -z "$man_page" 2>&1)
  [[ -z $warnings ]] || fail "groff: $warnings"
  out=$(mktemp)
  trap 'rm -f "$out"' EXIT
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$man_page" 2>&1 >"$out")
  [[ -z $warnings ]] || fail "man: $warnings"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS"; do
    grep -q "^$section" "$out" || fail "the page has no $section section"
  done
  # Every option the program's usage names.
  for option in $("$prefix/bin/morvelan" --help | grep -o -- '--[a-z-]*' | sort -u); do
    grep -qF -- "$option" "$out" || fail "the page does not list $option"
  done
  ;;
*)
  fail "unknown check $check"
  ;;
esac
