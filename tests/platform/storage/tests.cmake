list(APPEND PLATFORM_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AssetLoaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataFolderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferenceStoreTest.cpp
)
