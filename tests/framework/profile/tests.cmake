# Player profile, clock and timers.
list(APPEND FRAMEWORK_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CountdownComponentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimeControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimerDisplayComponentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UserControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UserTest.cpp
)
