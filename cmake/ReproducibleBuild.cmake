# The same sources give the same program bytes, whatever the build folder and the time of the
# build: no link time in the PE header, no build folder in the objects (__FILE__, debug info).
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

if(MSVC)
    check_cxx_compiler_flag(/Brepro VORNAK_HAS_BREPRO)
    if(VORNAK_HAS_BREPRO)
        add_compile_options(/Brepro)
        add_link_options(/Brepro)
    endif()
elseif(MINGW)
    check_cxx_compiler_flag(-ffile-prefix-map=a=b VORNAK_HAS_FILE_PREFIX_MAP)
    if(VORNAK_HAS_FILE_PREFIX_MAP)
        # The compiler uses the last matching map: the build folder may lie inside the sources.
        add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                            -ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/)
    endif()
    check_linker_flag(CXX -Wl,--no-insert-timestamp VORNAK_HAS_NO_INSERT_TIMESTAMP)
    if(VORNAK_HAS_NO_INSERT_TIMESTAMP)
        add_link_options(-Wl,--no-insert-timestamp)
    endif()
endif()
