# Shell pieces shared by the scripts that drive a program on a virtual X server (Xvfb) with
# xdotool. Sourced, not run; needs ROOT (the source tree) set.

# The virtual screen every desktop script uses.
DESKTOP_SCREEN="-screen 0 1024x768x24"

# Runs a command on a new virtual X server (under AddressSanitizer, without the leak reports of
# the outside libraries a program on a display loads).
desktop_xvfb() {
  LSAN_OPTIONS="suppressions=$ROOT/scripts/lib/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    xvfb-run -a -s "$DESKTOP_SCREEN" "$@"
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
