# One place for warnings, sanitizers and fuzzing flags of every target.
function(sunnybeads_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(SUNNYBEADS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(SUNNYBEADS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzz builds instrument every library for coverage; only the fuzzer programs link libFuzzer.
if(SUNNYBEADS_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
