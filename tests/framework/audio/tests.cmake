list(APPEND FRAMEWORK_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AudioControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OptionsControllerTest.cpp
)
