#!/usr/bin/env bash
# The game for the web: builds it with Emscripten into build-web/ and serves the page.
#   web.sh          sets up what it needs, builds, and serves on http://localhost:${PORT:-8000}/
#   web.sh build    sets up and builds only
# SDL2, SDL2_mixer and Dear ImGui are built for the web once from Debian's own source packages
# (cached in build-web/deps); the build-time tools (packer, synthesiser, embedder, emblem) are
# built for this machine in build-web/host and run there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
deps=$out/deps
prefix=$deps/prefix
# Debian's emcc runs its optimizer on Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs
jobs=${JOBS:-2}

bash scripts/setup-debian.sh web

# sources PACKAGE DIR-GLOB: Debian's source package unpacked under deps/src (once).
sources() {
  mkdir -p "$deps/src"
  local dir
  dir=$(find "$deps/src" -maxdepth 1 -type d -name "$2" | head -1)
  if [ -z "$dir" ]; then
    (cd "$deps/src" && apt-get source -qq "$1" >/dev/null 2>&1) || {
      echo "web.sh: apt-get source $1 failed (is there a deb-src line? setup-debian.sh web adds one)" >&2
      exit 1
    }
    dir=$(find "$deps/src" -maxdepth 1 -type d -name "$2" | head -1)
  fi
  printf '%s\n' "$dir"
}

build_sdl() {
  [ -f "$prefix/lib/libSDL2.a" ] && return
  local src
  src=$(sources libsdl2 'libsdl2-2.26.5*')
  emcmake cmake -S "$src" -B "$deps/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$deps/sdl2" -j "$jobs"
  cmake --install "$deps/sdl2" >/dev/null
}

# The mixer plays the game's waves only: its sources compiled as its own build does with every
# other format's decoder left out (their files compile to nothing without their MUSIC_ word).
build_mixer() {
  [ -f "$prefix/lib/libSDL2_mixer.a" ] && return
  local src obj=$deps/mixer objects=()
  src=$(sources libsdl2-mixer 'libsdl2-mixer-2.6.2*')
  mkdir -p "$obj"
  for f in src/codecs/load_aiff.c src/codecs/load_voc.c src/codecs/mp3utils.c src/codecs/music_wav.c \
    src/effect_position.c src/effect_stereoreverse.c src/effects_internal.c src/mixer.c \
    src/music.c src/utils.c; do
    local o
    o=$obj/$(basename "$f" .c).o
    emcc -O2 -c "$src/$f" -o "$o" -DMUSIC_WAV -I"$src/include" -I"$src/src" -I"$src/src/codecs" \
      -I"$prefix/include/SDL2"
    objects+=("$o")
  done
  emar rcs "$prefix/lib/libSDL2_mixer.a" "${objects[@]}"
  cp "$src/include/SDL_mixer.h" "$prefix/include/SDL2/"
}

# Dear ImGui and its SDL2 platform backend, as Debian's libimgui.a holds them (the game draws
# with its own renderer).
build_imgui() {
  [ -f "$prefix/lib/libimgui.a" ] && return
  local src obj=$deps/imgui
  src=$(sources imgui 'imgui-1.86*')
  mkdir -p "$obj" "$prefix/include/imgui/backends" "$prefix/lib"
  local files=(imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp backends/imgui_impl_sdl.cpp)
  local objects=()
  # As Debian builds it: stb's rectangle packer and font rasteriser are Debian's libstb's (the web
  # build compiles their implementations with the game).
  mkdir -p "$obj/include"
  ln -sfn /usr/include/stb "$obj/include/stb"
  for f in "${files[@]}"; do
    local o
    o=$obj/$(basename "$f" .cpp).o
    em++ -O2 -fexceptions -c "$src/$f" -o "$o" -I"$src" -I"$prefix/include/SDL2" -isystem "$obj/include" \
      -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION -DIMGUI_STB_RECT_PACK_FILENAME="<stb/stb_rect_pack.h>" \
      -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION -DIMGUI_STB_TRUETYPE_FILENAME="<stb/stb_truetype.h>"
    objects+=("$o")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objects[@]}"
  cp "$src"/imgui.h "$src"/imconfig.h "$src"/imgui_internal.h "$src"/imstb_*.h "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$prefix/include/imgui/backends/"
}

build_host_tools() {
  cmake -S . -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF \
    -DVANTOREL_BENCH=OFF >/dev/null
  cmake --build "$out/host" -j "$jobs" --target vantorel-synth vantorel-embed vantorel-pack \
    vantorel-emblem
}

build_game() {
  emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVANTOREL_WEB_DEPS="$prefix" -DVANTOREL_HOST_TOOLS="$out/host" >/dev/null
  cmake --build "$out" -j "$jobs"
}

build_sdl
build_mixer
build_imgui
build_host_tools
build_game

if [ "${1:-serve}" = build ]; then exit 0; fi
port=${PORT:-8000}
echo "Vantorel in the browser: http://localhost:$port/"
exec /usr/bin/python3 "$out/serve.py" --port "$port" "$out/web"
