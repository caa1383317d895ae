#!/usr/bin/env bash
# Every shell script of the source tree passes shellcheck: the *.sh files and
# the files that start with a shell's #! line, each checked with the tree's
# .shellcheckrc and the files it sources. A finding that is meant stays with
# a directive beside it and a comment that says why.
# Usage: shellcheck.sh SOURCE_DIR
set -uo pipefail

source_dir=${1:?usage: shellcheck.sh SOURCE_DIR}
# shellcheck source=../harness.sh
source "$(dirname "$0")/../harness.sh"
command -v shellcheck >/dev/null || stop "shellcheck is not installed (Debian package shellcheck)"
cd "$source_dir" || stop "no source tree at $source_dir"

# tree_files: the files of the tree, without build trees and what else git
# ignores.
tree_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard
    else
        find . \( -name .git -o -name 'build*' -o -name dist -o -name 'obj-*' \) -prune -o \
            -type f -print | sed 's|^\./||'
    fi
}

is_shell_script() {
    [ -f "$1" ] || return 1
    [[ $1 == *.sh ]] || head -n 1 "$1" | grep -Eq '^#!.*[/ ](ba|da)?sh([[:space:]]|$)'
}

scripts=()
while IFS= read -r file; do
    if is_shell_script "$file"; then scripts+=("$file"); fi
done < <(tree_files | sort)
[ "${#scripts[@]}" -gt 0 ] || stop "no shell scripts found in $source_dir"

for script in "${scripts[@]}"; do
    check "$script" shellcheck "$script"
done
finish
