# vantorel_room_sources(OUT room...): the .cpp files directly inside each room folder.
function(vantorel_room_sources out)
  set(result)
  foreach(room ${ARGN})
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${room}/*.cpp)
    list(APPEND result ${files})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# vantorel_platform_room(NAME [ROOM...]): platform/NAME/*.cpp as the library vantorel_NAME, linking
# the libraries of the rooms named after it and nothing else.
function(vantorel_platform_room name)
  vantorel_room_sources(sources platform/${name})
  add_library(vantorel_${name} STATIC ${sources})
  target_include_directories(vantorel_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(room ${ARGN})
    target_link_libraries(vantorel_${name} PUBLIC vantorel_${room})
  endforeach()
endfunction()
