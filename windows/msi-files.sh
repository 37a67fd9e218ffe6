#!/usr/bin/env bash
# Writes the files of the programs' folder as the WiX fragment that the MSI package
# (windows/velorim.wxs) installs, for scripts/windows.sh:
#   msi-files.sh <programs' folder> >programs.wxs
# Each file is a component of its own, taken from $(var.Programs)/<its path>. Each folder, the
# installation folder (INSTALLDIR) among them, has a component that makes it and removes it once
# empty on uninstallation: Windows Installer leaves behind a folder that holds no component, such
# as one that holds only folders. All the components are in the component group Programs. The
# identifiers and the folders' component codes are made from the paths, the same in every build.
set -euo pipefail
programs=${1:?the programs\' folder}

# Prints <prefix> followed by 32 hexadecimal digits of the SHA-1 of <text>.
key() {
    printf '%s%s' "$1" "$(printf '%s' "$2" | sha1sum | cut -c1-32 | tr a-f A-F)"
}

# Prints a GUID made from the SHA-1 of <text>, in the form of a name-based one.
guid() {
    local sum
    sum=$(printf '%s' "$1" | sha1sum)
    printf '%s-%s-5%s-%x%s-%s' "${sum:0:8}" "${sum:8:4}" "${sum:13:3}" \
        $(((0x${sum:16:1} & 3) | 8)) "${sum:17:3}" "${sum:20:12}" | tr a-f A-F
}

# Prints <text> as an XML attribute's value.
escaped() {
    local text=${1//&/&amp;}
    text=${text//</&lt;}
    text=${text//>/&gt;}
    printf '%s' "${text//\"/&quot;}"
}

components=()

# Writes the contents of the folder <path> of the programs' folder ("" for the folder itself),
# indented by <indent>.
folder() {
    local path=$1 indent=$2 name part files folders
    local here="$programs${path:+/$path}"
    part=$(key Folder "$path")
    components+=("$part")
    printf '%s<Component Id="%s" Guid="%s" Win64="yes">\n' "$indent" "$part" \
        "$(guid "Velorim folder $path")"
    printf '%s  <CreateFolder/>\n' "$indent"
    printf '%s  <RemoveFolder Id="%s" On="uninstall"/>\n' "$indent" "$(key Remove "$path")"
    printf '%s</Component>\n' "$indent"
    mapfile -t files < <(find "$here" -mindepth 1 -maxdepth 1 -type f -printf '%f\n' |
        LC_ALL=C sort)
    for name in "${files[@]}"; do
        local file=${path:+$path/}$name
        part=$(key Component "$file")
        components+=("$part")
        printf '%s<Component Id="%s" Guid="*" Win64="yes">\n' "$indent" "$part"
        # $(var.Programs) is for wixl.
        # shellcheck disable=SC2016
        printf '%s  <File Id="%s" KeyPath="yes" Source="$(var.Programs)/%s"/>\n' "$indent" \
            "$(key File "$file")" "$(escaped "$file")"
        printf '%s</Component>\n' "$indent"
    done
    mapfile -t folders < <(find "$here" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' |
        LC_ALL=C sort)
    for name in "${folders[@]}"; do
        local sub=${path:+$path/}$name
        printf '%s<Directory Id="%s" Name="%s">\n' "$indent" "$(key Dir "$sub")" \
            "$(escaped "$name")"
        folder "$sub" "$indent  "
        printf '%s</Directory>\n' "$indent"
    done
}

printf '<?xml version="1.0" encoding="utf-8"?>\n'
printf '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">\n'
printf '  <Fragment>\n'
printf '    <DirectoryRef Id="INSTALLDIR">\n'
folder "" "      "
printf '    </DirectoryRef>\n'
printf '    <ComponentGroup Id="Programs">\n'
for part in "${components[@]}"; do
    printf '      <ComponentRef Id="%s"/>\n' "$part"
done
printf '    </ComponentGroup>\n'
printf '  </Fragment>\n'
printf '</Wix>\n'
