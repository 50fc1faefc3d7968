# OLT_SANITIZE: every target with AddressSanitizer and UndefinedBehaviorSanitizer,
# any undefined behaviour ending the run (scripts/test --sanitize).
# OLT_BUILD_FUZZ: the same plus coverage for libFuzzer, and the harnesses of
# tests/fuzz (scripts/fuzz); clang only.
option(OLT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(OLT_BUILD_FUZZ "Build the libFuzzer harnesses (clang)" OFF)

if(OLT_SANITIZE OR OLT_BUILD_FUZZ)
  if(MSVC)
    message(FATAL_ERROR "The sanitizer builds need gcc or clang")
  endif()
  set(OLT_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                          -fno-omit-frame-pointer)
  add_compile_options(${OLT_SANITIZER_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

if(OLT_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "OLT_BUILD_FUZZ needs clang (libFuzzer): configure with CMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
