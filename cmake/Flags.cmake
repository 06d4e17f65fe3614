# One place for warnings, sanitizers and fuzzing flags: every target the project builds gets
# them through sunnybeads_target_flags, and the configure step fails when one does not (see
# sunnybeads_check_target_flags), so no program or library is built with other flags.
function(sunnybeads_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(SUNNYBEADS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(SUNNYBEADS_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  # Fuzz builds instrument every target for coverage; only the fuzzer programs link libFuzzer.
  if(SUNNYBEADS_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  set_property(TARGET ${target} PROPERTY SUNNYBEADS_FLAGS_SET ON)
endfunction()

# Fails the configure step when a library or program below `folder` was added without
# sunnybeads_target_flags.
function(sunnybeads_check_target_flags folder)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(flagged ${target} SUNNYBEADS_FLAGS_SET)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       AND NOT flagged)
      message(FATAL_ERROR "${target} is built without sunnybeads_target_flags")
    endif()
  endforeach()
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    sunnybeads_check_target_flags("${subfolder}")
  endforeach()
endfunction()

# A sanitizer build's LeakSanitizer reads the suppressions of leaks inside third-party libraries
# (tests/sanitizers/leaks.supp) in every test, and so in every program a test starts.
set(SUNNYBEADS_TEST_ENVIRONMENT "")
if(SUNNYBEADS_SANITIZE)
  set(SUNNYBEADS_TEST_ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/leaks.supp:print_suppressions=0")
endif()

# Adds that environment to every test the current folder has added so far.
function(sunnybeads_test_environment)
  if(NOT SUNNYBEADS_TEST_ENVIRONMENT)
    return()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "${SUNNYBEADS_TEST_ENVIRONMENT}")
  endforeach()
endfunction()
