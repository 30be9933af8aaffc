#!/usr/bin/env bash
# kill_while_saving.sh WRITER [GAMES] [AT-ONCE]: copies of the game (the
# score writer: the real best scores) saving games into one scores file,
# AT-ONCE (4) at a time, half of them killed at a random moment. GAMES
# (200) bounds the run; give more to run longer. Afterwards the file must
# be a whole one, hold every game a copy said it saved unless ten better
# ones pushed it out, and the temporaries the kills left must go with the
# next write once they are old.
set -euo pipefail
writer=$1
games=${2:-200}
at_once=${3:-4}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
file=$work/morvelan/scores
saves=8  # games each copy enters, so that kills land in the middle of saves

next=1
started=0
killed=0
while ((started < games)); do
  while (($(jobs -rp | wc -l) >= at_once)); do wait -n || true; done
  list=()
  for ((i = 0; i < saves; i++)); do
    # Distinct scores in no order, so that new games rank anywhere.
    list+=($(((next * 7919) % 100003 + 1)))
    next=$((next + 1))
  done
  "$writer" "$file" "${list[@]}" >"$work/out.$started" 2>"$work/err.$started" &
  if ((RANDOM % 2)); then
    pid=$!
    (sleep "0.0$((RANDOM % 100))"; kill -KILL $pid 2>/dev/null) &
    killed=$((killed + 1))
  fi
  started=$((started + 1))
done
wait

status=0
# The file: the header, then "score rows date" lines, best first.
if ! awk 'NR == 1 { if ($0 != "morvelan-scores 1") exit 1; next }
          /^#/ { next }
          NF != 3 || $1 !~ /^[0-9]+$/ || $3 !~ /^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/ { exit 1 }
          { if (n++ && $1 > last) exit 1; last = $1 }
          END { if (n > 10) exit 1 }' "$file"; then
  echo "kill_while_saving: not a whole scores file:"; cat "$file"; status=1
fi
awk '!/^#/ && NR > 1 { print $1 }' "$file" | sort -n >"$work/kept"
cat "$work"/out.* | awk '{ print $2 }' | sort -n >"$work/saved"
kept=$(wc -l <"$work/kept")
lowest=$(head -n1 "$work/kept")
lost=0
while read -r score; do
  grep -qx "$score" "$work/kept" && continue
  # Out of the table only below ten better ones.
  if ((kept < 10 || score > lowest)); then
    echo "kill_while_saving: the saved game $score is gone"
    lost=$((lost + 1))
  fi
done <"$work/saved"
((lost == 0)) || status=1
if cat "$work"/err.* | grep -v '^$' | grep -q .; then
  echo "kill_while_saving: a copy complained:"; cat "$work"/err.* | head -n 20; status=1
fi

# What the kills left: once old, the next save removes it.
shopt -s nullglob
left=("$file".tmp-*)
for f in "${left[@]}"; do touch -d '1 hour ago' "$f"; done
"$writer" "$file" 1 >/dev/null
after=("$file".tmp-*)
if ((${#after[@]} > 0)); then
  echo "kill_while_saving: left after the next save: ${after[*]}"; status=1
fi

echo "kill_while_saving: $started copies ($killed of them killed), $(wc -l <"$work/saved") games" \
  "saved, $kept kept, ${#left[@]} temporaries left by kills and removed"
exit $status
