#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, where missing.
set -euo pipefail

# Building and running; building and checking the .deb (lintian) and checking the desktop entry and
# metainfo; checking the sources' formatting; then what the tests read exported reports back with.
packages=(locales cmake make g++ qt6-base-dev qt6-svg-dev libgl-dev fonts-liberation2 qt6-translations-l10n
  pkg-config libxlsxwriter-dev libzip-dev libharfbuzz-dev libexpat1-dev libsqlite3-dev libstemmer-dev
  dpkg-dev file lintian desktop-file-utils appstream clang-format
  poppler-utils qpdf python3-xlrd python3-openpyxl libreoffice-calc-nogui chromium)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if ! "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    "${as_root[@]}" apt-get update
    "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
  fi
fi

# The users' locale: the tests run under LANG=pt_BR.UTF-8, which only takes effect when the
# locale has been generated.
if ! locale -a 2>/dev/null | grep -qix 'pt_BR\.utf-\?8'; then
  echo "Generating the pt_BR.UTF-8 locale"
  "${as_root[@]}" sed -i 's/^# *\(pt_BR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^pt_BR\.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen
fi
