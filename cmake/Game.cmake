# The libraries and programs the desktop and the web build share, from the same source lists:
#   vantorel_game_libraries()      the game, the scripted backend and the replay driver's library
#   vantorel_sdl_sources(OUT ...)  the real backend's sources, with the extra folders named
#   vantorel_programs()            the game's and the replay driver's executables, once vantorel_sdl
#                                  exists
# The platform's rooms come first (CMakeLists.txt), the pictures and sounds (cmake/Resources.cmake)
# and the window icon (cmake/Desktop.cmake) before these.

# The game (app, hud, world, assets) -> the platform's rooms; the backends implement the toolkit's
# interfaces; replay -> game + a backend. The game must not link SDL, ImGui or GL.
function(vantorel_game_libraries)
  vantorel_room_sources(game_sources assets world hud app)
  list(FILTER game_sources EXCLUDE REGEX "/app/main\\.cpp$")
  add_library(vantorel_game STATIC ${game_sources} ${VANTOREL_RESOURCES_CPP}
                                   ${VANTOREL_WINDOW_ICON_CPP})
  target_link_libraries(vantorel_game PUBLIC vantorel_dx vantorel_toolkit vantorel_help vantorel_core)

  # The scripted backend shared by the replay driver and the tests.
  vantorel_platform_room(headless dx toolkit help)

  # The replay driver: script, dump fields and frame pictures, on the game and the scripted backend.
  vantorel_room_sources(replay_sources replay)
  list(FILTER replay_sources EXCLUDE REGEX "/replay/(main|WindowReplay)\\.cpp$")
  add_library(vantorel_replay STATIC ${replay_sources})
  target_link_libraries(vantorel_replay PUBLIC vantorel_game vantorel_headless stb)
endfunction()

function(vantorel_sdl_sources out)
  vantorel_room_sources(sources platform/sdl platform/sdl/chrome platform/sdl/window
                        platform/sdl/events platform/sdl/devices ${ARGN})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(vantorel_programs)
  add_executable(vantorel app/main.cpp)
  target_link_libraries(vantorel PRIVATE vantorel_game vantorel_sdl)
  target_compile_definitions(vantorel PRIVATE VANTOREL_VERSION="${PROJECT_VERSION}")

  # --window runs a script through the real backend: the driver alone knows both.
  add_executable(vantorel-replay replay/main.cpp replay/WindowReplay.cpp)
  target_link_libraries(vantorel-replay PRIVATE vantorel_replay vantorel_sdl)
endfunction()
