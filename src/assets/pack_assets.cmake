# talvora_pack_assets(<target> DIST <dir> [SOURCES <files>...])
#
# A static library holding every file below <dir>, packed by asset_packer:
# the compressed bytes in one blob linked with .incbin, and the index
# `<target>_index` (a talvora::assets::PackedIndex). SOURCES are added to the
# library (for example the accessor that wraps the index in an AssetTable) and
# see the index's name as TALVORA_PACKED_INDEX.
#
# The packer reruns when a file below <dir> changes, appears or disappears:
# the glob is rechecked on every build (CONFIGURE_DEPENDS) and the list of
# names is a dependency of its own, so a deleted file also repacks.
function(talvora_pack_assets target)
  cmake_parse_arguments(PACK "" "DIST" "SOURCES" ${ARGN})
  if(NOT EXISTS "${PACK_DIST}/index.html")
    message(FATAL_ERROR
      "The web UI build output is missing: ${PACK_DIST}/index.html does not exist.\n"
      "Build the UI first with `npm run build` (`make host` does this for you).")
  endif()

  file(GLOB_RECURSE packed_files LIST_DIRECTORIES false CONFIGURE_DEPENDS "${PACK_DIST}/*")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(file_list "${out}/files.txt")
  list(JOIN packed_files "\n" file_names)
  # Rewritten only when the set of names changes.
  file(CONFIGURE OUTPUT "${file_list}" CONTENT "${file_names}\n")

  set(quality "${TALVORA_ASSET_QUALITY}")
  if(quality STREQUAL "")
    if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
      set(quality 11)
    else()
      set(quality 5)
    endif()
  endif()

  set(blob "${out}/${target}.bin")
  set(assembly "${out}/${target}.S")
  set(index "${out}/${target}_index.cpp")
  add_custom_command(
    OUTPUT "${blob}" "${assembly}" "${index}"
    COMMAND asset_packer --dist "${PACK_DIST}" --out "${out}" --name "${target}" --quality "${quality}"
    DEPENDS asset_packer "${file_list}" ${packed_files}
    COMMENT "Packing ${PACK_DIST} into ${target} (Brotli quality ${quality})"
    VERBATIM
  )
  # The assembler does not report the .incbin file as a dependency.
  set_source_files_properties("${assembly}" PROPERTIES OBJECT_DEPENDS "${blob}")

  add_library(${target} STATIC "${assembly}" "${index}" ${PACK_SOURCES})
  target_compile_definitions(${target} PRIVATE TALVORA_PACKED_INDEX=${target}_index)
  target_link_libraries(${target} PUBLIC talvora_assets)
endfunction()
