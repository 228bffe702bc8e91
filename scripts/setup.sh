#!/usr/bin/env bash
# Installs everything Orbel needs to build, run and test: Debian packages and npm packages.
# Safe to run again: packages already present are skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

DEB_PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-svg-dev qt6-networkauth-dev qt6-qpa-plugins libqt6svg6
  qcoro-qt6-dev qtkeychain-qt6-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-shapes
  qml6-module-qtquick-dialogs qml6-module-qtqml-workerscript qml6-module-qttest
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qt-labs-platform
  qml6-module-qtcore qml6-module-qtquick-particles qml6-module-qt-labs-folderlistmodel qml6-module-qt5compat-graphicaleffects
  libsqlite3-dev sqlite3 libsodium-dev libicu-dev libfontconfig-dev
  libgrpc++-dev protobuf-compiler-grpc libprotobuf-dev protobuf-compiler
  fonts-comfortaa python3-fonttools xvfb xauth dbus-x11 at-spi2-core
  # Mesa's software OpenGL, for the OpenGL board bench on Xvfb.
  libgl1-mesa-dri libglx-mesa0
  nodejs npm curl desktop-file-utils
)

missing=()
for p in "${DEB_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  # node and npm may come from elsewhere on a developer machine; only ask Debian when absent.
  filtered=()
  for p in "${missing[@]}"; do
    case "$p" in
      nodejs) command -v node >/dev/null 2>&1 || filtered+=("$p") ;;
      npm) command -v npm >/dev/null 2>&1 || filtered+=("$p") ;;
      *) filtered+=("$p") ;;
    esac
  done
  if [ "${#filtered[@]}" -gt 0 ]; then
    echo "Installing Debian packages: ${filtered[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${filtered[@]}"
  fi
fi

# Fonts (Montserrat, Poppins) are embedded from the npm packages at build time, and the Firestore
# protocol definitions are compiled from one.
if [ ! -d node_modules/@fontsource/montserrat ] || [ ! -d node_modules/@fontsource/poppins ] \
   || [ ! -d node_modules/@google-cloud/firestore/build/protos ]; then
  echo "Installing the npm packages of the build"
  npm ci --no-audit --no-fund --silent
fi
