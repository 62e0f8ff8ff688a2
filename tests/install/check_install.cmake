# Installs the build into a fresh prefix and checks what landed: the programs, the assets, the
# launcher and a 256x256 PNG icon; then runs the installed game, which must read the installed
# assets (a marker planted in them shows in its log).
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}): ${errors}")
endif()

set(expected
    bin/huntgame
    bin/huntgame-server
    share/applications/huntgame.desktop
    share/icons/hicolor/256x256/apps/huntgame.png
    share/huntgame/assets/Resources/Varnel/Quennet/QNTSettings.json
    share/huntgame/assets/Resources/Config/Servers.json
    share/huntgame/assets/server)
foreach(path ${expected})
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
execute_process(COMMAND "${PREFIX}/bin/huntgame-server" --help RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET
                TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed huntgame-server does not run (${status})")
endif()

# PNG signature, then the IHDR chunk's width and height (big-endian 32-bit each).
file(READ "${PREFIX}/share/icons/hicolor/256x256/apps/huntgame.png" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "0000010000000100")
  message(FATAL_ERROR "the icon is not a 256x256 PNG (header ${header})")
endif()

# The installed game reads the installed assets, not the source tree's.
file(WRITE "${PREFIX}/share/huntgame/assets/Resources/Varnel/Quennet/QNTSettings.json" "[\"installed copy\"]\n")
file(MAKE_DIRECTORY "${PREFIX}/data")
execute_process(COMMAND "${PREFIX}/bin/huntgame" --headless --data-dir "${PREFIX}/data" --seconds 0.5 --trace -
                RESULT_VARIABLE status OUTPUT_VARIABLE trace ERROR_QUIET TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game did not run (${status})")
endif()
if(NOT trace MATCHES "QNTSettings: the resource is not a JSON object")
  message(FATAL_ERROR "the installed game did not read the installed assets")
endif()
file(REMOVE_RECURSE "${PREFIX}")
