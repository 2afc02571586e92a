# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread
# model, which std::thread needs): cmake -DCMAKE_TOOLCHAIN_FILE=this file.
# Everything is linked statically, so the programs import only Windows' own
# DLLs and run from a folder (or under Wine) with nothing beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ROOFJUMP_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ROOFJUMP_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ROOFJUMP_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ROOFJUMP_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ROOFJUMP_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# No link time in the programs' headers: the same source gives the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
# Test programs run under Wine, quietly.
find_program(ROOFJUMP_WINE wine)
if(ROOFJUMP_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ROOFJUMP_WINE})
endif()
