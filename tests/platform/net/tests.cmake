list(APPEND PLATFORM_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HttpAnalyticsSinkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnlineSettingsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScriptedHttpClientTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UrlRedactionTest.cpp
)
