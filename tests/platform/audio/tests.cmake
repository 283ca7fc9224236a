list(APPEND PLATFORM_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AudioMixerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NullAudioDeviceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PcmRenderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToneSynthTest.cpp
)
