#!/usr/bin/env bash
# Checks the Debian package as a user would get it: lintian reports no error,
# the launcher and the software centre's metadata validate, the dependencies
# resolve, and the program unpacked from it into a scratch root shows its
# window under Xvfb and writes a page from the command line equal to a golden
# page.
# Usage: check_package.sh DEB [WINDOW_GEOMETRY]
#   WINDOW_GEOMETRY: the window_geometry.tsv of a build of the same source,
#   where the window's controls are (build/window_geometry.tsv if not given)
set -uo pipefail

deb=$(realpath "${1:?usage: check_package.sh DEB [WINDOW_GEOMETRY]}")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
window_geometry=$(realpath "${2:-$source_dir/build/window_geometry.tsv}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# shellcheck source=../tests/harness.sh
source "$source_dir/tests/harness.sh"

# Errors fail the check; warnings and notes are shown.
lintian_notes=$(lintian --pedantic --display-info "$deb" 2>&1 | grep -v '^running with root privileges')
[ -z "$lintian_notes" ] || echo "lintian: $lintian_notes"
no_lintian_error() { ! grep -q "^E: " <<<"$lintian_notes"; }
check "lintian reports no error" no_lintian_error

fields() { dpkg-deb -f "$deb" "$1"; }
dependencies() {
    local depends recommends
    depends=$(fields Depends) recommends=$(fields Recommends)
    for p in libqt6widgets6 libc6 fonts-ipafont-gothic qt6-translations-l10n; do
        [[ $depends == *"$p"* ]] || { echo "Depends lacks $p: $depends"; return 1; }
    done
    [[ $recommends == *qt6-wayland* ]] || { echo "Recommends: $recommends"; return 1; }
}
check "depends on what the program loads, the font and the translations" dependencies
# What apt would do to install it; needs nothing it cannot find.
check "apt can install it" apt-get install -s -q "$deb"

dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/org.hibimaker.hibimaker.desktop
metainfo=$root/usr/share/metainfo/org.hibimaker.hibimaker.metainfo.xml
check "launcher is valid" desktop-file-validate "$desktop"
check "software centre metadata is valid" appstreamcli validate --pedantic --no-net "$metainfo"
installed_files() {
    local f
    for f in usr/bin/hibimaker usr/share/man/man1/hibimaker.1.gz usr/share/doc/hibimaker/copyright \
        usr/share/icons/hicolor/scalable/apps/hibimaker.svg \
        usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/hibimaker.png; do
        [ -s "$root/$f" ] || { echo "missing $f"; return 1; }
    done
}
check "binary, manual page, copyright and icons are in place" installed_files
copyright_is_dep5() {
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        "$root/usr/share/doc/hibimaker/copyright"
}
check "copyright file is machine-readable" copyright_is_dep5

program=$root/usr/bin/hibimaker
page_from_command_line() {
    (unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
     cd "$root" && "$program" --year 2026 --month 2 --layout grid-sunday-right --labels kanji \
        --memo -o page.htm) &&
        cmp "$root/page.htm" "$source_dir/tests/golden/feb2026-grid-sunright-memo-kanji.html"
}
check "unpacked program writes a golden page without a display" page_from_command_line
check "unpacked program says its version" "$program" --version

window_shown() {
    # In a subshell: xvfb.sh installs its own exit trap and counts its own
    # checks.
    (export HIBIMAKER_WINDOW_GEOMETRY=$window_geometry
     # shellcheck source=../tests/xvfb/xvfb.sh
     source "$source_dir/tests/xvfb/xvfb.sh"
     start_xvfb
     start_app "$program"
     expect "the client area" "${WIN_W}x${WIN_H}" "$(client_size)"
     close_with_button
     finish)
}
check "unpacked program shows its window under Xvfb" window_shown

finish
