# Screen navigation, scene loading and first run.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FirstRun.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirstRunComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirstRunSequence.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoadingScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalClock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneParameters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UIController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UIScreen.cpp
)
