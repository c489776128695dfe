# Shell pieces shared by the scripts that drive a program on a virtual X server (Xvfb) with
# xdotool. Sourced, not run; needs ROOT (the source tree) set.

# The virtual screen every desktop script uses.
DESKTOP_SCREEN="-screen 0 1024x768x24"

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
# ended with the command.
desktop_xvfb() {
  desktop_require Xvfb || return 1
  local dir xpid display status=0
  dir=$(mktemp -d /tmp/taverix-display.XXXXXX)
  # shellcheck disable=SC2086
  Xvfb -displayfd 3 $DESKTOP_SCREEN -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  xpid=$!
  for _ in $(seq 150); do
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
  local start=$SECONDS limit=${DESKTOP_WINDOW_WAIT:-180}
  while ((SECONDS - start < limit)); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    if ! kill -0 "$2" 2>/dev/null; then
      echo "no window \"$1\": its program ended after $((SECONDS - start)) s" >&2
      return 1
    fi
    sleep 0.5
  done
  echo "no window \"$1\" after $limit s" >&2
  return 1
}

# A screenshot of the whole virtual screen: desktop_shot FOLDER NAME.png
desktop_shot() {
  xwd -root -silent | python3 "$ROOT/scripts/xwd-to-png" - "$1/$2"
  echo "screenshot: $1/$2"
}

# Gives every character of $1 a key of its own. xdotool types a character that has no key by
# mapping it to a spare key for the moment of the press, and a program that reads the key after
# the mapping was taken back gets nothing; with keys of their own the characters reach the
# program as desktop text input. Typed faster than about five a second, some of them never
# reach SDL on the virtual display.
desktop_map_keys() {
  python3 - "$1" <<'PY'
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
