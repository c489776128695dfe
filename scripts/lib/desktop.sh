# Shell pieces shared by the scripts that drive a program on a virtual X server (Xvfb) with
# xdotool. Sourced, not run; needs ROOT (the source tree) set.

# The virtual screen every desktop script uses.
DESKTOP_SCREEN="-screen 0 1024x768x24"

# The Python interpreter itself, found once and handed to the scripts a road runs: a version
# manager's shim first in PATH starts a shell and the manager at every call, seconds each on a
# busy machine, and a road runs Python for every screenshot.
if [ -z "${DESKTOP_PYTHON:-}" ]; then
  DESKTOP_PYTHON=$(python3 -c 'import sys; print(sys.executable)' 2>/dev/null) || DESKTOP_PYTHON=python3
  [ -n "$DESKTOP_PYTHON" ] || DESKTOP_PYTHON=python3
  export DESKTOP_PYTHON
fi

# The scripts wait a moment hundreds of times a road (a step's settling, each poll of
# desktop_wait): sleep, a program of its own, cost a process started each time, more processor
# time than all the polls' work. The shell's own read waits instead, with a time limit, on a pipe
# that nobody writes to (opened for reading and writing: it never reaches its end).
exec {DESKTOP_SLEEP_FD}<> <(:)
sleep() {
  local seconds
  for seconds in "$@"; do
    read -r -t "$seconds" -u "$DESKTOP_SLEEP_FD" _ || [ $? -gt 128 ] || command sleep "$seconds"
  done
}

# Fails, naming each one, when a tool a desktop script needs is not installed:
#   desktop_require xdotool xwd ...
# Nothing a road checks is left out because its tool is missing; scripts/install-deps installs
# them all.
desktop_require() {
  local tool missing=()
  for tool in "$@"; do command -v "$tool" >/dev/null 2>&1 || missing+=("$tool"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "FAILED: missing tool(s): ${missing[*]} (scripts/install-deps installs them)" >&2
  return 1
}

# Runs a command on a new virtual X server of its own (under AddressSanitizer, without the leak
# reports of the outside libraries a program on a display loads). The server picks a free display
# number itself (-displayfd), so that many of them can start at once on a shared machine, and is
# ended with the command. The server keeps running as it is when its last client leaves
# (-noreset): a server starting over refuses connections for a moment, and a program started
# in that moment (after a step's last xdotool call) found no display.
desktop_xvfb() {
  desktop_require Xvfb || return 1
  local dir xpid display status=0
  dir=$(mktemp -d /tmp/taverix-display.XXXXXX)
  # shellcheck disable=SC2086
  Xvfb -displayfd 3 $DESKTOP_SCREEN -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
  xpid=$!
  # The server goes through the numbers in use before it finds a free one, and on a busy machine
  # (the Release tests at the lowest priority beside eight roads on two cores) that took more than
  # fifteen seconds: it is waited for as long as it runs, up to two minutes.
  for _ in $(seq 1200); do
    [ -s "$dir/display" ] && break
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.1
  done
  display=$(head -n 1 "$dir/display" 2>/dev/null || true)
  if [ -z "$display" ]; then
    echo "FAILED: the virtual X server did not start: $(cat "$dir/xvfb.log")" >&2
    kill "$xpid" 2>/dev/null || true
    rm -rf "$dir"
    return 1
  fi
  LSAN_OPTIONS="suppressions=$ROOT/scripts/lib/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    DISPLAY=":$display" "$@" || status=$?
  kill "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  rm -rf "$dir"
  return $status
}

# Waits until a shown window's name matches $1 while the process $2 runs; fails, saying which,
# after DESKTOP_WINDOW_WAIT seconds (default 180) or when the process ended. The search runs
# again each half second: it fails outright when a window it walks goes away meanwhile, as the
# programs' short-lived start-up windows do.
desktop_wait_window() {
  local start=$SECONDS limit=${DESKTOP_WINDOW_WAIT:-180} said=""
  while ((SECONDS - start < limit)); do
    said=$(xdotool search --onlyvisible --name "$1" 2>&1 >/dev/null) && return 0
    if ! kill -0 "$2" 2>/dev/null; then
      echo "no window \"$1\": its program ended after $((SECONDS - start)) s" >&2
      return 1
    fi
    sleep 0.5
  done
  echo "no window \"$1\" after $limit s${said:+ (the last search said: $said)}" >&2
  desktop_report_stuck "$2"
  return 1
}

# A window of the display as a report names it: its id (decimal, as xdotool gives it, and in
# hex, as xwininfo does), then "the root window", or its class, its title and the process that
# made it, each as far as the window has them, and for a part of a window the window it lies in:
#   4194311 (0x400007) class "taverix" title "TAVERIX - [文档1]" pid 1234
desktop_window_label() {
  local id=$(($1)) hex props class title pid rootid
  hex=$(printf '0x%x' "$id")
  rootid=$(xwininfo -root 2>/dev/null | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
  if [ "$hex" = "$rootid" ]; then
    echo "$id ($hex) the root window"
    return
  fi
  props=$(xprop -id "$id" WM_CLASS _NET_WM_NAME WM_NAME _NET_WM_PID 2>/dev/null) || {
    echo "$id ($hex) gone"
    return
  }
  # WM_CLASS holds the instance and the class name; the title is the UTF-8 name when the window
  # has one.
  class=$(sed -n 's/^WM_CLASS([^)]*) = "[^"]*", \(".*"\)$/\1/p' <<<"$props")
  title=$(sed -n 's/^_NET_WM_NAME([^)]*) = \(".*"\)$/\1/p' <<<"$props")
  [ -n "$title" ] || title=$(sed -n 's/^WM_NAME([^)]*) = \(".*"\)$/\1/p' <<<"$props")
  pid=$(sed -n 's/^_NET_WM_PID([^)]*) = \([0-9]*\)$/\1/p' <<<"$props")
  # A window of no class is a part of another one: the window it lies in says whose.
  local parent=""
  if [ -z "$class" ]; then
    parent=$(xwininfo -id "$id" -tree 2>/dev/null | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ "$parent" != "$rootid" ] || parent=""
  fi
  echo "$id ($hex) class ${class:-none} title ${title:-none}${pid:+ pid $pid}${parent:+ inside $parent}"
}

# What a program that should have shown a window is doing: the windows the display shows, each
# with its class and title, the child processes of the process $1 and every thread's stack of it
# (with gdb, when it is installed), on standard error. A start that hangs once in many runs is
# found from this.
desktop_report_stuck() {
  local id
  echo "windows shown:" >&2
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    echo "  $(desktop_window_label "$id")" >&2
  done
  id=$(xdotool getwindowfocus 2>/dev/null) &&
    echo "keyboard focus: $(desktop_window_label "$id")" >&2
  # Every window of the display with its name and whether it is mapped: a program's window
  # that exists but is not shown is told from one never made.
  echo "windows of the display:" >&2
  for id in $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | head -n 40); do
    echo "  $(desktop_window_label "$id"), $(xwininfo -id "$id" 2>/dev/null | sed -n 's/^ *Map State: //p')" >&2
  done
  echo "display: $DISPLAY; the program's: $(tr '\0' '\n' </proc/"$1"/environ 2>/dev/null |
    sed -n 's/^DISPLAY=//p')" >&2
  echo "the process and its children:" >&2
  ps -o pid=,stat=,etime=,time=,args= -p "$1" 2>/dev/null | sed 's/^/  /' >&2 || true
  ps -o pid=,stat=,etime=,time=,args= --ppid "$1" 2>/dev/null | sed 's/^/  /' >&2 || true
  if command -v gdb >/dev/null 2>&1 && kill -0 "$1" 2>/dev/null; then
    echo "threads of process $1:" >&2
    timeout 60 gdb -p "$1" -batch -nx -ex 'set pagination off' -ex 'thread apply all bt 30' 2>&1 |
      grep -E '^(Thread|#)' | sed 's/^/  /' >&2 || true
  fi
  echo "end of report" >&2
}

# Polls COMMAND (its output dropped) every tenth of a second until it succeeds; after SECONDS
# (times DESKTOP_WAIT_SCALE, default 1, on a slow machine) fails, saying what it waited for:
#   desktop_wait SECONDS WHAT COMMAND...
# The steps of a road wait so for what they need instead of for a fixed time.
desktop_wait() {
  local limit=$1 what=$2 start=$SECONDS
  shift 2
  limit=$((limit * ${DESKTOP_WAIT_SCALE:-1}))
  until "$@" >/dev/null 2>&1; do
    if ((SECONDS - start >= limit)); then
      echo "waited $limit s in vain for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

# The shown windows of the process $1 (their ids, one a line, sorted).
desktop_windows_of() {
  xdotool search --onlyvisible --pid "$1" 2>/dev/null | sort || true
}

# Whether the process $1 shows a window.
desktop_shows_window() {
  desktop_windows_of "$1" | grep -q .
}

# Whether the process $1 shows a window that is not among the ids $2 (desktop_windows_of's).
# Both are polled ten times a second while a step waits: one xdotool each time, the lists
# compared by the shell itself (pipes through sort, comm and grep started seven processes a poll).
desktop_has_new_window() {
  local id now
  now=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null) || now=""
  for id in $now; do
    [[ $'\n'$2$'\n' == *$'\n'$id$'\n'* ]] || return 0
  done
  return 1
}

# Whether one of the ids $2 (desktop_windows_of's) is no longer a shown window of process $1.
desktop_lost_window() {
  local id now
  now=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null) || now=""
  for id in $2; do
    [[ $'\n'$now$'\n' == *$'\n'$id$'\n'* ]] || return 0
  done
  return 1
}

# An xdotool step (its arguments: mousemove --sync X Y click 1, key alt+o) that must open a window
# of the process PID (a menu, a palette, a dialog): waits until it shows one it did not show
# before, then SETTLE_POPUP seconds (default 0.3) for it to draw and take the input; fails,
# naming WHAT, after 30 s.
#   desktop_opens PID WHAT XDOTOOL-ARGUMENTS...
desktop_opens() { desktop_window_step desktop_has_new_window "to open a window" "${SETTLE_POPUP:-0.3}" "$@"; }

# An xdotool step that must close a window the process PID shows (a menu item closes its menu,
# OK its dialog): waits until one of the windows shown before it has gone, then a fifth of a
# second; fails, naming WHAT, after 30 s.
#   desktop_closes PID WHAT XDOTOOL-ARGUMENTS...
desktop_closes() { desktop_window_step desktop_lost_window "to close a window" 0.2 "$@"; }

# What both do: desktop_window_step TEST OUTCOME PAUSE PID WHAT XDOTOOL-ARGUMENTS..., TEST given
# the process and its windows before the step.
desktop_window_step() {
  local test=$1 outcome=$2 pause=$3 pid=$4 what=$5 before
  shift 5
  before=$(desktop_windows_of "$pid")
  xdotool "$@"
  if ! desktop_wait 30 "$what ($*) $outcome" "$test" "$pid" "$before"; then
    desktop_report_stuck "$pid"
    return 1
  fi
  sleep "$pause"
}

# Whether the display's keyboard focus is on a window of the process $1, and, when $2 is given,
# on one whose name matches it (a bash regular expression). Keys sent while the focus is
# elsewhere (a window that just went, none at all) reach another window or nothing.
desktop_has_focus() {
  local id
  id=$(xdotool getwindowfocus 2>/dev/null) || return 1
  [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$1" ] || return 1
  [ -z "${2:-}" ] || [[ $(xdotool getwindowname "$id" 2>/dev/null) =~ $2 ]]
}

# Waits until the keyboard focus is on a window of the process $1 (named as $2 matches, when
# given), before keys are sent to it; fails, saying what has the focus, after 30 s.
desktop_wait_focus() {
  desktop_wait 30 "the keyboard focus on a window of process $1${2:+ named /$2/}" desktop_has_focus "$1" "${2:-}" && return 0
  local id
  id=$(xdotool getwindowfocus 2>/dev/null) && echo "keyboard focus: $(desktop_window_label "$id")" >&2
  return 1
}

# Whether a shown window's name matches the pattern $1 (xdotool's: an extended regular
# expression).
desktop_has_window() {
  xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}


# Waits until the file $1 exists, is not empty and was written after the file $2 (a mark made
# by touch before the step that writes it), and its size has stayed the same for a fifth of a
# second; fails after $3 seconds (default 30).
desktop_wait_file() {
  desktop_wait "${3:-30}" "$1 to be written" desktop_file_written "$1" "$2"
}
desktop_file_written() {
  [ -s "$1" ] && [ "$1" -nt "$2" ] || return 1
  local size
  size=$(stat -c %s "$1")
  sleep 0.2
  [ "$size" = "$(stat -c %s "$1" 2>/dev/null)" ]
}

# Waits until the process $1 has ended; fails after $2 seconds (default 30), leaving it running.
desktop_wait_exit() {
  desktop_wait "${2:-30}" "the process $1 to end" desktop_ended "$1"
}
desktop_ended() { ! kill -0 "$1" 2>/dev/null; }

# The processor time the main thread of the process $1 has used, in clock ticks (hundredths of
# a second). Only the thread that runs the windows counts: the menu-sound thread of the UI
# library looks for work every 5 ms and on a busy machine is charged a tick now and then.
desktop_cpu_ticks() {
  desktop_read_ticks "$1" || return 1
  echo "$DESKTOP_TICKS"
}
# The same into DESKTOP_TICKS, read by the shell itself: desktop_idle, polled ten times a second,
# starts no process for it.
desktop_read_ticks() {
  local stat
  { read -r stat <"/proc/$1/task/$1/stat"; } 2>/dev/null || return 1
  # The fields after the program's name in parentheses: utime and stime are the 12th and 13th.
  set -- ${stat##*) }
  DESKTOP_TICKS=$((${12} + ${13}))
}

# Whether the process $1 is idle: its main thread used at most a tick of the processor over
# 0.3 s (an idle editor's timers use about a tick a second; with a drawing object selected it
# may never be).
desktop_idle() {
  local before
  desktop_read_ticks "$1" || return 1
  before=$DESKTOP_TICKS
  sleep 0.3
  desktop_read_ticks "$1" || return 1
  ((DESKTOP_TICKS - before <= 1))
}

# Waits until the process $1 is idle, done with what the steps before started (a dialog just
# shown has taken the keyboard and filled its controls); fails after $2 seconds (default 30).
desktop_wait_idle() {
  desktop_wait "${2:-30}" "the process $1 to be idle" desktop_idle "$1" || { desktop_report_stuck "$1"; return 1; }
}

# Waits until the program $1, whose window has just shown, is ready for the steps: done with its
# start (its main thread idle: it has laid out and painted what it opened) and holding the
# keyboard (a window of it has the display's focus). Keys and clicks sent sooner reach a window
# not yet where it will be, or nothing. Fails, saying which, after $2 seconds (default 60).
desktop_wait_ready() {
  desktop_wait_idle "$1" "${2:-60}" && desktop_wait_focus "$1"
}

# Prints the id of the newest child process of $1 named $2 once there is one; fails after $3
# seconds (default 30). Only the children of a road's own program count: other roads beside it
# run programs of the same name.
desktop_wait_child() {
  desktop_wait "${3:-30}" "a process $2 started by $1" pgrep -x -P "$1" "$2" || return 1
  pgrep -n -x -P "$1" "$2"
}

# A screenshot of the whole virtual screen: desktop_shot FOLDER NAME.png
# The converter needs nothing outside Python's own modules: it starts without the site packages
# (-I -S), whose start-up files cost several times the conversion itself, at every screenshot.
desktop_shot() {
  xwd -root -silent | "$DESKTOP_PYTHON" -I -S "$ROOT/scripts/xwd-to-png" - "$1/$2"
  echo "screenshot: $1/$2"
}

# Gives every character of $1 a key of its own. xdotool types a character that has no key by
# mapping it to a spare key for the moment of the press, and a program that reads the key after
# the mapping was taken back gets nothing; with keys of their own the characters reach the
# program as desktop text input. Typed faster than about five a second, some of them never
# reach SDL on the virtual display.
desktop_map_keys() {
  "$DESKTOP_PYTHON" - "$1" <<'PY'
import ctypes, sys
x = ctypes.CDLL('libX11.so.6')
x.XOpenDisplay.restype = ctypes.c_void_p
x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
d = ctypes.c_void_p(x.XOpenDisplay(None))
lo, hi, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
x.XDisplayKeycodes(d, ctypes.byref(lo), ctypes.byref(hi))
n = hi.value - lo.value + 1
m = x.XGetKeyboardMapping(d, lo.value, n, ctypes.byref(per))
free = [lo.value + i for i in range(n) if all(m[i * per.value + j] == 0 for j in range(per.value))]
chars = sorted(set(sys.argv[1]))
if len(free) < len(chars):
    sys.exit('too few spare keys for the characters to type')
for code, ch in zip(reversed(free), chars):
    x.XChangeKeyboardMapping(d, code, 1, (ctypes.c_ulong * 1)(0x01000000 + ord(ch)), 1)
x.XSync(d, 0)
x.XCloseDisplay(d)
PY
}

# Whether the GBK form of the text $2 (given in UTF-8) is in the file $1.
desktop_file_has_gbk() {
  local pattern
  pattern=$(mktemp)
  printf '%s' "$2" | iconv -f UTF-8 -t GBK >"$pattern" && grep -q -F -f "$pattern" "$1"
  local found=$?
  rm -f "$pattern"
  return $found
}
