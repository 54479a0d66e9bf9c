#!/usr/bin/env bash
# Installs every package the build, the program and the tests need (Debian 12).
# Does nothing when all of them are present already. The program opens its
# help document, the log viewers' copies and the summaries with xdg-open
# (xdg-utils), which tells a file's type with file. The help document is
# shown by a web browser, and the copies by a text viewer: neither is
# installed here, that choice is the desktop's (without one, the program
# says which is missing). The tests of what a screen reader is told run on
# an accessibility bus of their own (D-Bus and at-spi2-core).
set -euo pipefail
PKGS=(g++ cmake ninja-build ccache pkg-config
      qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libcurl4-openssl-dev adwaita-qt6
      libgtest-dev libbenchmark-dev
      xdg-utils file fonts-dejavu-core xvfb xauth x11-utils imagemagick xdotool trayer openbox desktop-file-utils
      dbus-daemon dbus-bin at-spi2-core
      socat python3-pyftpdlib python3-openssl python3-aiosmtpd python3-cryptography iproute2
      locales)
missing=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${PKGS[@]}" 2>&1 | grep -v '^ii ' || true)
if [ -n "$missing" ]; then
  SUDO=; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${PKGS[@]}"
fi

# The languages the tests run the program in, compiled for the C library, so
# a program started with LC_ALL=de_DE.UTF-8 reads and writes as a German
# desktop does (decimal comma, month names, code page).
LOCALES=(en_US en_GB de_DE fr_FR ru_RU pl_PL cs_CZ el_GR ko_KR ja_JP zh_CN zh_TW ar_EG he_IL hi_IN th_TH tr_TR uk_UA lt_LT sr_RS vi_VN ms_MY to_TO)
have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z')
gen=()
for l in "${LOCALES[@]}"; do
  grep -qx "$(echo "$l.utf8" | tr 'A-Z' 'a-z')" <<<"$have" || gen+=("$l")
done
if [ "${#gen[@]}" -gt 0 ]; then
  SUDO=; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  for l in "${gen[@]}"; do
    grep -qx "$l.UTF-8 UTF-8" /etc/locale.gen || echo "$l.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  done
  $SUDO locale-gen >/dev/null
fi
