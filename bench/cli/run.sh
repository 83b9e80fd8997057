#!/usr/bin/env bash
# The cost of a command against the floor: `vardun-scenario write` for the
# fullest text, whole process from start to exit, against a program that only
# loads the same libraries and exits. Wall time in pairs run back to back in
# alternating order, and instructions counted by callgrind.
#
#   bench/cli/run.sh [pairs]        (default 50 pairs)
#
# Reads the executables from $BUILD_DIR (default build/dev), built by
#   cmake --preset dev && cmake --build --preset dev --target vardun-scenario cli_floor
#
# The time ratio is the median of the pairs' ratios, so that load on the
# machine that drifts between pairs cancels out.
set -euo pipefail
cd "$(dirname "$0")/../.."

pairs=${1:-50}
build=${BUILD_DIR:-build/dev}
program="$build/vardun-scenario"
floor="$build/bench/cli/cli_floor"
for exe in "$program" "$floor"; do
    if [ ! -x "$exe" ]; then
        echo "$exe is missing; build it with: cmake --preset dev && cmake --build --preset dev --target vardun-scenario cli_floor" >&2
        exit 1
    fi
done

# Budget: the command against the floor.
max_ratio=1.20

# Every library the dynamic loader maps, the ones the libraries need included.
loaded() {
    ldd "$1" | awk '{ print $1 }' | sort
}
if ! diff <(loaded "$program") <(loaded "$floor") >/dev/null; then
    echo "the floor does not load the libraries the program loads:" >&2
    diff <(loaded "$program") <(loaded "$floor") >&2
    exit 1
fi

write=("$program" write --status orbiting --pods hover --radiator --fuel 37 --slot1 tank --slot2 vip)

# Microseconds from the start of the process to its exit.
elapsed() {
    local start end
    start=${EPOCHREALTIME/./}
    "$@" >/dev/null
    end=${EPOCHREALTIME/./}
    echo $((end - start))
}

median() {
    sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null \
        | awk '/Collected :/ { print $NF }'
}

verdict() {  # ratio
    awk -v ratio="$1" -v limit="$max_ratio" 'BEGIN { print (ratio + 0 <= limit + 0) ? "within budget" : "OVER BUDGET" }'
}

# The commands run where no display is, as a script on a server would run them.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# One run of each first, so that neither pays for a cold file cache.
elapsed "${write[@]}" >/dev/null
elapsed "$floor" >/dev/null

times=$(mktemp)
trap 'rm -f "$times"' EXIT
for i in $(seq "$pairs"); do
    if [ $((i % 2)) -eq 1 ]; then
        floor_us=$(elapsed "$floor")
        write_us=$(elapsed "${write[@]}")
    else
        write_us=$(elapsed "${write[@]}")
        floor_us=$(elapsed "$floor")
    fi
    echo "$floor_us $write_us" >>"$times"
done

floor_ms=$(awk '{ print $1 / 1000 }' "$times" | median)
write_ms=$(awk '{ print $2 / 1000 }' "$times" | median)
time_ratio=$(awk '{ print $2 / $1 }' "$times" | median)

floor_ins=$(instructions "$floor")
write_ins=$(instructions "${write[@]}")
ins_ratio=$(awk -v w="$write_ins" -v f="$floor_ins" 'BEGIN { printf "%.3f", w / f }')

echo "== write (fullest text) against a process that only loads the same libraries"
printf '  wall time      floor %6.2f ms   write %6.2f ms   paired ratio %.3f   %s   (%d pairs, medians)\n' \
    "$floor_ms" "$write_ms" "$time_ratio" "$(verdict "$time_ratio")" "$pairs"
printf '  instructions   floor %6.2f M    write %6.2f M    ratio        %.3f   %s\n' \
    "$(awk -v n="$floor_ins" 'BEGIN { print n / 1e6 }')" "$(awk -v n="$write_ins" 'BEGIN { print n / 1e6 }')" \
    "$ins_ratio" "$(verdict "$ins_ratio")"
