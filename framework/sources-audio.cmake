target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AudioController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioPlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DoubleMusicSource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OptionsController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundBank.cpp
)
