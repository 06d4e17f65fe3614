# The sound kit's stress test in a ThreadSanitizer build of its own: the kit's sources and the
# test compiled with -fsanitize=thread, linked without the rest of the platform layer. TSan does
# not combine with AddressSanitizer, so configure this with SUNNYBEADS_SANITIZE off.
if(SUNNYBEADS_SANITIZE)
  message(WARNING "SUNNYBEADS_TSAN needs SUNNYBEADS_SANITIZE=OFF; the TSan stress test is skipped")
  return()
endif()

file(GLOB soundkit_tsan_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/platform/soundkit/*.cpp")
add_executable(soundkit_stress_tsan ${soundkit_tsan_sources}
  "${CMAKE_CURRENT_LIST_DIR}/stress_test.cpp")
target_include_directories(soundkit_stress_tsan PRIVATE "${PROJECT_SOURCE_DIR}/platform")
target_link_libraries(soundkit_stress_tsan PRIVATE PkgConfig::SDL2 PkgConfig::LIBXMP
  Threads::Threads GTest::gtest GTest::gtest_main)
target_compile_options(soundkit_stress_tsan PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
target_link_options(soundkit_stress_tsan PRIVATE -fsanitize=thread)
sunnybeads_target_flags(soundkit_stress_tsan)
add_test(NAME soundkit_stress_tsan COMMAND soundkit_stress_tsan)
set_tests_properties(soundkit_stress_tsan PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;TSAN_OPTIONS=halt_on_error=1")
