# Sourced by the end-to-end checks: copy_game DEST copies the built game
# (the executable, layout.ini, Skin/, Sounds/) into DEST, which it makes.
# A copy, not a link: the game finds its data beside its real executable.
copy_game() {  # copy_game DEST
  local from
  from=$(dirname "$program")
  mkdir -p "$1"
  cp "$program" "$1/"
  cp -r "$from/layout.ini" "$from/Skin" "$from/Sounds" "$1/"
}
