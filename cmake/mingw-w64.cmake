# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (POSIX threads),
# against the libraries that scripts/windows-toolchain puts in its prefix.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OLT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OLT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OLT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${OLT_MINGW_TRIPLE}-windres)

if(NOT OLT_MINGW_PREFIX)
  if(DEFINED ENV{OLT_MINGW_PREFIX})
    set(OLT_MINGW_PREFIX "$ENV{OLT_MINGW_PREFIX}")
  else()
    set(OLT_MINGW_PREFIX /opt/olt-mingw)
  endif()
endif()
# try_compile projects get a fresh cache: hand them the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES OLT_MINGW_PREFIX)

# Headers and libraries from the prefix and the MinGW sysroot only, never the
# host's; programs (moc, rcc, uic and the compilers) from the host.
set(CMAKE_FIND_ROOT_PATH ${OLT_MINGW_PREFIX} /usr/${OLT_MINGW_TRIPLE})
set(CMAKE_PREFIX_PATH ${OLT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
