# How `cpack` writes the release. With Python, the release's own archiver writes a zip whose bytes
# depend only on the files it holds and the time of the last commit, and SHA256SUMS beside it
# (ReleaseArchive.cmake). Without Python, CPack's zip is used: its entries carry the build's file
# times and owner, so two builds of one commit differ.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
    set(CPACK_GENERATOR External)
    set(CPACK_EXTERNAL_ENABLE_STAGING ON)
    set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ReleaseArchive.cmake)
    set(CPACK_VORNAK_PYTHON ${Python3_EXECUTABLE})
    set(CPACK_VORNAK_ZIP_WRITER ${CMAKE_CURRENT_LIST_DIR}/write_release_zip.py)
    set(CPACK_VORNAK_SOURCE_DIR ${PROJECT_SOURCE_DIR})
else()
    message(STATUS "Python 3 not found: the release zip will not be reproducible")
    set(CPACK_GENERATOR ZIP)
endif()
