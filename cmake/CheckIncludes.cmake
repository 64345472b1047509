# cmake -DROOT=<source dir> -P CheckIncludes.cmake: fails naming every include that crosses a
# room's arrow. Each room of the platform includes only the rooms below it; the platform knows no
# game; in the game, world includes neither hud nor app, and hud not app; the game knows no
# backend and no replay driver (but the game's entry, which chooses the real backend); only the
# SDL backend and its tests include SDL, ImGui or GL.
cmake_minimum_required(VERSION 3.25)

# forbid(<folder> <regex> <what> [EXCEPT path-prefix...]): no source below folder includes a match.
function(forbid folder regex what)
  cmake_parse_arguments(arg "" "" "EXCEPT" ${ARGN})
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH rel ${ROOT} ${file})
    set(excepted FALSE)
    foreach(prefix ${arg_EXCEPT})
      string(FIND "${rel}" "${prefix}" at)
      if(at EQUAL 0)
        set(excepted TRUE)
      endif()
    endforeach()
    if(excepted)
      continue()
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${regex})")
    foreach(line ${lines})
      message(NOTICE "${rel}: ${what}: ${line}")
      set(failed TRUE PARENT_SCOPE)
    endforeach()
  endforeach()
endfunction()

set(failed FALSE)
set(toolkit "SDL|imgui|GL/")
forbid(platform "app/|hud/|world/|assets/|replay/" "the platform includes the game")
# The platform's rooms, each including only the rooms its arrow names (see docs/architecture.md):
#   core -> nothing; formats, help -> core; toolkit -> core, help; dx -> toolkit, formats (and
#   what they bring); sdl, headless -> dx, toolkit, help, and neither includes the other.
forbid(platform/core "platform/(formats|help|toolkit|dx|sdl|headless)/" "core includes a room")
forbid(platform/formats "platform/(help|toolkit|dx|sdl|headless)/" "formats reach past core")
forbid(platform/help "platform/(formats|toolkit|dx|sdl|headless)/" "help reaches past core")
forbid(platform/toolkit "platform/(formats|dx|sdl|headless)/" "the toolkit reaches past help")
forbid(platform/dx "platform/(sdl|headless)/" "the component pack includes a backend")
forbid(platform/headless "platform/sdl/" "the scripted backend includes the real one")
forbid(platform/sdl "platform/headless/" "the real backend includes the scripted one")
# The game's floors: world (the model) at the bottom, hud (the dialogs and the score display) on
# it, app (the main window, which owns the game and wires the dialogs to it) on top.
forbid(world "app/|hud/" "the game's model includes a window")
forbid(hud "app/" "a dialog includes the main window")
foreach(room app hud world assets)
  forbid(${room} "replay/|platform/headless/" "the game includes a test backend or the replay")
  forbid(${room} "platform/sdl/" "the game includes the real backend" EXCEPT app/main.cpp)
endforeach()
foreach(room app hud world assets replay tools bench platform tests)
  forbid(${room} "${toolkit}" "only the SDL backend includes SDL, ImGui or GL"
         EXCEPT platform/sdl/ tests/sdl/)
endforeach()

if(failed)
  message(FATAL_ERROR "includes cross the rooms' arrows")
endif()
