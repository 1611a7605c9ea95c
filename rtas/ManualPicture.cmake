# Takes the manual's picture of the editor (OUTPUT, a PNG file): the
# command-line host (HOST) shows the plug-in's editor (MODULE, its data
# folder beside it) set as the main job renders, and snapshots it. The run
# is the main job's: on a display the host starts for itself, here with a
# home and a settings folder of its own under WORK, so that neither the
# desktop nor the user's global skin reaches the picture. What the run says
# is shown when it fails.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home/GNUstep/Defaults" "${WORK}/config")
file(WRITE "${WORK}/home/GNUstep/Defaults/NSGlobalDomain.plist" "{\n  GSSuppressAppIcon = YES;\n}\n")
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY "HOME=${WORK}/home" "GNUSTEP_USER_ROOT=${WORK}/home/GNUstep"
          "XDG_CONFIG_HOME=${WORK}/config"
          "${HOST}" editor "${MODULE}" --set Gain=-6 --set Wet=100 --set Feedback=60 --set Stages=8
          --set Depth=100 --set Stereo=100 --set Rate=2 --snapshot "${OUTPUT}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the editor's picture for the manual could not be taken (${status}):\n${output}")
endif()
file(REMOVE_RECURSE "${WORK}")
