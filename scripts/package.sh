#!/usr/bin/env bash
# Installs what is missing and builds the Debian package build-package/velorim_<version>_amd64.deb
# with CPack, from a release build compiled with Debian's hardening flags, and runs lintian on it:
# the script fails where lintian finds an error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh $(cat scripts/build-packages.txt) dpkg-dev file lintian

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build build-package
(cd build-package && cpack -G DEB)

package=$(ls build-package/velorim_*_amd64.deb)
echo "Package: $package"
lintian --info "$package"
