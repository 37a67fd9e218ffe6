#!/usr/bin/env bash
# Tests the Windows build under wine on the X server of DISPLAY (Xvfb), for scripts/windows.sh:
#   test-under-wine.sh <build folder> <setup.exe> <package.msi> <newer package.msi>
#                      <programs' folder> <Linux velorim-fiche>
#                      <folders of the DLLs for the tests...>
# where <newer package.msi> is the same package as a newer version.
# In a fresh wine prefix, whose user is an administrator as wine makes it:
# 0. the installer opens its first page under its French title, and Annuler leaves it with
#    nothing installed;
# 1. the installer installs silently for all users: every file of the programs' folder, the
#    record's module under the name of its version, the uninstaller, both Start menu entries,
#    and Velorim in the system's list of programs;
# 2. the installed trainer maps its window, and a click on "Nouvelle consigne" shows an exercise:
#    the statement and the figure appear where the window was empty; the pupil's record is an
#    SQLite file in the account's application data folder;
# 3. the installed velorim-fiche writes the same sheet and key, read by pdftotext, as the Linux
#    program for the same options;
# 4. the uninstaller, as the list of programs names it, removes all that the installer put, and
#    leaves the pupil's record;
# 5. the same for the current user only (/CurrentUser), installed twice over;
# 6. the MSI package installs silently (msiexec /i /qn): every file of the programs' folder and
#    no other, both Start menu entries, Velorim once in the list of programs with the package's
#    version; the installed trainer and velorim-fiche as in 2 and 3; msiexec /x removes all that it
#    put, and leaves the pupil's record and the school's settings (HKLM\Software\Velorim\velorim);
#    installed again, the package of a newer version replaces it, the older one is then refused,
#    and /x removes the newer one whole;
# 7. CTest runs the build's tests that need no window (windows/wine-test.sh).
# The screenshots and the sheets are kept in <build folder>/wine-test/, those of 6 in its msi/.
# Run it with a home and XDG folders of its own (tests/fresh_home.sh), as scripts/windows.sh does:
# wine links the prefix's user folders into the home.
set -uo pipefail
build=$(realpath "$1") setup=$(realpath "$2") msi=$(realpath "$3") newer_msi=$(realpath "$4")
programs=$(realpath "$5") linux_fiche=$(realpath "$6")
shift 6
dll_folders=("$@")

export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all
# No download offer for wine's .NET and HTML engines, which the programs do not use, and no menu
# entries of the installed programs on the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
output="$build/wine-test"
rm -rf "$WINEPREFIX" "$output"
mkdir -p "$output"
trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT

failures=0
# What the checks are about, before each check's name.
about=
# check <name> <command...>: on a failure, says why: the command that failed, its status and
# the last lines it printed.
check() {
    local what=$about$1 said status=0
    shift
    said=$("$@" 2>&1) || status=$?
    if [ "$status" -eq 0 ]; then
        echo "PASS: $what"
    else
        echo "FAIL: $what"
        echo "  because: '$*' ended with status $status"
        [ -z "$said" ] || tail -n 5 <<<"$said" | sed 's/^/  | /'
        failures=$((failures + 1))
    fi
}

# Wine shows the host's root as drive Z:.
windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# The record's module, named after the version in record/recordaccess.h.
record_module=velorim-record-$(sed -n 's/.*RecordModuleVersion = \([0-9]*\);.*/\1/p' \
    "$(dirname "$0")/../record/recordaccess.h").dll

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Velorim'
# The key that the MSI package's Start menu entries hold, and the school's settings of the trainer.
msi_key='HKLM\Software\Velorim\Installation'
school_key='HKLM\Software\Velorim\velorim\bilan'
# Prints the value <name> of Velorim's entry among the programs installed in <HKLM or HKCU>.
entry_value() {
    wine reg query "$1\\$uninstall_key" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z]* *//p"
}

listed() {
    wine uninstaller --list 2>/dev/null | tr -d '\r' | grep -x 'Velorim|||Velorim' >/dev/null
}

not_listed() {
    ! listed
}

# Whether every file of the programs' folder is in <folder> as it is.
same_files() {
    local folder=$1 file
    while IFS= read -r file; do
        cmp -s "$programs/$file" "$folder/$file" || return 1
    done < <(cd "$programs" && find . -type f)
}

# Whether every file of the programs' folder is in <folder> as it is, with the uninstaller.
installed_whole() {
    [ -f "$1/uninstall.exe" ] && same_files "$1"
}

# Whether <folder> holds the files of the programs' folder as they are, and no other.
installed_exactly() {
    same_files "$1" &&
        diff <(cd "$programs" && find . -type f | LC_ALL=C sort) \
            <(cd "$1" && find . -type f | LC_ALL=C sort) >/dev/null
}

# Whether <shortcut> leads to <program>.
leads_to() {
    { strings -a "$1" && strings -a -e l "$1"; } 2>/dev/null | grep -ixF "$2" >/dev/null
}

# Whether the Start menu of <user folder, or ProgramData> has both entries, leading to <folder>.
menu_entries() {
    local menu="$1/Microsoft/Windows/Start Menu/Programs" target=$2
    leads_to "$menu/Velorim.lnk" "$target\\Velorim.exe" &&
        leads_to "$menu/Velorim – fiches d'exercices.lnk" "$target\\velorim-fiche.exe"
}

no_menu_entries() {
    ! ls "$1/Microsoft/Windows/Start Menu/Programs"/Velorim*.lnk >/dev/null 2>&1
}

gone() {
    [ ! -e "$1" ]
}

no_key() {
    ! wine reg query "$1" >/dev/null 2>&1
}

# Whether the registry key <key> holds the value <name>.
has_value() {
    wine reg query "$1" /v "$2" >/dev/null 2>&1
}

# Whether <file> is an SQLite database.
sqlite_file() {
    [ "$(head -c 15 "$1" 2>/dev/null)" = "SQLite format 3" ]
}

# Installs with <options...>, checks the installation made in <HKLM or HKCU>, whose Start menu is
# in <menu folder>, then removes it with the command that the list of programs holds.
install_and_remove() {
    local root=$1 menu=$2
    shift 2
    wine "$setup" /S "$@"
    local folder
    folder=$(entry_value "$root" InstallLocation)
    local unix_folder
    unix_folder=$(winepath -u "$folder" 2>/dev/null)
    check "installed for $root in $folder" installed_whole "$unix_folder"
    check "the record's module installed as $record_module" test -f "$unix_folder/$record_module"
    check "Start menu entries for $root" menu_entries "$menu" "$folder"
    check "Velorim in the list of programs ($root)" listed
    if [ "$root" = HKLM ]; then
        run_trainer "$folder"
        compare_sheets "$folder"
    fi
    local uninstall program
    uninstall=$(entry_value "$root" QuietUninstallString)
    program=${uninstall#\"}
    program=${program%%\"*}
    # shellcheck disable=SC2086
    wine "$program" ${uninstall#\"*\" }
    # The uninstaller goes on from a copy of itself: wait for every process of the prefix.
    wineserver -w
    check "uninstalled: no file left in $folder" gone "$unix_folder"
    check "uninstalled: no Start menu entry" no_menu_entries "$menu"
    check "uninstalled: Velorim no longer listed" not_listed
    check "uninstalled: entry removed" test -z "$(entry_value "$root" InstallLocation)"
    if [ "$root" = HKLM ]; then
        check "uninstalled: the pupil's record kept" sqlite_file "$record"
    fi
}

# The product codes of the MSI packages of Velorim installed, as wine's list of programs shows them.
msi_products() {
    wine uninstaller --list 2>/dev/null | tr -d '\r' |
        sed -n 's/^\({[0-9A-Fa-f-]*}\)|||Velorim$/\1/p'
}

# Prints the version of the MSI package <file>.
msi_version() {
    msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p'
}

# Whether Velorim is listed once among the programs installed, as the product of <package.msi>.
msi_listed() {
    local code
    code=$(msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p')
    [ "$(msi_products)" = "$code" ] &&
        wine reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$code" \
            /v DisplayVersion 2>/dev/null | tr -d '\r' | grep -qE "REG_SZ +$(msi_version "$1")\$"
}

# Wine's msiexec puts the Start menu entries of a package for all users in the menu of the account
# that installs it (its ProgramMenuFolder does not follow ALLUSERS), where Windows puts them in all
# users' menu: the entries are looked for in both.
msi_menu_entries() {
    menu_entries "$WINEPREFIX/drive_c/ProgramData" "$1" || menu_entries "$user_folder" "$1"
}

msi_no_menu_entries() {
    no_menu_entries "$WINEPREFIX/drive_c/ProgramData" && no_menu_entries "$user_folder"
}

# Installs <package.msi> silently for all users and checks the installation in <folder>.
msi_install() {
    local package=$1 folder=$2
    wine msiexec /i "$(windows_path "$package")" /qn
    check "msiexec /i installs $(basename "$package") silently" test $? -eq 0
    local unix_folder
    unix_folder=$(winepath -u "$folder" 2>/dev/null)
    check "the programs' folder's files, and no other, in $folder" installed_exactly "$unix_folder"
    check "the record's module installed as $record_module" test -f "$unix_folder/$record_module"
    check "Start menu entries" msi_menu_entries "$folder"
    check "Velorim once in the list of programs, version $(msi_version "$package")" \
        msi_listed "$package"
}

# Removes <package.msi> silently and checks that nothing of it is left in <folder>.
msi_remove() {
    local package=$1 folder=$2
    wine msiexec /x "$(windows_path "$package")" /qn
    check "msiexec /x removes $(basename "$package") silently" test $? -eq 0
    wineserver -w
    check "removed: no file left in $folder" gone "$(winepath -u "$folder" 2>/dev/null)"
    check "removed: no Start menu entry" msi_no_menu_entries
    check "removed: Velorim no longer listed" test -z "$(msi_products)"
    check "removed: its registry key removed" no_key "$msi_key"
}

# The MSI package installed, its programs run, and removed; then the package of a newer version
# installed over it, and removed. The record is made again by the installed trainer.
msi_install_and_remove() {
    local folder='C:\Program Files\Velorim'
    rm -f "$record" "$record-wal" "$record-shm"
    msi_install "$msi" "$folder"
    run_trainer "$folder"
    compare_sheets "$folder"
    # The export folder that a school sets for every account of the machine.
    wine reg add "$school_key" /v dossier /t REG_SZ /d 'C:\bilans' /f >/dev/null 2>&1
    msi_remove "$msi" "$folder"
    check "removed: the pupil's record kept" sqlite_file "$record"
    check "removed: the school's settings kept" has_value "$school_key" dossier
    wine reg delete 'HKLM\Software\Velorim' /f >/dev/null 2>&1
    msi_install "$msi" "$folder"
    check "the second package's version is newer" \
        dpkg --compare-versions "$(msi_version "$newer_msi")" gt "$(msi_version "$msi")"
    msi_install "$newer_msi" "$folder"
    wine msiexec /i "$(windows_path "$msi")" /qn
    check "the older package refused where the newer one is installed" test $? -ne 0
    check "the newer one still installed" msi_listed "$newer_msi"
    msi_remove "$newer_msi" "$folder"
}

# Starts the installer with its pages, keeps a picture of the first one, then leaves it:
# Escape is Annuler, and Return answers yes to "Êtes-vous sûr de vouloir quitter ... ?".
show_installer() {
    wine "$setup" &
    local installer=$! window
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Installation de Velorim$' |
        head -1)
    check "the installer opens its window, titled in French" test -n "$window"
    if [ -z "$window" ]; then
        kill "$installer"
        return
    fi
    sleep 1
    import -window root "$output/installer.png"
    xdotool key --window "$window" Escape
    sleep 1
    xdotool key Return
    local status=timeout
    if timeout 30 tail --pid="$installer" -f /dev/null; then
        wait "$installer"
        status=$?
    else
        kill "$installer"
    fi
    # NSIS ends with 1 when the user leaves it.
    check "Annuler leaves the installer" test "$status" = 1
    check "Annuler installs nothing" not_listed
    check "Annuler leaves no folder" gone "$WINEPREFIX/drive_c/Program Files/Velorim"
}

# How many pixels of <picture> are dark within <width>x<height>+<x>+<y>.
dark_pixels() {
    convert "$1" -crop "$2" +repage -colorspace Gray -threshold 50% \
        -format '%[fx:round((1-mean)*w*h)]' info:
}

# Starts the trainer installed in <folder>, clicks "Nouvelle consigne", then "Quitter".
run_trainer() {
    wine "$1\\Velorim.exe" &
    local trainer=$! window
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^VELORIM$' | head -1)
    check "the trainer maps its window" test -n "$window"
    if [ -z "$window" ]; then
        kill "$trainer"
        return
    fi
    # Without a window manager, wine keeps the maximized window's X window where it first
    # placed it: the X window is put where wine has the window, as a window manager would.
    xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 1920 1080
    sleep 1
    import -window root "$output/trainer-start.png"
    # "Nouvelle consigne" (Button1) and "Quitter" (Button3) in app/resources/tfm.ui.
    xdotool mousemove --window "$window" 104 48 click 1
    sleep 2
    import -window root "$output/trainer-exercise.png"
    local statement=690x40+60+128 figure=300x300+40+220
    check "an empty window at start" test \
        "$(dark_pixels "$output/trainer-start.png" $statement)" -eq 0 -a \
        "$(dark_pixels "$output/trainer-start.png" $figure)" -eq 0
    check "the exercise's statement after a click on Nouvelle consigne" test \
        "$(dark_pixels "$output/trainer-exercise.png" $statement)" -gt 100
    check "the exercise's figure after a click on Nouvelle consigne" test \
        "$(dark_pixels "$output/trainer-exercise.png" $figure)" -gt 100
    xdotool mousemove --window "$window" 632 48 click 1
    local status=timeout
    if timeout 30 tail --pid="$trainer" -f /dev/null; then
        wait "$trainer"
        status=$?
    else
        kill "$trainer"
    fi
    check "Quitter ends the trainer" test "$status" = 0
    check "the pupil's record in the application data folder" sqlite_file "$record"
}

# The text of <sheet.pdf> in the order it is drawn, without the date of the day.
sheet_text() {
    pdftotext -raw -enc UTF-8 "$1" - | grep -Ev '^[0-9]{1,2}(er)? [^ ]+ [0-9]{4}$'
}

# Writes the sheet of 12 exercises numbered 7 and its key with the velorim-fiche installed in
# <folder> and with the Linux one, and compares their texts.
compare_sheets() {
    local options=(--exercices 12 --numero 7 --sortie)
    wine "$1\\velorim-fiche.exe" "${options[@]}" "$(windows_path "$output/windows.pdf")"
    check "the installed velorim-fiche writes its sheet and its key" \
        test $? -eq 0 -a -s "$output/windows.pdf" -a -s "$output/windows-corrige.pdf"
    QT_QPA_PLATFORM=offscreen "$linux_fiche" "${options[@]}" "$output/linux.pdf" >/dev/null
    for file in linux windows linux-corrige windows-corrige; do
        sheet_text "$output/$file.pdf" >"$output/$file.txt"
    done
    check "the Linux sheet holds 12 exercises" grep -qw 'Exercice 12' "$output/linux.txt"
    check "the Linux key answers them" grep -qw 'Corrigé' "$output/linux-corrige.txt"
    check "the Windows sheet has the Linux sheet's text" \
        diff "$output/linux.txt" "$output/windows.txt"
    check "the Windows key has the Linux key's text" \
        diff "$output/linux-corrige.txt" "$output/windows-corrige.txt"
}

wineboot -i
wineserver -w
user_folder=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")
# Where QStandardPaths puts the trainer's data: the application data folder, then the program's name.
record="$user_folder/Velorim/suivi.sqlite"
show_installer
install_and_remove HKLM "$WINEPREFIX/drive_c/ProgramData"
# Installed twice: the second installation first removes the first.
wine "$setup" /S /CurrentUser
install_and_remove HKCU "$user_folder" /CurrentUser
# The MSI package, its checks named as such, its screenshots and sheets apart.
about="MSI: " output="$build/wine-test/msi"
mkdir -p "$output"
msi_install_and_remove
about="" output="$build/wine-test"

winepath=
for folder in "${dll_folders[@]}"; do
    winepath+="$(windows_path "$folder");"
done
WINEPATH=$winepath ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
check "the tests that need no window pass under wine" test $? -eq 0

if [ "$failures" -gt 0 ]; then
    echo "$failures Windows checks failed; see $output"
    exit 1
fi
echo "All Windows checks passed; screenshots and sheets in $output"
