# vantorel_room_sources(OUT room...): the .cpp files directly inside each room folder.
function(vantorel_room_sources out)
  set(result)
  foreach(room ${ARGN})
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${room}/*.cpp)
    list(APPEND result ${files})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
