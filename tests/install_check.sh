#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the programs, their desktop entries,
# AppStream metadata, icons and manual pages (in English and in French) land where the desktop
# looks for them, that the record's module lands under the name of its version where the
# programs look for it, and no other record's module beside it, that every desktop entry and
# metadata file installed passes its validator and names installed files, and that the metadata
# lists the project's version among its releases.
#   install_check.sh <cmake> <build dir> <app id> <version> <record's module, from the prefix>
# Exits 77 (skipped) when a validator is not installed.
set -euo pipefail
cmake=$1 build=$2 id=$3 version=$4 module=$5

for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is missing (Debian packages desktop-file-utils and appstream)"
        exit 77
    fi
done

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

status=0
fail() {
    echo "FAIL: $*"
    status=1
}

for file in bin/velorim share/applications/"$id".desktop share/metainfo/"$id".metainfo.xml \
    share/icons/hicolor/32x32/apps/"$id".png share/icons/hicolor/scalable/apps/"$id".svg \
    share/doc/velorim/copyright share/doc/velorim/changelog.gz share/man/man1/velorim.1.gz \
    share/doc/velorim/bilan-format.md share/doc/velorim/bilan-exemple.txt \
    bin/velorim-fiche share/applications/"$id".Fiche.desktop share/man/man1/velorim-fiche.1.gz \
    share/man/fr/man1/velorim.1.gz share/man/fr/man1/velorim-fiche.1.gz "$module"; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for other in "$prefix/${module%/*}"/velorim-record*; do
    [ "$other" = "$prefix/$module" ] || fail "${other#"$prefix"/} is installed beside $module"
done

for entry in "$prefix"/share/applications/*.desktop; do
    name=$(basename "$entry" .desktop)
    desktop-file-validate "$entry" || fail "$name.desktop does not validate"
    program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$prefix/bin/$program" ] || fail "$name.desktop starts '$program', which is not installed"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ "$icon" = "$name" ] || fail "$name.desktop shows the icon '$icon'"
    for size in 32x32/apps/"$icon".png scalable/apps/"$icon".svg; do
        [ -f "$prefix/share/icons/hicolor/$size" ] || fail "$name.desktop lacks the icon $size"
    done
    [ -f "$prefix/share/metainfo/$name.metainfo.xml" ] || fail "$name has no metadata"
done

for metadata in "$prefix"/share/metainfo/*.metainfo.xml; do
    name=$(basename "$metadata" .metainfo.xml)
    appstreamcli validate --no-net "$metadata" || fail "$name.metainfo.xml does not validate"
    grep -qF "<id>$name</id>" "$metadata" || fail "$name.metainfo.xml has another id"
    grep -qF "<launchable type=\"desktop-id\">$name.desktop</launchable>" "$metadata" ||
        fail "$name.metainfo.xml does not launch $name.desktop"
    [ -f "$prefix/share/applications/$name.desktop" ] || fail "$name has no desktop entry"
    for program in $(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metadata"); do
        [ -x "$prefix/bin/$program" ] || fail "$name.metainfo.xml provides '$program', not installed"
    done
    grep -qF "<release version=\"$version\"" "$metadata" ||
        fail "$name.metainfo.xml has no release $version"
done

[ $status -eq 0 ] && echo "Installed and valid: $(cd "$prefix" && find . -type f | sort | xargs)"
exit $status
