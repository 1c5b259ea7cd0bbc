# cmake -DBUILD=<build folder> -DPREFIX=<fresh folder> -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(file bin/quillmere bin/quillmere-wizard share/applications/quillmere.desktop
             share/mime/packages/quillmere.xml)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The icon the entry names, in the sizes the wizard paints.
file(STRINGS ${PREFIX}/share/applications/quillmere.desktop entry)
list(FILTER entry INCLUDE REGEX "^Icon=")
string(REPLACE "Icon=" "" icon "${entry}")
foreach(size 16 24 32 48 64 128 256)
  if(NOT EXISTS ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${icon}.png)
    message(FATAL_ERROR "no icon \"${icon}\" of ${size} pixels")
  endif()
endforeach()

# Opening a script hands it to the wizard as its script.
file(STRINGS ${PREFIX}/share/applications/quillmere.desktop entry)
file(READ ${PREFIX}/share/mime/packages/quillmere.xml mime)
string(REGEX MATCH "mime-type type=\"([^\"]+)\"" type_line "${mime}")
set(type ${CMAKE_MATCH_1})
foreach(line "Exec=quillmere-wizard /C%f" "MimeType=${type};")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the menu entry lacks the line ${line}")
  endif()
endforeach()
if(NOT mime MATCHES "<glob pattern=\"\\*\\.qmj\"/>")
  message(FATAL_ERROR "the file type does not claim *.qmj")
endif()
file(REMOVE_RECURSE ${PREFIX})
