list(APPEND PLATFORM_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DesktopNotificationsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesktopShareSheetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JsonLinesSinkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalizationTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NotifySendTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrivacySettingsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SimulatedRewardedVideoTest.cpp
)
