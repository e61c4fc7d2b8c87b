# Every file an installation holds, relative to its prefix, for the desktop
# id $id and whorlan-cli's painting module $paint_module; with the Python
# module built, $python_files (its files, separated by colons) too. Sourced
# by the installation and package tests.
expected_files() {
    local size
    printf '%s\n' \
        bin/whorlan \
        bin/whorlan-cli \
        "$paint_module" \
        share/whorlan/Help/WhorlanHtmlHelp.chm \
        "share/applications/$id.desktop" \
        "share/metainfo/$id.metainfo.xml" \
        "share/icons/hicolor/scalable/apps/$id.svg" \
        share/man/man1/whorlan.1.gz \
        share/man/man1/whorlan-cli.1.gz \
        share/bash-completion/completions/whorlan-cli \
        share/doc/whorlan/copyright \
        share/doc/whorlan/README.md
    for size in 16 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
}

# The Python module's files, one a line (none when it is not built).
python_package_files() {
    [[ -n ${python_files:-} ]] || return 0
    tr ':' '\n' <<<"$python_files"
}
