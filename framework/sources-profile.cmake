# Player profile, clock and timers.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CountdownComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MapInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimeController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimerDisplayComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/User.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UserController.cpp
)
