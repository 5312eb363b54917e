# Warnings are errors on the project's own code; JUCE's module code is
# compiled without -Werror because GCC 12 warns inside it.
function(toren_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Werror
        -Wno-missing-field-initializers)
endfunction()

set(TOREN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
