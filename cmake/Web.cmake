# The game for the web, configured by scripts/web.sh with Emscripten's toolchain (emcmake):
#   VANTOREL_WEB_DEPS   where SDL2, SDL2_mixer and Dear ImGui were installed, built for the web
#   VANTOREL_HOST_TOOLS a build of this project for the machine itself, holding the build-time
#                       tools (packer, synthesiser, embedder, emblem), which run here
# The same rooms, the same SDL backend with its web seams (platform/sdl/web, #ifdef __EMSCRIPTEN__):
# no X11, WebGL 2 instead of the fixed pipeline, the loop's waits handed to the browser through
# Asyncify. Makes build-web/web/: the page, vantorel.js and .wasm (the game) and
# vantorel-replay.js and .wasm (the replay driver, for vantorel-replay-web).
if(NOT VANTOREL_WEB_DEPS OR NOT VANTOREL_HOST_TOOLS)
  message(FATAL_ERROR "the web build needs VANTOREL_WEB_DEPS and VANTOREL_HOST_TOOLS (scripts/web.sh)")
endif()
set(web_dir ${CMAKE_BINARY_DIR}/web)
file(MAKE_DIRECTORY ${web_dir})

foreach(tool synth embed emblem pack)
  add_executable(vantorel-${tool} IMPORTED)
  set_target_properties(vantorel-${tool} PROPERTIES IMPORTED_LOCATION
                        ${VANTOREL_HOST_TOOLS}/vantorel-${tool})
endforeach()

# Exceptions are thrown and caught as on the desktop (the message loop shows them).
add_compile_options(-fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/web/FloatCharconv.h")
add_link_options(-fexceptions)

include(cmake/Resources.cmake)
include(cmake/Desktop.cmake)

# stb's implementations, which Debian's libstb holds on the desktop (ImGui's font rasteriser and
# rectangle packer among them, as Debian builds ImGui).
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/stb-include)
file(CREATE_LINK /usr/include/stb ${CMAKE_BINARY_DIR}/stb-include/stb SYMBOLIC)
file(WRITE ${CMAKE_BINARY_DIR}/generated/stb.c
     "#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n"
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n"
     "#define STB_RECT_PACK_IMPLEMENTATION\n#include <stb/stb_rect_pack.h>\n"
     "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n")
add_library(stb STATIC ${CMAKE_BINARY_DIR}/generated/stb.c)
target_include_directories(stb SYSTEM PUBLIC ${CMAKE_BINARY_DIR}/stb-include)

vantorel_game_libraries()

# The SDL backend: what talks to X and GL's fixed pipeline gives way to the page's own parts.
vantorel_sdl_sources(sdl_sources platform/sdl/web)
list(FILTER sdl_sources EXCLUDE REGEX "/platform/sdl/(window/SubBuffer|window/WindowManager|chrome/ChromeRenderer|devices/AlsaQuiet)\\.cpp$")
add_library(vantorel_sdl STATIC ${sdl_sources} ${VANTOREL_FONTS_CPP})
target_include_directories(vantorel_sdl SYSTEM PUBLIC ${VANTOREL_WEB_DEPS}/include/SDL2
                           ${VANTOREL_WEB_DEPS}/include/imgui ${VANTOREL_WEB_DEPS}/include/imgui/backends)
target_link_libraries(vantorel_sdl PUBLIC vantorel_dx vantorel_toolkit vantorel_help stb
                      ${VANTOREL_WEB_DEPS}/lib/libimgui.a ${VANTOREL_WEB_DEPS}/lib/libSDL2_mixer.a
                      ${VANTOREL_WEB_DEPS}/lib/libSDL2.a)

set(page_dir ${CMAKE_SOURCE_DIR}/dist/web)
set(help_file ${CMAKE_SOURCE_DIR}/assets/help/GARVIK.HLP)
# The program's folder in the page's file system is /bin; the help file lies where the game
# looks for it from there, packed into the build.
set(web_link_options
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sASYNCIFY_IMPORTS=wait_in_browser # the loop's wait (platform/sdl/web/WebPage.cpp)
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sEXIT_RUNTIME=1
    -sEXPORTED_RUNTIME_METHODS=FS,callMain -sINVOKE_RUN=0 -sDISABLE_EXCEPTION_CATCHING=0
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page_dir}/library-funcs.json # what SDL's audio calls
    --pre-js ${page_dir}/pre.js --embed-file ${help_file}@/share/vantorel/GARVIK.HLP)

vantorel_programs()
foreach(program vantorel vantorel-replay)
  target_link_options(${program} PRIVATE ${web_link_options})
  set_target_properties(${program} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${web_dir}
                        LINK_DEPENDS "${page_dir}/pre.js;${help_file}")
endforeach()

# The page, its icon, the server, and the replay driver for the browser beside the build.
configure_file(${page_dir}/index.html ${web_dir}/index.html COPYONLY)
configure_file(${page_dir}/replay.html ${web_dir}/replay.html COPYONLY)
configure_file(${page_dir}/serve.py ${CMAKE_BINARY_DIR}/serve.py COPYONLY)
add_custom_command(OUTPUT ${web_dir}/favicon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${hicolor}/32x32/apps/vantorel.png ${web_dir}/favicon.png
  DEPENDS ${hicolor}/32x32/apps/vantorel.png)
add_custom_target(vantorel_page ALL DEPENDS ${web_dir}/favicon.png)
file(GLOB replay_web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/replay/web/*.py)
foreach(source ${replay_web_sources})
  get_filename_component(name ${source} NAME)
  configure_file(${source} ${CMAKE_BINARY_DIR}/replay-web/${name} COPYONLY)
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/vantorel-replay-web
     "#!/bin/sh\nexec /usr/bin/python3 \"$(dirname \"$0\")/replay-web/replay_web.py\" \"$@\"\n")
file(CHMOD ${CMAKE_BINARY_DIR}/vantorel-replay-web PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
