# Common warning and sanitizer flags for every target of the project.
function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(GAME_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(GAME_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz preset gives every library the fuzzer's coverage instrumentation, so that libFuzzer is guided
# by the readers and records it exercises; only the fuzz targets link libFuzzer itself.
if(GAME_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
