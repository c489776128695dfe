# The fonts the tests and the roads see: those of the font packages scripts/install-deps installs
# and nothing else the machine has (a desktop with an office suite's fonts lists more faces in the
# font boxes, and other faces answer a name). Sourced by scripts/test; needs ROOT and BUILD set.
# Writes BUILD/fonts/fonts.conf (a folder of links to the packages' font files, and a cache of its
# own, built once) and names it in TAVERIX_FONTCONFIG, which the programs' font engine reads.
test_fonts() {
  local dir=$BUILD/fonts list pkg f
  mkdir -p "$dir"
  list=$(mktemp /tmp/taverix-fonts.XXXXXX)
  for pkg in $("$ROOT/scripts/install-deps" --list-runtime | grep '^fonts-'); do
    dpkg -L "$pkg" | grep -E '\.(ttf|otf|ttc|pfb)$' | sed "s|^|$pkg |"
  done | sort >"$list"
  if ! cmp -s "$list" "$dir/faces.list"; then
    rm -rf "$dir/faces" "$dir/cache"
    while read -r pkg f; do
      mkdir -p "$dir/faces/$pkg"
      ln -sf "$f" "$dir/faces/$pkg/"
    done <"$list"
    mv "$list" "$dir/faces.list"
    cat >"$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig>
  <dir>$dir/faces</dir>
  <cachedir>$dir/cache</cachedir>
</fontconfig>
CONF
    # The cache is built once here, not by every test process at its start.
    FONTCONFIG_FILE=$dir/fonts.conf fc-cache "$dir/faces" >/dev/null
  else
    rm -f "$list"
  fi
  export TAVERIX_FONTCONFIG=$dir/fonts.conf
}
