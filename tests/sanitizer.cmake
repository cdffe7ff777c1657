# The sanitizer build's defaults, built into every executable (programs,
# generators run by the build, tests, benchmarks): the leak suppressions of
# tests/sanitizer.supp and the options, so that no run depends on what its
# environment sets. LSAN_OPTIONS, ASAN_OPTIONS and UBSAN_OPTIONS given at a
# run still add to them.
set(qiv_supp ${CMAKE_SOURCE_DIR}/tests/sanitizer.supp)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${qiv_supp})
file(READ ${qiv_supp} qiv_supp_text)
string(REPLACE "\\" "\\\\" qiv_supp_text "${qiv_supp_text}")
string(REPLACE "\"" "\\\"" qiv_supp_text "${qiv_supp_text}")
string(REPLACE "\n" "\\n\"\n    \"" qiv_supp_text "${qiv_supp_text}")
set(qiv_defaults ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp)
file(WRITE ${qiv_defaults}.in
     "// Made by tests/sanitizer.cmake from tests/sanitizer.supp.\n"
     "extern \"C\" const char* __lsan_default_suppressions() {\n    return \"${qiv_supp_text}\";\n}\n"
     "extern \"C\" const char* __asan_default_options() { return \"detect_leaks=1:detect_stack_use_after_return=1\"; }\n"
     "extern \"C\" const char* __ubsan_default_options() { return \"print_stacktrace=1:halt_on_error=1\"; }\n"
     "// Libraries stay loaded to the end, so that a leak inside one loaded at\n"
     "// run time (the graphics driver SDL opens) is still named by its module\n"
     "// and matched by the suppressions.\n"
     "extern \"C\" int dlclose(void*) { return 0; }\n")
configure_file(${qiv_defaults}.in ${qiv_defaults} COPYONLY)

# Every executable target of a folder and of the folders below it.
function(qiv_sanitizer_defaults_add folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${qiv_defaults})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    qiv_sanitizer_defaults_add(${subfolder})
  endforeach()
endfunction()
qiv_sanitizer_defaults_add(${CMAKE_SOURCE_DIR})
