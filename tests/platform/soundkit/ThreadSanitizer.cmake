# The sound kit's stress and device tests in a ThreadSanitizer build of its own: the kit library and the
# test compiled with -fsanitize=thread, linked without the rest of the platform layer. TSan does
# not combine with AddressSanitizer, so configure this with SUNNYBEADS_SANITIZE off.
if(SUNNYBEADS_SANITIZE)
  message(WARNING "SUNNYBEADS_TSAN needs SUNNYBEADS_SANITIZE=OFF; the TSan stress test is skipped")
  return()
endif()

# The kit library built again under another name, then instrumented for threads.
sunnybeads_kit(platform_soundkit_tsan soundkit PkgConfig::SDL2 PkgConfig::LIBXMP Threads::Threads)
add_executable(soundkit_stress_tsan "${CMAKE_CURRENT_LIST_DIR}/stress_test.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/device_test.cpp")
target_include_directories(soundkit_stress_tsan PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../..")
target_link_libraries(soundkit_stress_tsan PRIVATE platform_soundkit_tsan
  GTest::gtest GTest::gtest_main)
sunnybeads_target_flags(soundkit_stress_tsan)
foreach(target platform_soundkit_tsan soundkit_stress_tsan)
  target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(${target} PRIVATE -fsanitize=thread)
endforeach()
add_test(NAME soundkit_stress_tsan COMMAND soundkit_stress_tsan)
set_tests_properties(soundkit_stress_tsan PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;TSAN_OPTIONS=halt_on_error=1")
