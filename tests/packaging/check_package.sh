#!/usr/bin/env bash
# Builds the Debian packages with CPack and checks their control data: names, version, and dependencies
# found from the linked shared libraries. Usage: check_package.sh <build-dir> <version>
set -euo pipefail
BUILD_DIR=$1
VERSION=$2
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$BUILD_DIR" && cpack -G DEB -B "$OUT" >/dev/null)
APP_DEB=$(ls "$OUT"/tavri-sms_"$VERSION"_*.deb)
SIM_DEB=$(ls "$OUT"/tavri-sms-simulator_"$VERSION"_*.deb)
[ -f "$APP_DEB" ] || fail "no application package"
[ -f "$SIM_DEB" ] || fail "no simulator package"

[ "$(dpkg-deb -f "$APP_DEB" Package)" = tavri-sms ] || fail "package name"
[ "$(dpkg-deb -f "$APP_DEB" Version)" = "$VERSION" ] || fail "package version"
depends=$(dpkg-deb -f "$APP_DEB" Depends)
# liblitehtml0, libgumbo1 and libphonenumber8 come from the modules the program loads on first use.
for lib in libqt6widgets6 libqt6network6 libqcoro6core0 libqt6keychain1 libqt6svg6 qt6-qpa-plugins liblitehtml0 libgumbo1 \
           libphonenumber8; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
contents=$(dpkg-deb -c "$APP_DEB")
grep -q './usr/bin/tavri_sms$' <<<"$contents" || fail "package has no tavri_sms"
for module in tavri_phonenumbers tavri_html; do
  grep -q "/tavri_sms/$module.so$" <<<"$contents" || fail "package has no $module module"
done
! grep -q 'libApp.so' <<<"$contents" || fail "package holds a shared App library: the program holds that code"
dpkg-deb -f "$SIM_DEB" Depends | grep -q libqt6httpserver6 || fail "simulator Depends lacks libqt6httpserver6"
echo "packages OK: $(basename "$APP_DEB") $(basename "$SIM_DEB")"
