# What a desktop needs to show the game, made at build time in an install-shaped tree under
# <build>/share (cmake/Install.cmake installs it):
#   assets/art/appicon.svg -> hicolor icons (SVG, and PNGs from 48 to 256 px, rsvg-convert)
#   assets/art/appicon-small.svg, appicon-16.svg -> the PNGs from 16 to 32 px: the big drawing's
#                          tile and landscape turn to mush that small, so these show the jet alone
#                          -> the window icon (the 128 px one), embedded in the game, which
#                             gives it to the backend (app/Product.cpp)
#   dist/vantorel.6.in     -> the man page, with the version and the installed help file's path
include(GNUInstallDirs)

set(app_icon_svg ${CMAKE_SOURCE_DIR}/assets/art/appicon.svg)
set(share_dir ${CMAKE_BINARY_DIR}/share)
set(desktop_outputs)

set(hicolor ${share_dir}/icons/hicolor)
file(MAKE_DIRECTORY ${hicolor}/scalable/apps)
configure_file(${app_icon_svg} ${hicolor}/scalable/apps/vantorel.svg COPYONLY)
set(VANTOREL_ICON_SIZES 16 22 24 32 48 64 128 256)
foreach(size ${VANTOREL_ICON_SIZES})
  set(png ${hicolor}/${size}x${size}/apps/vantorel.png)
  set(svg ${app_icon_svg})
  if(size EQUAL 16)
    set(svg ${CMAKE_SOURCE_DIR}/assets/art/appicon-16.svg)
  elseif(size LESS_EQUAL 32)
    set(svg ${CMAKE_SOURCE_DIR}/assets/art/appicon-small.svg)
  endif()
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${hicolor}/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
    DEPENDS ${svg} COMMENT "Rendering the ${size} px application icon")
  list(APPEND desktop_outputs ${png})
endforeach()

# The window icon: the 128 px rendering, big enough for a task switcher.
set(window_icon_png ${hicolor}/128x128/apps/vantorel.png)
set(VANTOREL_WINDOW_ICON_CPP ${gen_dir}/window_icon.cpp)
add_custom_command(OUTPUT ${VANTOREL_WINDOW_ICON_CPP}
  COMMAND vantorel-embed ${VANTOREL_WINDOW_ICON_CPP} kEmbeddedWindowIcon WindowIcon=${window_icon_png}
  DEPENDS ${window_icon_png} vantorel-embed COMMENT "Embedding the window icon")

set(man_page ${share_dir}/man/man6/vantorel.6)
configure_file(${CMAKE_SOURCE_DIR}/dist/vantorel.6.in ${man_page} @ONLY)

# Everything a build of the game must have made before it can be installed.
add_custom_target(vantorel_desktop ALL DEPENDS ${desktop_outputs})
