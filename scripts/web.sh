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

# static_lib NAME COMPILER SOURCE_DIR FLAGS FILE...: compiles each FILE under SOURCE_DIR with
# COMPILER and FLAGS into deps/NAME and archives them as prefix/lib/libNAME.a, $jobs at a time,
# through a generated ninja file.
static_lib() {
  local name=$1 compiler=$2 src=$3 flags=$4 dir=$deps/$1 objects=() f o
  shift 4
  mkdir -p "$dir" "$prefix/lib"
  {
    printf 'rule cc\n  command = %s %s -c $in -o $out\n  description = %s $in\n' "$compiler" "$flags" "$name"
    printf 'rule ar\n  command = rm -f $out && emar rcs $out $in\n'
    for f in "$@"; do
      o=obj/${f//\//_}.o
      printf 'build %s: cc %s\n' "$o" "$src/$f"
      objects+=("$o")
    done
    printf 'build %s: ar %s\n' "$prefix/lib/lib$name.a" "${objects[*]}"
  } >"$dir/build.ninja"
  ninja -C "$dir" -j "$jobs" --quiet
}

# SDL2 as its own build makes it for Emscripten, without running that build's configure step
# (an hour under emcc on a busy machine): its core, and the browser's backends for video, audio,
# pads, timers, files, power, locale and links, with the dummy and generic ones SDL needs beside
# them (no threads). SDL_config.h picks SDL's own SDL_config_emscripten.h under emcc.
build_sdl() {
  [ -f "$prefix/lib/libSDL2.a" ] && return
  local src dirs files
  src=$(sources libsdl2 'libsdl2-2.26.5*')
  dirs=(. atomic audio cpuinfo dynapi events file haptic hidapi joystick libm locale misc power
    render render/opengles2 render/software sensor stdlib thread timer video video/yuv2rgb
    audio/disk audio/dummy audio/emscripten filesystem/emscripten haptic/dummy joystick/emscripten
    joystick/virtual loadso/dlopen locale/emscripten misc/emscripten power/emscripten sensor/dummy
    thread/generic timer/unix video/dummy video/emscripten video/offscreen)
  mapfile -t files < <(cd "$src" && for d in "${dirs[@]}"; do ls src/"$d"/*.c; done | sed 's|/\./|/|')
  mkdir -p "$prefix/include/SDL2"
  cp "$src"/include/*.h "$prefix/include/SDL2/"
  static_lib SDL2 emcc "$src" "-O2 -DNDEBUG -Wno-warn-absolute-paths -I$src/include \
-idirafter $src/src/video/khronos" "${files[@]}"
}

# The mixer plays the game's waves only: its sources compiled as its own build does with every
# other format's decoder left out (their files compile to nothing without their MUSIC_ word).
build_mixer() {
  [ -f "$prefix/lib/libSDL2_mixer.a" ] && return
  local src
  src=$(sources libsdl2-mixer 'libsdl2-mixer-2.6.2*')
  cp "$src/include/SDL_mixer.h" "$prefix/include/SDL2/"
  static_lib SDL2_mixer emcc "$src" "-O2 -DMUSIC_WAV -I$src/include -I$src/src -I$src/src/codecs \
-I$prefix/include/SDL2" src/codecs/load_aiff.c src/codecs/load_voc.c src/codecs/mp3utils.c \
    src/codecs/music_wav.c src/effect_position.c src/effect_stereoreverse.c src/effects_internal.c \
    src/mixer.c src/music.c src/utils.c
}

# Dear ImGui and its SDL2 platform backend, as Debian's libimgui.a holds them (the game draws
# with its own renderer).
build_imgui() {
  [ -f "$prefix/lib/libimgui.a" ] && return
  local src stb=$deps/imgui-include
  src=$(sources imgui 'imgui-1.86*')
  # As Debian builds it: stb's rectangle packer and font rasteriser are Debian's libstb's (the web
  # build compiles their implementations with the game).
  mkdir -p "$stb" "$prefix/include/imgui/backends"
  ln -sfn /usr/include/stb "$stb/stb"
  cp "$src"/imgui.h "$src"/imconfig.h "$src"/imgui_internal.h "$src"/imstb_*.h "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$prefix/include/imgui/backends/"
  static_lib imgui em++ "$src" "-O2 -fexceptions -I$src -I$prefix/include/SDL2 -isystem $stb \
-DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION '-DIMGUI_STB_RECT_PACK_FILENAME=<stb/stb_rect_pack.h>' \
-DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION '-DIMGUI_STB_TRUETYPE_FILENAME=<stb/stb_truetype.h>'" \
    imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp backends/imgui_impl_sdl.cpp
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

# Each step says how long it took, so that a slow one shows in the test command's log.
for step in sdl mixer imgui host_tools game; do
  started=$SECONDS
  "build_$step"
  echo "web.sh: $step: $((SECONDS - started)) s"
done

if [ "${1:-serve}" = build ]; then exit 0; fi
port=${PORT:-8000}
echo "Vantorel in the browser: http://localhost:$port/"
exec /usr/bin/python3 "$out/serve.py" --port "$port" "$out/web"
