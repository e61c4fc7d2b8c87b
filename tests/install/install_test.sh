#!/usr/bin/env bash
# Installs the build into temporary folders the two ways users do, and
# checks what lands where: a system-wide layout under a DESTDIR (as the
# Debian package does) and a user's own prefix (cmake --install --prefix
# ~/.local). Everything is made under one temporary folder, removed at the
# end.
#
#   install_test.sh CMAKE BUILD_DIR SOURCE_DIR VERSION APP_ID HELP_LOCATION_TEST PAINT_MODULE [PYTHON_FILES]
#
# PAINT_MODULE: whorlan-cli's painting module, relative to the prefix.
# PYTHON_FILES: the Python module's installed files, separated by colons,
# when it is built.
set -euo pipefail

cmake=$1 build=$2 source=$3 version=$4 id=$5 help_test=$6 paint_module=$7 python_files=${8:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/whorlan-install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# shellcheck source=expected_files.sh
source "$(dirname "$0")/expected_files.sh"

check_layout() { # root-of-prefix
    local root=$1 listed
    listed=$(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
    if [[ $listed != "$( (expected_files; python_package_files) | LC_ALL=C sort)" ]]; then
        fail "files under $root differ from the expected list:"
        diff <( (expected_files; python_package_files) | LC_ALL=C sort) <(echo "$listed") >&2 || true
    fi
    local size
    for size in 16 32 48 64 128 256; do
        file "$root/share/icons/hicolor/${size}x${size}/apps/$id.png" |
            grep -q "PNG image data, $size x $size," || fail "$size-pixel icon is not a $size x $size PNG"
    done
    cmp -s "$root/share/whorlan/Help/WhorlanHtmlHelp.chm" "$source/Help/WhorlanHtmlHelp.chm" ||
        fail "the installed help file differs from Help/WhorlanHtmlHelp.chm"
}

check_programs() { # root-of-prefix
    local root=$1 out
    out=$("$root/bin/whorlan-cli" --version) || fail "whorlan-cli --version failed"
    [[ $out == "whorlan-cli $version" ]] || fail "whorlan-cli --version printed '$out'"
    # No display: --version and --help are answered before any window.
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/bin/whorlan" --version) ||
        fail "whorlan --version failed"
    [[ $out == "whorlan $version" ]] || fail "whorlan --version printed '$out'"
    # The installed companion computes what the built one computes.
    local args=(loci --angle 0.381966 --radius 0.1)
    "$root/bin/whorlan-cli" "${args[@]}" >"$work/installed.json" || fail "installed whorlan-cli loci failed"
    "$build/tools/whorlan-cli/whorlan-cli" "${args[@]}" >"$work/built.json"
    grep -q '"loci":\[{' "$work/installed.json" || fail "whorlan-cli loci printed no loci"
    cmp -s "$work/installed.json" "$work/built.json" || fail "installed and built whorlan-cli loci differ"
    # The painting commands load their module from the package's library
    # folder, not from the build tree.
    args=(render --angle 0.381966 --radius 0.05 --size 200x150)
    LD_DEBUG=files "$root/bin/whorlan-cli" "${args[@]}" -o "$work/installed.png" 2>"$work/render.log" ||
        { tail -n 3 "$work/render.log" >&2; fail "installed whorlan-cli render failed"; }
    grep -qF "file=$root/bin/../$paint_module [0];" "$work/render.log" ||
        fail "installed whorlan-cli render did not load $root/$paint_module"
    "$build/tools/whorlan-cli/whorlan-cli" "${args[@]}" -o "$work/built.png"
    cmp -s "$work/installed.png" "$work/built.png" || fail "installed and built whorlan-cli render differ"
}

# Help from a folder without a Help folder: the real Help command of a copy
# of the help location test placed beside the installed programs.
check_help() { # root-of-prefix
    local root=$1 empty
    empty=$(mktemp -d "$work/empty.XXXXXX")
    cp "$help_test" "$root/bin/whorlan-help-location-test"
    (cd "$empty" && QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" \
        WHORLAN_INSTALLED_HELP="$root/share/whorlan/Help/WhorlanHtmlHelp.chm" \
        "$root/bin/whorlan-help-location-test" installedProgramFindsItsHelpFromAnyFolder >"$work/help.log" 2>&1) ||
        { cat "$work/help.log" >&2; fail "Help does not find the installed help file under $root"; }
    grep -q "SKIP" "$work/help.log" && fail "the installed help check was skipped"
    rm -f "$root/bin/whorlan-help-location-test"
}

check_desktop_files() { # root-of-prefix
    local root=$1
    desktop-file-validate "$root/share/applications/$id.desktop" >"$work/desktop.log" 2>&1 ||
        { cat "$work/desktop.log" >&2; fail "desktop-file-validate refuses the desktop entry"; }
    # Hints are advice; errors and warnings are not.
    grep -E "error|warning" "$work/desktop.log" >&2 && fail "desktop-file-validate reports problems"
    grep -qx "Icon=$id" "$root/share/applications/$id.desktop" || fail "the desktop entry names another icon"
    # "Open with" on a CSV of centres or a photograph measures it; started
    # from the menu, %f is dropped and the explorer opens alone.
    grep -qx "Exec=whorlan --measure %f" "$root/share/applications/$id.desktop" ||
        fail "the desktop entry starts another command"
    grep -qx "MimeType=text/csv;image/png;image/jpeg;image/tiff;" "$root/share/applications/$id.desktop" ||
        fail "the desktop entry offers Whorlan for other files"
    appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log" >&2; fail "appstreamcli refuses the metainfo file"; }
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$root/share/metainfo/$id.metainfo.xml" ||
        fail "the metainfo file launches another desktop entry"
}

check_manual_pages() { # root-of-prefix
    local root=$1 page command
    for page in whorlan whorlan-cli; do
        MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1.gz" >"$work/$page.txt" 2>"$work/$page.warnings" ||
            fail "man cannot show $page(1)"
        [[ -s $work/$page.warnings ]] && { cat "$work/$page.warnings" >&2; fail "$page(1) has formatting problems"; }
        grep -q "^NAME" "$work/$page.txt" || fail "$page(1) has no NAME section"
    done
    # Every command the installed program lists has its options in the page.
    for command in $("$root/bin/whorlan-cli" --help | sed -n '/^Subcommands:/,/^[^ ]/ s/^  \([a-z][a-z0-9-]*\) .*/\1/p'); do
        grep -q "Options of $command\$" "$work/whorlan-cli.txt" || fail "whorlan-cli(1) lacks the command $command"
    done
    for section in "EXIT STATUS" EXAMPLES "SEE ALSO"; do
        grep -q "^$section" "$work/whorlan-cli.txt" || fail "whorlan-cli(1) has no $section section"
    done
    grep -q -- "--version" "$work/whorlan.txt" || fail "whorlan(1) does not describe --version"
}

# Completes a command line as bash does at the end of the line.
check_completion() { # root-of-prefix
    local root=$1 out
    out=$(PATH="$root/bin:$PATH" bash --norc -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        complete_line() {
            COMP_LINE=$1 COMP_POINT=${#1}
            read -ra COMP_WORDS <<<"$1"
            [[ $1 == *" " ]] && COMP_WORDS+=("")
            COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
            COMPREPLY=()
            _whorlan_cli
            echo "${COMPREPLY[*]}"
        }
        complete_line "whorlan-cli "
        complete_line "whorlan-cli loci --form"
        complete_line "whorlan-cli render --graph "
    ' bash "$root/share/bash-completion/completions/whorlan-cli") || fail "the bash completion fails"
    local commands
    commands=$("$root/bin/whorlan-cli" --help | sed -n '/^Subcommands:/,/^[^ ]/ s/^  \([a-z][a-z0-9-]*\) .*/\1/p' | xargs)
    [[ $out == "$commands"$'\n'"--format"$'\n'"density radius none" ]] ||
        fail "bash completes to: $out"
}

check_python() { # root-of-prefix
    local root=$1 site module cli
    [[ -n $python_files ]] || return 0
    site=$(python_package_files | sed -n 's|/whorlan/__init__\.py$||p')
    # The installed module computes what the installed whorlan-cli computes.
    module=$(PYTHONPATH=$root/$site /usr/bin/python3 -c '
import whorlan
p = whorlan.Pattern(0.381966, 0.05)
print(len(p.loci), repr(float(p.loci["radius"][-1])))') || { fail "the installed Python module does not import"; return; }
    cli=$("$root/bin/whorlan-cli" loci --angle 0.381966 --radius 0.05 --format csv |
        /usr/bin/python3 -c '
import csv, sys
rows = list(csv.DictReader(sys.stdin))
print(len(rows), repr(float(rows[-1]["radius"])))') || { fail "whorlan-cli loci --format csv failed"; return; }
    [[ $module == "$cli" ]] || fail "the installed module gives $module, whorlan-cli $cli"
}

# 1. System layout under a DESTDIR, as the Debian package installs it.
system=$work/destdir/usr
DESTDIR=$work/destdir "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install into a DESTDIR failed"; }
# 2. A user's own prefix, as with --prefix ~/.local.
user=$work/home/.local
"$cmake" --install "$build" --prefix "$user" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install --prefix failed"; }

for root in "$system" "$user"; do
    check_layout "$root"
    check_programs "$root"
    check_help "$root"
done
check_python "$system"
check_desktop_files "$system"
check_manual_pages "$system"
check_completion "$system"

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "installation checks passed"
