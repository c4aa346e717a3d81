#!/usr/bin/env bash
# Start-up time (and instructions) to the mapped window, resident memory and idle CPU of the
# real program on a data folder of 1,000 reminders, against a minimal Qt Widgets window, the
# two started in turn in one Xvfb session with a font cache of their own. Prints the per-round
# values, the medians and the ratios varoziz / minimal window.
#
#   bench/startup.sh [--idle SECONDS] [--rounds N] [--reminders N]
#
# Defaults: 60 idle seconds, 5 rounds, 1,000 reminders. Needs the release build
# (cmake --preset release && cmake --build --preset release). Where the system gives no
# performance counter, the instructions are counted once more per program under callgrind.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${VAROZIZ_BUILD:-$here/../build/release}"
idle=60
rounds=5
count=1000
settle=3
while [ $# -gt 0 ]; do
    case "$1" in
    --idle) idle="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --reminders) count="$2"; shift 2 ;;
    *) echo "usage: $0 [--idle SECONDS] [--rounds N] [--reminders N]" >&2; exit 2 ;;
    esac
done
for tool in varoziz bench/minimal_window bench/map_watch bench/make_task_file; do
    if [ ! -x "$build/$tool" ]; then
        echo "$build/$tool is missing: build the release preset first" >&2
        exit 1
    fi
done

# One X server for the whole run, so both programs meet the same display.
if [ -z "${VAROZIZ_BENCH_DISPLAY:-}" ]; then
    export VAROZIZ_BENCH_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" --idle "$idle" --rounds "$rounds" \
        --reminders "$count"
fi

# A desktop session has a session bus, which the tray icon and the menus look for. Without
# one, every lookup would try to start a bus by running dbus-launch.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    exec dbus-run-session -- "$0" --idle "$idle" --rounds "$rounds" --reminders "$count"
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/varoziz-bench.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"/{home,config,data/Ruvidez-Uver,runtime}
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
export XDG_RUNTIME_DIR="$scratch/runtime"
# A font cache of the run's own: a system cache written with false times (by anything run as
# root under faketime) makes every Qt program scan its fonts again at start, at random. The
# fonts and their rules are the system's; only the cache folder is ours, filled before the
# first round.
mkdir -p "$scratch/fontcache"
cat >"$scratch/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <cachedir>$scratch/fontcache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$scratch/fonts.conf"
if command -v fc-cache >/dev/null; then
    fc-cache >/dev/null 2>&1 || true
fi
export QT_QPA_PLATFORM=xcb
# Both programs and the reminders' next-run texts use the same regional settings. They are
# handed to the programs only: this shell may not have the locale installed.
regional=(env -u LC_ALL -u LC_TIME -u LANGUAGE LANG=en_US.UTF-8)
# No sound server runs under Xvfb: SDL's dummy driver stands in for a sound card, should the
# program open its audio device as it would on a desktop.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
"${regional[@]}" "$build/bench/make_task_file" "$scratch/data/Ruvidez-Uver/tasklist.dat" "$count"

ticks_per_second="$(getconf CLK_TCK)"

# CPU time of the whole process in clock ticks (utime + stime, all threads).
cpu_ticks() {
    sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}
# The same to the nanosecond, summed over the threads (they all live for the whole run).
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%d\n", s }'
}

# start_watched TITLE COMMAND...: starts COMMAND under map_watch and waits for its window
# titled TITLE; sets watcher (map_watch's pid) and pid, ms and instructions as map_watch
# reports them.
start_watched() {
    local title="$1" out="$scratch/watch.out"
    shift
    : >"$out"
    "$build/bench/map_watch" "$title" "${regional[@]}" "$@" >"$out" &
    watcher=$!
    while [ ! -s "$out" ]; do
        if ! kill -0 "$watcher" 2>/dev/null; then
            echo "$* did not show its window" >&2
            exit 1
        fi
        sleep 0.05
    done
    read -r pid ms instructions <"$out"
}

# measure TITLE PROGRAM: prints "startup_ms rss_kb cpu_ms_from_ticks cpu_ms_exact instructions"
measure() {
    local title="$1" program="$2" watcher pid ms instructions
    start_watched "$title" "$program"
    sleep "$settle"
    local rss ticks0 ns0 ticks1 ns1
    rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")"
    ticks0="$(cpu_ticks "$pid")"
    ns0="$(cpu_ns "$pid")"
    sleep "$idle"
    ticks1="$(cpu_ticks "$pid")"
    ns1="$(cpu_ns "$pid")"
    kill -TERM "$pid"
    wait "$watcher" || true
    awk -v ms="$ms" -v rss="$rss" -v t="$((ticks1 - ticks0))" -v hz="$ticks_per_second" \
        -v ns="$((ns1 - ns0))" -v ins="${instructions:--1}" \
        'BEGIN { printf "%s %d %.0f %.1f %s\n", ms, rss, t * 1000 / hz, ns / 1e6, ins }'
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Start-up measurement: $rounds rounds, $idle idle seconds, $count reminders"
printf '%-8s %-8s %12s %10s %16s %14s %14s\n' round program "start-up ms" "RSS MB" "CPU ms (ticks)" \
    "CPU ms (exact)" "Minstructions"
: >"$scratch/minimal" && : >"$scratch/varoziz"
for round in $(seq 1 "$rounds"); do
    # Alternate which program goes first, so neither always meets a warmer cache.
    if [ $((round % 2)) -eq 1 ]; then order="minimal varoziz"; else order="varoziz minimal"; fi
    for program in $order; do
        if [ "$program" = minimal ]; then
            line="$(measure "Minimal window" "$build/bench/minimal_window")"
        else
            line="$(measure "Varoziz" "$build/varoziz")"
        fi
        echo "$line" >>"$scratch/$program"
        read -r ms rss cpu_t cpu_x ins <<<"$line"
        printf '%-8s %-8s %12s %10s %16s %14s %14s\n' "$round" "$program" "$ms" \
            "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')" "$cpu_t" "$cpu_x" \
            "$(awk -v i="$ins" 'BEGIN { printf "%.1f", i / 1e6 }')"
    done
done

# count_instructions TITLE PROGRAM: the user-space instructions the program runs from its start
# to the map request of its window, counted by callgrind (slowly, but the same on any machine),
# for systems that give no performance counter. Callgrind writes its first count just before
# the program's first call of xcb_map_window, the request whose answer is the map event: a
# count taken when map_watch sees the event would run on into what each program does after
# it (the list's first paint, here), and by how much depends on the timing. Without such a
# call (another platform) the count is taken when map_watch sees the window mapped.
count_instructions() {
    local title="$1" program="$2" dump="$scratch/callgrind.out" watcher pid ms instructions
    rm -f "$dump"*
    start_watched "$title" valgrind -q --tool=callgrind --dump-before=xcb_map_window \
        --callgrind-out-file="$dump" "$program"
    [ -s "$dump.1" ] || callgrind_control --dump "$pid" >/dev/null 2>&1
    for _ in $(seq 1 300); do
        if [ -s "$dump.1" ] && grep -q '^totals:' "$dump.1"; then break; fi
        sleep 0.1
    done
    kill -TERM "$pid"
    wait "$watcher" || true
    awk '/^totals:/ { print $2 }' "$dump.1"
}

col() { awk -v c="$2" '{ print $c }' "$scratch/$1" | median; }
m_start="$(col minimal 1)"; v_start="$(col varoziz 1)"
m_rss="$(col minimal 2)"; v_rss="$(col varoziz 2)"
m_cpu="$(col minimal 4)"; v_cpu="$(col varoziz 4)"
m_tick="$(col minimal 3)"; v_tick="$(col varoziz 3)"
m_ins="$(col minimal 5)"; v_ins="$(col varoziz 5)"
counted_by=counter
if awk -v i="$m_ins" 'BEGIN { exit !(i <= 0) }' && command -v callgrind_control >/dev/null; then
    counted_by=callgrind
    m_ins="$(count_instructions "Minimal window" "$build/bench/minimal_window")"
    v_ins="$(count_instructions "Varoziz" "$build/varoziz")"
fi

echo
echo "Medians ($rounds rounds, CPU over $idle idle seconds):"
echo
awk -v ms="$m_start" -v vs="$v_start" -v mr="$m_rss" -v vr="$v_rss" -v mc="$m_cpu" -v vc="$v_cpu" \
    -v mt="$m_tick" -v vt="$v_tick" -v mi="$m_ins" -v vi="$v_ins" -v idle="$idle" -v n="$count" \
    -v by="$counted_by" 'BEGIN {
    printf "| Measure (%d reminders) | Minimal window | Varoziz | Varoziz / minimal | Goal at 1,000 |\n", n
    printf "|---|---|---|---|---|\n"
    printf "| Start-up to mapped window | %.0f ms | %.0f ms | %.2f× | ≤ 1.25× |\n", ms, vs, vs / ms
    if (mi > 0)
        printf "| Instructions to the map request (%s) | %.1f M | %.1f M | %.3f× | ≤ 1.25× |\n", by, mi / 1e6, vi / 1e6, vi / mi
    printf "| Resident memory once settled | %.1f MB | %.1f MB | +%.1f MB | ≤ +4 MB |\n", mr / 1024, vr / 1024, (vr - mr) / 1024
    printf "| CPU time over %d idle seconds | %.1f ms | %.1f ms | %.2f× | ≤ 2× |\n", idle, mc, vc, (mc > 0 ? vc / mc : 0)
    printf "| The same from utime + stime | %.0f ms | %.0f ms | | |\n", mt, vt
}'
