# Copies the plug-in's data entries that exist in SOURCE into the data folder
# DESTINATION. Run at build time, so that entries added later are shipped.
file(MAKE_DIRECTORY "${DESTINATION}")
foreach(entry Model Skins Presets manual.pdf)
  if(EXISTS "${SOURCE}/${entry}")
    file(COPY "${SOURCE}/${entry}" DESTINATION "${DESTINATION}")
  endif()
endforeach()
