# Turns the art sources into the embedded window definitions:
#   assets/art/pictures.txt  drawing -> PNG (rsvg-convert) -> stored picture (vantorel-pack)
#   assets/art/sounds.txt    recipe  -> RIFF WAVE (vantorel-synth)
# and embeds the results, and the UI fonts, as C++ byte arrays (vantorel-embed).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(art_dir ${CMAKE_SOURCE_DIR}/assets/art)
set(gen_dir ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${gen_dir}/art)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${art_dir}/pictures.txt ${art_dir}/sounds.txt)

set(resource_args)
set(resource_deps)

file(STRINGS ${art_dir}/pictures.txt picture_lines REGEX "^[A-Za-z]")
foreach(line ${picture_lines})
  string(REGEX REPLACE "[ \t]+" ";" f "${line}")
  list(GET f 0 cls)
  list(GET f 1 id)
  list(GET f 2 drawing)
  list(GET f 3 width)
  list(GET f 4 height)
  list(GET f 5 bpp)
  list(GET f 6 compression)
  list(GET f 7 key)
  set(svg ${art_dir}/${drawing})
  if(drawing STREQUAL "emblem.svg")
    set(svg ${gen_dir}/art/emblem.svg)
    add_custom_command(OUTPUT ${svg} COMMAND vantorel-emblem ${svg} DEPENDS vantorel-emblem
                       COMMENT "Drawing the emblem strip")
  elseif(NOT EXISTS ${svg})
    message(WARNING "missing drawing ${drawing} for ${id}")
    continue()
  endif()
  set(png ${gen_dir}/art/${id}.png)
  set(bin ${gen_dir}/art/${id}.bin)
  add_custom_command(OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} --width ${width} --height ${height} --keep-aspect-ratio --output ${png} ${svg}
    DEPENDS ${svg} COMMENT "Rasterising ${drawing}")
  add_custom_command(OUTPUT ${bin}
    COMMAND vantorel-pack --class ${cls} --bpp ${bpp} --compression ${compression} --key ${key}
            --size ${width} ${height} ${png} ${bin}
    DEPENDS ${png} vantorel-pack COMMENT "Packing ${id}")
  list(APPEND resource_args ${id}=${bin})
  list(APPEND resource_deps ${bin})
endforeach()

if(EXISTS ${art_dir}/sounds.txt)
  file(STRINGS ${art_dir}/sounds.txt sound_lines REGEX "^[A-Za-z]")
  foreach(line ${sound_lines})
    string(REGEX REPLACE "[ \t]+" ";" f "${line}")
    list(GET f 0 id)
    list(GET f 1 recipe)
    if(NOT EXISTS ${art_dir}/${recipe})
      message(WARNING "missing sound recipe ${recipe} for ${id}")
      continue()
    endif()
    set(wav ${gen_dir}/art/${id}.wav)
    add_custom_command(OUTPUT ${wav}
      COMMAND vantorel-synth ${art_dir}/${recipe} ${wav}
      DEPENDS ${art_dir}/${recipe} vantorel-synth COMMENT "Synthesising ${recipe}")
    list(APPEND resource_args ${id}=${wav})
    list(APPEND resource_deps ${wav})
  endforeach()
endif()

set(VANTOREL_RESOURCES_CPP ${gen_dir}/resources.cpp)
add_custom_command(OUTPUT ${VANTOREL_RESOURCES_CPP}
  COMMAND vantorel-embed ${VANTOREL_RESOURCES_CPP} kEmbeddedResources ${resource_args}
  DEPENDS ${resource_deps} vantorel-embed COMMENT "Embedding pictures and sounds")

set(font_dir /usr/share/fonts/truetype/dejavu)
set(VANTOREL_FONTS_CPP ${gen_dir}/fonts.cpp)
add_custom_command(OUTPUT ${VANTOREL_FONTS_CPP}
  COMMAND vantorel-embed ${VANTOREL_FONTS_CPP} kEmbeddedFonts
          DejaVuSansCondensed=${font_dir}/DejaVuSansCondensed.ttf
          DejaVuSansCondensed-Bold=${font_dir}/DejaVuSansCondensed-Bold.ttf
  DEPENDS vantorel-embed ${font_dir}/DejaVuSansCondensed.ttf ${font_dir}/DejaVuSansCondensed-Bold.ttf
  COMMENT "Embedding the UI fonts")
