# Rebuilds the desktop's caches under the prefix in $ENV{GLYPHARY_PREFIX} after files were
# installed or removed there; a tool that is missing is skipped.
set(prefix "$ENV{GLYPHARY_PREFIX}")
find_program(UPDATE_MIME update-mime-database)
find_program(UPDATE_DESKTOP update-desktop-database)
find_program(UPDATE_ICONS gtk-update-icon-cache)
if(UPDATE_MIME AND EXISTS "${prefix}/share/mime/packages")
  execute_process(COMMAND "${UPDATE_MIME}" "${prefix}/share/mime")
endif()
if(UPDATE_DESKTOP AND EXISTS "${prefix}/share/applications")
  execute_process(COMMAND "${UPDATE_DESKTOP}" -q "${prefix}/share/applications")
endif()
# Only a theme with an index has a cache.
if(UPDATE_ICONS AND EXISTS "${prefix}/share/icons/hicolor/index.theme")
  execute_process(COMMAND "${UPDATE_ICONS}" -q -t -f "${prefix}/share/icons/hicolor")
endif()
