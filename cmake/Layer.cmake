# A layer is one static library made of every .cpp under its folder. Its folder is its only
# include root, so a layer sees itself and (through linking) the layers below it, never above.
function(sunnybeads_layer name root)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${root}")
    target_link_libraries(${name} PUBLIC ${ARGN})
    sunnybeads_target_flags(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${root}")
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# A platform kit is one static library made of every .cpp under platform/<kit>/, linked only to
# the third-party libraries (and kits) it names. Kits share the include root platform/, so code
# names a kit's header as "<kit>/<Header>.h". A build variant (the ThreadSanitizer one) makes a
# second library of the same kit under another name with the same call.
function(sunnybeads_kit name kit)
  set(root "${PROJECT_SOURCE_DIR}/platform")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/${kit}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${root}")
  target_link_libraries(${name} PUBLIC ${ARGN})
  sunnybeads_target_flags(${name})
endfunction()
