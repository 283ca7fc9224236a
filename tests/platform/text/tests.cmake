list(APPEND PLATFORM_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CaseMappingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CultureCompareTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FormatTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Utf8Test.cpp
)
