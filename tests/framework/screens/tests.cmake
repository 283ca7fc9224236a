# Screen navigation, scene loading and first run.
list(APPEND FRAMEWORK_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FirstRunTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoadingSceneTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UIControllerTest.cpp
)
