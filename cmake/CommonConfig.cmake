# The project's compile settings. olt_warnings applies to every target of the
# tree; olt_common_config adds the strict string rules for the program, the
# simulator and the tools (tests may build QStrings from literals).
add_library(olt_warnings INTERFACE)
target_compile_features(olt_warnings INTERFACE cxx_std_20)
if(MSVC)
  target_compile_options(olt_warnings INTERFACE /W4 /utf-8)
else()
  target_compile_options(olt_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual)
endif()

option(OLT_WERROR "Treat compiler warnings as errors" OFF)
if(OLT_WERROR)
  if(MSVC)
    target_compile_options(olt_warnings INTERFACE /WX)
  else()
    target_compile_options(olt_warnings INTERFACE -Werror)
    # GCC 12's optimiser reports a std::optional<QString> inside Qt's own
    # headers as maybe uninitialised (a known false positive of optimised
    # builds, such as the Windows release build); it stays a warning.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
      target_compile_options(olt_warnings INTERFACE -Wno-error=maybe-uninitialized)
    endif()
  endif()
endif()

add_library(olt_common_config INTERFACE)
target_link_libraries(olt_common_config INTERFACE olt_warnings)
target_compile_definitions(olt_common_config INTERFACE
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_ASCII
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
