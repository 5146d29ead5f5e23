#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the tree: the executable, which holds the
# application's code (no private library to find), the local service as its own component, the desktop entry,
# the icons and the AppStream data (both validated), the console options, and that no development hook is
# installed.
# Usage: check_install.sh <build-dir> <version>
set -euo pipefail
BUILD_DIR=$1
VERSION=$2
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$STAGE/app" cmake --install "$BUILD_DIR" --prefix /usr --component app >/dev/null
DESTDIR="$STAGE/sim" cmake --install "$BUILD_DIR" --prefix /usr --component simulator >/dev/null
ROOT="$STAGE/app/usr"
ID=com.tavrisms.TavriSms

for f in bin/tavri_sms "share/applications/$ID.desktop" "share/metainfo/$ID.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$ID.svg"; do
  [ -f "$ROOT/$f" ] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256 512; do
  png="$ROOT/share/icons/hicolor/${size}x${size}/apps/$ID.png"
  [ -f "$png" ] || fail "missing ${size}x${size} icon"
  identify -format '%wx%h' "$png" | grep -qx "${size}x${size}" || fail "${size}x${size} icon has another size"
done
[ -z "$(find "$ROOT" -name 'libApp.so*')" ] || fail "a shared App library is installed: the program holds that code"
# The modules are installed where the program looks for them, and the program itself links neither
# libphonenumber nor litehtml (they are loaded with the modules on first use).
for module in tavri_phonenumbers tavri_html; do
  [ -n "$(find "$ROOT/lib" -path "*/tavri_sms/$module.so")" ] || fail "the module $module is not installed"
done
if readelf -d "$ROOT/bin/tavri_sms" | grep -Eq 'libphonenumber|liblitehtml|libgumbo'; then
  fail "tavri_sms links libphonenumber or litehtml"
fi
# They load from there: the modules check, linked like the program, run from the installed bin/.
cp "$BUILD_DIR/runner/tst_program_modules" "$ROOT/bin/"
QT_QPA_PLATFORM=offscreen "$ROOT/bin/tst_program_modules" >/dev/null 2>&1 || fail "the installed modules do not load"
rm "$ROOT/bin/tst_program_modules"
[ ! -e "$ROOT/bin/tavri-sim" ] || fail "the local service is in the app component"
[ -x "$STAGE/sim/usr/bin/tavri-sim" ] || fail "the simulator component has no tavri-sim"

# The executable runs from the tree alone (no LD_LIBRARY_PATH, nothing from the build tree).
if readelf -d "$ROOT/bin/tavri_sms" | grep -q "$BUILD_DIR"; then fail "tavri_sms points into the build tree"; fi
out=$(env -u LD_LIBRARY_PATH "$ROOT/bin/tavri_sms" --version)
[ "$out" = "tavri_sms $VERSION" ] || fail "--version printed '$out'"
env -u LD_LIBRARY_PATH "$ROOT/bin/tavri_sms" --help | grep -q -- '--version' || fail "--help does not list --version"

# The start-up hooks (automatic sign-in, screenshots, quitting at a frame) are only in tavri_sms_dev: the
# installed program does not hold their variable names. The same search finds them in
# tavri_sms_dev, so a renamed variable cannot make this pass unseen.
hooks='TAVRI_(AUTOLOGIN|SCREENSHOT|WINDOW_SIZE|QUIT_AFTER_FIRST_FRAME|QUIT_AT_ROUTE)'
for f in "$ROOT/bin/tavri_sms"; do
  found=$(strings -a "$f" | grep -Eo "$hooks" | sort -u | tr '\n' ' ') || true
  [ -z "$found" ] || fail "$(basename "$f") holds development hooks: $found"
done
dev_strings=$(strings -a "$BUILD_DIR/runner/tavri_sms_dev")
for name in AUTOLOGIN SCREENSHOT WINDOW_SIZE QUIT_AFTER_FIRST_FRAME QUIT_AT_ROUTE; do
  grep -q "TAVRI_$name" <<<"$dev_strings" || fail "tavri_sms_dev lacks TAVRI_$name"
done

desktop-file-validate "$ROOT/share/applications/$ID.desktop" || fail "desktop-file-validate"
grep -q '^Exec=tavri_sms$' "$ROOT/share/applications/$ID.desktop" || fail "Exec has a path or arguments"
appstreamcli validate --no-net --pedantic "$ROOT/share/metainfo/$ID.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$VERSION\"" "$ROOT/share/metainfo/$ID.metainfo.xml" || fail "metainfo release is not $VERSION"
echo "install tree OK"
