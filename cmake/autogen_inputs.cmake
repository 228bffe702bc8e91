# orbel_autogen_inputs(<target> <sources...>)
#
# With Ninja, CMake runs moc for a target again only when a file that moc read last time, or a
# CMake file read while configuring the target's folder, has changed. A file that a
# CONFIGURE_DEPENDS glob has just found is neither: an existing build folder then compiles the
# new .cpp but never runs moc on the new header, and the link fails on its meta-object code (or
# QML does not know the new type). The target's files are therefore written to a CMake file that
# changes exactly when the set of files changes, and read back, which makes it one of the files
# moc's run depends on. (AUTOGEN_TARGET_DEPENDS does not help: CMake 3.25 makes it an order-only
# dependency there.)
function(orbel_autogen_inputs target)
  set(files ${ARGN})
  list(SORT files)
  list(JOIN files "\n# " listing)
  set(listing_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen_inputs.cmake)
  # Rewritten only when the text differs, so an unchanged set of files costs no moc run.
  file(CONFIGURE OUTPUT ${listing_file} CONTENT "# The files of ${target}.\n# ${listing}\n" @ONLY)
  include(${listing_file})
endfunction()
