# SPDX-License-Identifier: MIT
# Run by CPack after it has installed the program into its staging folder
# (CPACK_PRE_BUILD_SCRIPTS): a static program's package carries lintian's
# overrides, which say why it is static (cmake/titralon.lintian-overrides).
# Only the package carries them; `make install` does not.
set(program "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/titralon")
if(NOT EXISTS "${program}")
  message(FATAL_ERROR "package_overrides: no ${program} in the staging folder")
endif()
if(CPACK_TITRALON_LINK STREQUAL "static")
  set(folder "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/lintian/overrides")
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${CPACK_TITRALON_SOURCE_DIR}/cmake/titralon.lintian-overrides" "${folder}/titralon")
  file(CHMOD "${folder}/titralon" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
