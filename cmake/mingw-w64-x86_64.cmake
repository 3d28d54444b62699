# Cross-building the Windows x64 program on Debian with MinGW-w64
# (g++-mingw-w64-x86-64-posix: the compiler with POSIX threads, which
# std::thread and std::mutex need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVELIN_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVELIN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVELIN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVELIN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TARVELIN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained executable: libstdc++, libgcc and winpthread are linked
# in, so no DLL has to stand beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# GCC 12's -Wrestrict reports impossible sizes inside libstdc++'s own string
# code when it is inlined with optimisation (a known false positive).
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
