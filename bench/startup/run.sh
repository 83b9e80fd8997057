#!/usr/bin/env bash
# Start-up of the program against a bare window of its size: time to the first
# frame, peak memory and instructions, on a private X server, on Qt's offscreen
# platform, and in a GNOME-like session where Qt would load the GTK theme
# plugin for an application that asked for the desktop's settings. Then the
# first name in a script the program's fonts lack, which is when the system's
# fonts are read.
#
#   bench/startup/run.sh [runs]        (default 30 pairs per session)
#
# Reads the executables from $BUILD_DIR (default build/dev), built by
#   cmake --preset dev && cmake --build --preset dev --target startup_bare startup_program startup_foreign_name
#
# Times run from the moment the process is started to its first painted frame;
# each pair runs both executables back to back, in alternating order, and the
# ratio is the median of the pairs' ratios, so that load on the machine that
# drifts between pairs cancels out.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/xsession.sh

runs=${1:-30}
build=${BUILD_DIR:-build/dev}
bare="$build/bench/startup/startup_bare"
program="$build/bench/startup/startup_program"
foreign="$build/bench/startup/startup_foreign_name"
for exe in "$bare" "$program" "$foreign"; do
    if [ ! -x "$exe" ]; then
        echo "$exe is missing; build it with: cmake --preset dev && cmake --build --preset dev --target startup_bare startup_program startup_foreign_name" >&2
        exit 1
    fi
done

# Budgets of the program: against the bare window, and absolute.
max_ratio=1.30
max_instructions=100000000
max_rss_kib=$((36 * 1024))

trap stop_xvfb EXIT

# One run of an executable; prints: ms from exec, ms from main, peak RSS in KiB, theme plugin.
measure() {
    local output
    # The start is read in the child, just before it becomes the executable.
    output=$( (echo "launch_us=${EPOCHREALTIME//[!0-9]/}" && exec "$1") 2>/dev/null)
    awk '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] } }
         END { printf "%.2f %.2f %d %s\n", (v["first_frame_us"] - v["launch_us"]) / 1000,
                      (v["first_frame_us"] - v["main_entry_us"]) / 1000, v["max_rss_kib"], v["theme_plugin"] }' \
        <<<"$output"
}

median() {
    sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# On X, Qt's accessibility bridge forks, on a thread of its own, to start a
# D-Bus session bus when none runs; the fork's copy of valgrind reports too,
# never more than the process itself, so the largest count is the process's.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null \
        | awk '/Collected :/ && $NF > most { most = $NF } END { print most }'
}

verdict() {  # value, limit
    awk -v value="$1" -v limit="$2" 'BEGIN { print (value + 0 < limit + 0) ? "within budget" : "OVER BUDGET" }'
}

# Runs the pairs in the current environment and prints the session's figures.
# The time budget holds on a display server; offscreen, where the bare window
# costs little more than loading Qt, the ratio is shown for reference only. The
# instruction budget is counted offscreen, where no server answers.
session() {
    local name=$1 judge_time=$2 judge_instructions=$3 pairs
    pairs=$(mktemp)
    local i first second
    for i in $(seq "$runs"); do
        if [ $((i % 2)) -eq 1 ]; then
            first=$(measure "$bare")
            second=$(measure "$program")
        else
            second=$(measure "$program")
            first=$(measure "$bare")
        fi
        echo "$first $second" >>"$pairs"
    done
    # Columns: bare exec, main, rss, theme; program exec, main, rss, theme.
    local bare_ms program_ms bare_main program_main ratio bare_rss program_rss themes
    bare_ms=$(cut -d' ' -f1 "$pairs" | median)
    bare_main=$(cut -d' ' -f2 "$pairs" | median)
    bare_rss=$(cut -d' ' -f3 "$pairs" | median)
    program_ms=$(cut -d' ' -f5 "$pairs" | median)
    program_main=$(cut -d' ' -f6 "$pairs" | median)
    program_rss=$(cut -d' ' -f7 "$pairs" | median)
    ratio=$(awk '{ print $5 / $1 }' "$pairs" | median)
    themes=$(awk '{ print $8 }' "$pairs" | sort -u | tr '\n' ' ')
    rm -f "$pairs"

    local bare_ins program_ins
    bare_ins=$(instructions "$bare")
    program_ins=$(instructions "$program")

    echo "== $name ($runs pairs, medians)"
    printf '  first frame      bare %7.1f ms   program %7.1f ms   paired ratio %.2f   %s\n' \
        "$bare_ms" "$program_ms" "$ratio" "$([ "$judge_time" = yes ] && verdict "$ratio" "$max_ratio")"
    printf '    from main      bare %7.1f ms   program %7.1f ms\n' "$bare_main" "$program_main"
    printf '  peak RSS         bare %7.1f MiB  program %7.1f MiB  %s\n' \
        "$(awk -v k="$bare_rss" 'BEGIN { print k / 1024 }')" "$(awk -v k="$program_rss" 'BEGIN { print k / 1024 }')" \
        "$(verdict "$program_rss" "$max_rss_kib")"
    printf '  instructions     bare %7.1f M    program %7.1f M    %s\n' \
        "$(awk -v n="$bare_ins" 'BEGIN { print n / 1e6 }')" "$(awk -v n="$program_ins" 'BEGIN { print n / 1e6 }')" \
        "$([ "$judge_instructions" = yes ] && verdict "$program_ins" "$max_instructions")"
    echo "  theme plugin loaded by the program: $themes"
}

# The program, then a Latin name and a Chinese one committed to the name box;
# the system's fonts are read for the Chinese one. Times run from the commit to
# the repainted window; the instructions are counted offscreen, start to exit.
foreign_name() {
    local results i
    results=$(mktemp)
    for i in $(seq "$runs"); do
        "$foreign" 2>/dev/null | tail -n 1 >>"$results"
    done
    local latin chinese rss
    latin=$(value latin_name_us <"$results" | median)
    chinese=$(value foreign_name_us <"$results" | median)
    rss=$(value foreign_max_rss_kib <"$results" | median)
    rm -f "$results"

    local program_ins foreign_ins
    program_ins=$(QT_QPA_PLATFORM=offscreen instructions "$program")
    foreign_ins=$(QT_QPA_PLATFORM=offscreen instructions "$foreign")

    echo "== the first name in a script the program's fonts lack, on $QT_QPA_PLATFORM ($runs runs, medians)"
    printf '  commit to frame  Latin name %6.1f ms   first Chinese name %6.1f ms\n' \
        "$(awk -v us="$latin" 'BEGIN { print us / 1000 }')" "$(awk -v us="$chinese" 'BEGIN { print us / 1000 }')"
    printf '  peak RSS after both names %7.1f MiB\n' "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')"
    printf '  instructions     program %7.1f M    program and both names %7.1f M\n' \
        "$(awk -v n="$program_ins" 'BEGIN { print n / 1e6 }')" "$(awk -v n="$foreign_ins" 'BEGIN { print n / 1e6 }')"
}

# The values of one key in lines of key=value pairs.
value() {
    awk -v key="$1" '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == key) print kv[2] } }'
}

unset XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME DESKTOP_SESSION

export QT_QPA_PLATFORM=offscreen
session "offscreen" no yes

start_xvfb
export QT_QPA_PLATFORM=xcb
session "Xvfb" yes no
foreign_name

export XDG_CURRENT_DESKTOP=GNOME
if ! compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so" >/dev/null; then
    echo "qt6-gtk-platformtheme is not installed: the desktop-like session proves nothing" >&2
fi
session "Xvfb, desktop-like (XDG_CURRENT_DESKTOP=GNOME, qt6-gtk-platformtheme installed)" yes no
