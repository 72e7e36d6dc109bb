#!/usr/bin/env bash
# Builds the .deb from this build folder, runs lintian on it, unpacks it into a temporary root and
# checks the unpacked copy: its dependencies, the files its desktop entry names, --version with no
# display, and a first start that fills the user's data folder from the installed template.
#   check-package.sh <cpack> <CPackConfig.cmake> <application id> <version> <empty data files folder>
# Exits 77 (skipped) when dpkg-dev or lintian is not installed.
set -euo pipefail
cpack=$1 config=$2 app_id=$3 version=$4 data_files=$5
for tool in dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done

work=$(mktemp -d)
program_pid=
# The started program is ended and waited for before its folders go; nothing here changes the result.
cleanup() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  rm -rf "$work" || true
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cpack" -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(echo "$work"/out/ruzoda_"$version"_*.deb)
[ -f "$deb" ] || fail "no package in $work/out"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
# What Debian's archive would refuse fails here; warnings and notes are only shown, since each
# lintian release adds its own.
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian found errors"
root=$work/root
dpkg-deb -x "$deb" "$root"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# libqt6widgets6 can only come from the program file's own libraries.
for package in libqt6widgets6 libqt6svg6 fonts-liberation2 qt6-translations-l10n; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"

share=$root/usr/share
entry=$share/applications/$app_id.desktop
[ -f "$entry" ] || fail "no desktop entry $entry"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
program=$root/usr/bin/$exec_name
[ -x "$program" ] || fail "Exec=$exec_name is not a program in /usr/bin"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon has no icon file"
metainfo=$share/metainfo/$app_id.metainfo.xml
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "metainfo launchable"
template=$share/ruzoda/schema
for file in "$data_files"/*.xml; do
  cmp "$file" "$template/$(basename "$file")" || fail "template $(basename "$file")"
done

# No window system at all: the version and the data folder are printed all the same.
version_text=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" XDG_DATA_HOME="$work/data" \
  "$program" --version)
echo "$version_text"
user_folder=$work/data/Ruzoda/schema
[ "$version_text" == "Ruzoda $version"$'\n'"Pasta de dados: $user_folder" ] || fail "--version"

# The first start of an installed copy creates the user's data folder from the template.
QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_DATA_HOME="$work/data" "$program" >"$work/run.log" 2>&1 &
program_pid=$!
for _ in $(seq 100); do
  [ "$(ls "$user_folder"/*.xml 2>/dev/null | wc -l)" -eq 3 ] && break
  kill -0 "$program_pid" 2>/dev/null || { cat "$work/run.log"; fail "the program ended"; }
  sleep 0.2
done
for file in "$template"/*.xml; do
  cmp "$file" "$user_folder/$(basename "$file")" || { cat "$work/run.log"; fail "user folder lacks $(basename "$file")"; }
done
echo "first start filled $user_folder"
