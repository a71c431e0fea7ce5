# The browser build (preset "web", made by scripts/web): the game compiled by emscripten into a page.
# SDL2 is Debian's own source built with emcc (VELA_SDL2_DIR); nlohmann json and fmt are header-only,
# seen through a folder of links (VELA_WEB_INCLUDE) so the compiler never sees all of /usr/include.
set(VELA_WEB_INCLUDE "" CACHE PATH "Folder with links to the nlohmann and fmt header folders")
set(VELA_SDL2_DIR "" CACHE PATH "Install prefix of SDL2 built for WebAssembly")
set(VELA_WEB_SITE ${PROJECT_BINARY_DIR}/site CACHE PATH "Where the page is written")

# A static-only SDL2 names its library SDL2::SDL2 as well.
find_package(SDL2 CONFIG REQUIRED PATHS ${VELA_SDL2_DIR} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

add_library(vela_web_json INTERFACE)
target_include_directories(vela_web_json SYSTEM INTERFACE ${VELA_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS vela_web_json)
add_library(vela_web_fmt INTERFACE)
target_include_directories(vela_web_fmt SYSTEM INTERFACE ${VELA_WEB_INCLUDE})
target_compile_definitions(vela_web_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS vela_web_fmt)

# The page: index.html with its script, its WebAssembly and the shipped files in one package, all
# in one folder that any static server can serve. The files land where the game looks next to its
# program (/vela); the player's files are an IndexedDB folder (web/storage.js).
function(vela_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${VELA_WEB_SITE})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
    # Debian's emcc 3.1.6 fails to minify the page at -O1 and above.
    -sMINIFY_HTML=0
    -lidbfs.js
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/storage.js"
    "SHELL:--js-library ${web}/library.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/vela/data"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/vela/assets"
    "SHELL:--preload-file ${PROJECT_BINARY_DIR}/fonts@/vela/fonts"
    "SHELL:--preload-file ${PROJECT_BINARY_DIR}/licenses@/vela/licenses"
    # Flags with a '$' go through a response file: CMake would double the sign on the command line.
    @${web}/link.rsp)
  # The page's icon is the program's own.
  add_custom_command(TARGET ${target} POST_BUILD COMMAND ${CMAKE_COMMAND} -E copy
    ${PROJECT_SOURCE_DIR}/assets/art/generated/icon/icon_32.png ${VELA_WEB_SITE}/icon.png)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web}/shell.html ${web}/storage.js ${web}/library.js ${web}/link.rsp)
endfunction()
