list(APPEND PLATFORM_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FocusNavigatorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FocusRingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecyclingListViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextInputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UiTest.cpp
)
