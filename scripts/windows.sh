#!/usr/bin/env bash
# Builds the two programs for 64-bit Windows from this Debian machine and packages them:
#   build-windows/velorim-<version>-windows-x64-setup.exe   the installer, in French (NSIS)
#   build-windows/velorim-<version>-windows-x64.msi         the same files as an MSI package, for
#                                                           all users, to deploy without a page
#   build-windows/velorim-<version>-windows-x64.zip         the same files, to run unpacked
#   bash scripts/windows.sh          builds and packages
#   bash scripts/windows.sh --test   builds with the tests and packages, then, under wine in Xvfb,
#                                    tests the installer, the MSI package and the installed
#                                    programs and runs the tests that need no window
#                                    (windows/test-under-wine.sh)
# The Qt built for Windows (mingw-w64) is taken from, in this order: VELORIM_QT_WINDOWS (its
# folder, or its .tar.xz); ../shared/toolchains/qt6-windows/ beside the repository; the cache
# (VELORIM_CACHE, by default ~/.cache/velorim), where a tarball is unpacked and where, when there
# is none at all, Qt is built once from Debian's own qt6-base source (about 30 minutes; not with
# --test, which then says in one line that the Windows tests are skipped).
set -euo pipefail
cd "$(dirname "$0")/.."

testing=false
if [ "${1:-}" = --test ]; then
    testing=true
fi

cache=${VELORIM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velorim}
shared=../shared/toolchains/qt6-windows
qt_version=6.4.2
build=build-windows
mingw=x86_64-w64-mingw32

# Prints the folder of the Qt that <tarball> holds, unpacked into the cache once.
unpacked() {
    local tarball=$1 sum unpacking top
    sum=$(sha256sum "$tarball" | cut -d' ' -f1)
    for top in "$cache"/*/; do
        if [ "$(cat "${top%/}.sha256" 2>/dev/null)" = "$sum" ]; then
            echo "${top%/}"
            return
        fi
    done
    bash scripts/install-deps.sh xz-utils >&2
    mkdir -p "$cache"
    unpacking=$(mktemp -d "$cache/unpacking.XXXXXX")
    tar -C "$unpacking" -xJf "$tarball"
    top=$(ls "$unpacking")
    rm -rf "${cache:?}/$top" "$cache/$top.sha256"
    mv "$unpacking/$top" "$cache/$top"
    rmdir "$unpacking"
    echo "$sum" >"$cache/$top.sha256"
    echo "$cache/$top"
}

# Prints the folder of the Qt for Windows at hand, or nothing.
find_qt() {
    if [ -n "${VELORIM_QT_WINDOWS:-}" ]; then
        if [ -f "$VELORIM_QT_WINDOWS" ]; then
            unpacked "$VELORIM_QT_WINDOWS"
        else
            (cd "$VELORIM_QT_WINDOWS" && pwd)
        fi
    elif [ -f "$shared/qt-$qt_version-mingw64.tar.xz" ]; then
        unpacked "$shared/qt-$qt_version-mingw64.tar.xz"
    elif [ -x "$cache/built/qt-$qt_version-mingw64/bin/qt-cmake" ]; then
        echo "$cache/built/qt-$qt_version-mingw64"
    fi
}

# Builds qtbase for Windows from Debian's source package, the same version as the host's Qt
# tools, into the cache. Debian's source comes through a sources list of its own; the system's
# apt sources are left untouched.
build_qt() {
    bash scripts/install-deps.sh $(cat scripts/build-packages.txt) qt6-base-dev-tools \
        g++-mingw-w64-x86-64-posix dpkg-dev tcl xz-utils ca-certificates
    local work="$cache/qt-build" prefix="$cache/built/qt-$qt_version-mingw64"
    local mirror=${VELORIM_DEBIAN_MIRROR:-http://deb.debian.org}
    rm -rf "$work" "$prefix"
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"
    printf 'deb-src %s/debian bookworm main\ndeb-src %s/debian-security bookworm-security main\n' \
        "$mirror" "$mirror" >"$work/sources.list"
    local apt=(apt-get -q -o Dir::Etc::SourceList="$work/sources.list"
               -o Dir::Etc::SourceParts=/nonexistent -o Dir::State::Lists="$work/apt/lists"
               -o Dir::Cache="$work/apt/cache" -o APT::Sandbox::User=root)
    "${apt[@]}" update
    (cd "$work/src" && "${apt[@]}" source --only-source \
        "qt6-base=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)" sqlite3)
    local src sqlite
    src=$(ls -d "$work"/src/qt6-base-*/ | head -1)
    sqlite=$(ls -d "$work"/src/sqlite3-*/ | head -1)
    # Debian's source leaves out Qt's own copy of SQLite: its amalgamation is made from Debian's.
    (cd "$sqlite" && ./configure >/dev/null && make sqlite3.c >/dev/null)
    mkdir -p "$src/src/3rdparty/sqlite"
    cp "$sqlite/sqlite3.c" "$sqlite/sqlite3.h" "$src/src/3rdparty/sqlite/"
    patch -d "$src" -p1 <windows/qtbase-mingw.patch
    cmake -G Ninja -S "$src" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/windows/mingw-toolchain.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_testlib=ON -DFEATURE_sql=ON -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=OFF \
        -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_direct2d=OFF -DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_zstd=OFF -DFEATURE_system_zlib=OFF \
        -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF \
        -DFEATURE_system_textmarkdownreader=OFF -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF \
        -DFEATURE_sql_mysql=OFF -DFEATURE_sql_ibase=OFF -DFEATURE_sql_oci=OFF \
        -DFEATURE_sql_db2=OFF
    ninja -C "$work/build" -j "$(nproc)"
    cmake --install "$work/build" --strip
    cp windows/mingw-toolchain.cmake "$prefix/"
    # qt-cmake finds the toolchain file beside the Qt, wherever the Qt is.
    sed -i 's#^set(__qt_initially_configured_toolchain_file .*#set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/../../../mingw-toolchain.cmake")#' \
        "$prefix/lib/cmake/Qt6/qt.toolchain.cmake"
    rm -rf "$work"
}

qt=$(find_qt)
if [ -z "$qt" ]; then
    if $testing; then
        echo "Windows tests skipped: no Qt for Windows (set VELORIM_QT_WINDOWS, or run" \
            "'bash scripts/windows.sh' once to build it into $cache, about 30 minutes)."
        exit 0
    fi
    echo "No Qt for Windows at hand: building it from Debian's source into $cache (about 30 minutes)."
    build_qt
    qt="$cache/built/qt-$qt_version-mingw64"
fi
echo "Qt for Windows: $qt"

packages=(g++-mingw-w64-x86-64-posix qt6-base-dev-tools nsis wixl zip)
if $testing; then
    # msitools: msiinfo, which reads the MSI package's properties.
    packages+=(wine wine64 xvfb xauth xdotool x11-utils imagemagick poppler-utils msitools)
    # Wine writes the Start menu's "Velorim – fiches d'exercices.lnk" only where file names are
    # UTF-8: without a locale (POSIX), the tests run in C.UTF-8.
    if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
        export LC_ALL=C.UTF-8
    fi
fi
bash scripts/install-deps.sh $(cat scripts/build-packages.txt) "${packages[@]}"

# Both programs, and with --test the tests, from the same CMake project; a build made with
# another Qt is started again.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qF "Qt6_DIR:PATH=$qt/" "$build/CMakeCache.txt"; then
    rm -rf "$build"
fi
"$qt/bin/qt-cmake" -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING="$($testing && echo ON || echo OFF)" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="bash;$PWD/windows/wine-test.sh"
cmake --build "$build"

# The programs' folder: what the build installs, then every DLL that a file of it loads, found
# in the Qt, then beside the compiler, and the Qt plugins whose Qt modules are all there.
version=$(sed -n 's/^project(Velorim VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
programs="$build/package/Velorim"
rm -rf "$build/package"
cmake --install "$build" --prefix "$programs" --strip >/dev/null
dll_folders=("$qt/bin")
for runtime in libstdc++-6.dll libwinpthread-1.dll; do
    dll_folders+=("$(dirname "$(realpath "$($mingw-g++-posix -print-file-name="$runtime")")")")
done

imports() {
    $mingw-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'
}

# Whether Windows itself brings <dll>: an API set, or a DLL that mingw-w64 links against.
from_windows() {
    local name=${1,,}
    [[ $name == api-ms-win-* || $name == ext-ms-win-* ]] ||
        [ -f "/usr/$mingw/lib/lib${name%.dll}.a" ]
}

# Copies what the files given load into the programs' folder, and what that loads in turn.
deploy_imports() {
    local pending=("$@") file dll folder found
    while [ ${#pending[@]} -gt 0 ]; do
        file=${pending[0]}
        pending=("${pending[@]:1}")
        for dll in $(imports "$file"); do
            if [ -n "$(find "$programs" -maxdepth 1 -iname "$dll")" ] || from_windows "$dll"; then
                continue
            fi
            found=
            for folder in "${dll_folders[@]}"; do
                if [ -f "$folder/$dll" ]; then
                    found="$folder/$dll"
                    break
                fi
            done
            if [ -z "$found" ]; then
                echo "windows.sh: $(basename "$file") loads $dll, found neither in the Qt nor" \
                    "beside the compiler" >&2
                exit 1
            fi
            cp "$found" "$programs/"
            pending+=("$programs/$dll")
        done
    done
}

# The programs, and the pupil's record's module (velorim-record-<version>.dll), the one DLL
# installed.
deploy_imports "$programs"/*.exe "$programs"/*.dll
plugins=()
for plugin in "$qt"/plugins/*/*.dll; do
    needed=true
    for dll in $(imports "$plugin"); do
        if [[ $dll == Qt6*.dll && ! -f "$programs/$dll" ]]; then
            needed=false
        fi
    done
    if $needed; then
        kind=$(basename "$(dirname "$plugin")")
        mkdir -p "$programs/plugins/$kind"
        cp "$plugin" "$programs/plugins/$kind/"
        plugins+=("$programs/plugins/$kind/$(basename "$plugin")")
    fi
done
deploy_imports "${plugins[@]}"
# Qt's own texts in French (the worksheet program's dialogs), and where Qt finds it all.
mkdir -p "$programs/translations"
cp "$(/usr/lib/qt6/bin/qtpaths -query QT_INSTALL_TRANSLATIONS)/qtbase_fr.qm" \
    "$programs/translations/"
printf '[Paths]\nPrefix = .\n' >"$programs/qt.conf"
find "$programs" -iname '*.dll' -exec $mingw-strip --strip-unneeded {} +
echo "Programs' folder: $programs"
find "$programs" -type f -printf '  %P\n' | sort

# The portable zip, and the installer.
zip_file="$build/velorim-$version-windows-x64.zip"
rm -f "$zip_file"
(cd "$build/package" && zip -qr9 "../$(basename "$zip_file")" Velorim)
uninstall_files="$build/package/uninstall-files.nsh"
{
    (cd "$programs" && find . -type f | sort) | sed 's#^\./##; s#/#\\#g; s#.*#Delete "$INSTDIR\\&"#'
    (cd "$programs" && find . -mindepth 1 -type d | sort -r) |
        sed 's#^\./##; s#/#\\#g; s#.*#RMDir "$INSTDIR\\&"#'
} >"$uninstall_files"
file_version=$version
while [ "$(tr -cd . <<<"$file_version" | wc -c)" -lt 3 ]; do
    file_version+=.0
done
setup="$build/velorim-$version-windows-x64-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILE_VERSION="$file_version" \
    -DPROGRAMS="$PWD/$programs" -DUNINSTALL_FILES="$PWD/$uninstall_files" \
    -DSIZE_KB="$(du -sk "$programs" | cut -f1)" -DOUTFILE="$PWD/$setup" "$PWD/windows/installer.nsi"

# The MSI package of the same folder, for a school's network: its list of files is made from the
# folder (windows/msi-files.sh), so that it installs what the installer installs; its shortcuts
# and its upgrade code are in windows/velorim.wxs. Its version is the file version's first three
# numbers.
msi_version=$(cut -d. -f1-3 <<<"$file_version")
msi="$build/velorim-$version-windows-x64.msi"
bash windows/msi-files.sh "$programs" >"$build/package/programs.wxs"

# Writes the MSI package <file> of the programs' folder as the version <x.y.z>. Its product code
# is made from the version, the same for every build of it: to Windows, the same version built
# again is the same product, not a second one beside it.
make_msi() {
    local file=$1 version=$2 sum
    sum=$(printf 'Velorim %s' "$version" | sha1sum)
    local code
    code=$(printf '%s-%s-5%s-%x%s-%s' "${sum:0:8}" "${sum:8:4}" "${sum:13:3}" \
        $(((0x${sum:16:1} & 3) | 8)) "${sum:17:3}" "${sum:20:12}" | tr a-f A-F)
    rm -f "$file"
    wixl -a x64 -D Version="$version" -D ProductCode="$code" -D Programs="$programs" \
        -D Win64=yes -D Icon=app/resources/velorim.ico -o "$file" \
        windows/velorim.wxs "$build/package/programs.wxs"
}
make_msi "$msi" "$msi_version"
ls -l "$setup" "$msi" "$zip_file"

if ! $testing; then
    exit 0
fi
# The Linux worksheet program, whose sheet the Windows one must match.
if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --target velorim_fiche
# The same package as a newer version, which must replace it.
newer_msi="$build/package/velorim-newer.msi"
make_msi "$newer_msi" "${msi_version%.*}.$((${msi_version##*.} + 1))"
# Wine, the programs and the tests under it get a home and XDG folders of their own.
xvfb-run --auto-servernum --server-args="-screen 0 1920x1080x24" \
    bash tests/fresh_home.sh "$PWD/$build/wine-home" \
    bash windows/test-under-wine.sh "$build" "$setup" "$msi" "$newer_msi" "$programs" \
    build/fiche/velorim-fiche \
    "${dll_folders[@]}"
