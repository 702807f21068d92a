# Run by `cpack` once the release's files are staged: writes Vornak-<version>-win32.zip and
# SHA256SUMS (the programs, then the zip), which cpack copies to the build folder.
#
# The files in the zip are dated from SOURCE_DATE_EPOCH when it is set, else from the last commit
# (`git log -1 --format=%ct`), else from the earliest date a zip can hold; the build's own time
# never shows.
set(earliest_zip_time 315532800)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
    find_program(git_program git)
    if(git_program)
        execute_process(
            COMMAND ${git_program} -C ${CPACK_VORNAK_SOURCE_DIR} log -1 --format=%ct
            OUTPUT_VARIABLE epoch
            OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET)
    endif()
    if(NOT epoch MATCHES "^[0-9]+$")
        message(STATUS "No commit time: the release files are dated 1980-01-01")
        set(epoch ${earliest_zip_time})
    endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a count of seconds: '${epoch}'")
endif()

set(zip ${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)
execute_process(
    COMMAND ${CPACK_VORNAK_PYTHON} ${CPACK_VORNAK_ZIP_WRITER} ${zip} ${CPACK_TEMPORARY_DIRECTORY} ${epoch}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "The release zip could not be written")
endif()

file(GLOB programs RELATIVE ${CPACK_TEMPORARY_DIRECTORY} ${CPACK_TEMPORARY_DIRECTORY}/*.exe)
list(SORT programs)
set(sums "")
foreach(name IN LISTS programs)
    file(SHA256 ${CPACK_TEMPORARY_DIRECTORY}/${name} hash)
    string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(SHA256 ${zip} hash)
string(APPEND sums "${hash}  ${CPACK_PACKAGE_FILE_NAME}.zip\n")
set(sums_file ${CPACK_TOPLEVEL_DIRECTORY}/SHA256SUMS)
file(WRITE ${sums_file} "${sums}")

set(CPACK_EXTERNAL_BUILT_PACKAGES ${zip} ${sums_file})
