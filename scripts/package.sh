#!/usr/bin/env bash
# Builds the Debian package dist/hibimaker_<version>_<arch>.deb (debhelper,
# debian/), first installing whatever the build needs that is missing, with
# sudo when not root. The build runs in a scratch copy of the tree, so that
# nothing is left in it but dist/.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=
[ "$(id -u)" = 0 ] || sudo=sudo
if ! command -v dpkg-checkbuilddeps >/dev/null || ! dpkg-checkbuilddeps 2>/dev/null; then
    echo "Installing the package's build needs"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -q --no-install-recommends ./
fi

# The package's version is the program's.
version=$(dpkg-parsechangelog -S Version)
program_version=$(sed -n 's/^project(hibimaker VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
if [ "$version" != "$program_version" ]; then
    echo "debian/changelog says $version, CMakeLists.txt says $program_version" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/hibimaker"
tar -cf - --exclude=./.git --exclude='./build*' --exclude=./dist --exclude=./obj-\* . |
    tar -C "$work/hibimaker" -xf -
(cd "$work/hibimaker" &&
    DEB_BUILD_OPTIONS="parallel=$(nproc) nocheck" dpkg-buildpackage -b -us -uc >"$work/build.log" 2>&1) || {
    tail -n 60 "$work/build.log" >&2
    echo "dpkg-buildpackage failed (the end of its log is above)" >&2
    exit 1
}

mkdir -p dist
deb=dist/hibimaker_${version}_$arch.deb
mv "$work/hibimaker_${version}_$arch.deb" "$deb"
echo "$deb"
