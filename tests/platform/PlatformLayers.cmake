# Reads every #include of platform/ and fails on one that points up or sideways: a folder may
# include itself and the folders listed before it, nothing else. A new folder must be given its
# place here. Run as a test: cmake -DPLATFORM_DIR=<source>/platform -P PlatformLayers.cmake
set(layers
    core      # clock, scheduler, tweens, log, callback lists
    text      # UTF-8 and ICU helpers
    storage   # preference store, data folder, assets
    events    # game events, below the engine that owns them
    scene     # engine, scenes, objects, components
    ui        # interface components over the scene
    services  # localization, notifications, ads
    audio     # mixer and its back ends
    render    # drawing and its back ends
    input     # window events, mapped through the renderer's view
)

if(NOT PLATFORM_DIR OR NOT IS_DIRECTORY "${PLATFORM_DIR}")
    message(FATAL_ERROR "PLATFORM_DIR must name the platform source folder (got '${PLATFORM_DIR}')")
endif()

file(GLOB_RECURSE sources RELATIVE "${PLATFORM_DIR}" "${PLATFORM_DIR}/*.h" "${PLATFORM_DIR}/*.cpp")
set(faults "")
set(checked 0)
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(folder STREQUAL source)
        continue()  # a file at the top of platform/ belongs to no layer
    endif()
    list(FIND layers "${folder}" rank)
    if(rank EQUAL -1)
        list(APPEND faults "platform/${folder}/ has no place in the layer order")
        continue()
    endif()
    file(STRINGS "${PLATFORM_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]platform/")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "platform/([^/\">]+)/" _ "${line}")
        set(target "${CMAKE_MATCH_1}")
        math(EXPR checked "${checked} + 1")
        list(FIND layers "${target}" targetRank)
        if(targetRank EQUAL -1)
            list(APPEND faults "platform/${source} includes platform/${target}/, which has no place in the layer order")
        elseif(targetRank GREATER rank)
            list(APPEND faults "platform/${source} (${folder}) includes platform/${target}/, which sits above it")
        endif()
    endforeach()
endforeach()

list(REMOVE_DUPLICATES faults)
if(faults)
    list(JOIN faults "\n  " text)
    list(JOIN layers " < " order)
    message(FATAL_ERROR "The platform layers are broken:\n  ${text}\nAllowed order: ${order}")
endif()
message(STATUS "Platform layers hold: ${checked} includes checked")
