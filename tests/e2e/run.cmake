# Plays one or more scripts, in order, on one data folder that starts empty
# (or with the given preferences file): how a player's successive starts of
# the game go, offline (online-run scripts go through run-online.sh). Fails
# at the first script that fails.
#   cmake -DHOTEL=... -DDATA=... -DRESOURCES=... -DSCRIPTS="a.script;b.script" [-DPREFS=file] [-DSAVE=file|unreadable] -P run.cmake
# SAVE=unreadable puts a folder named "save.dat" in the data folder.
file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
if(PREFS)
  file(COPY_FILE "${PREFS}" "${DATA}/prefs.json")
endif()
if(SAVE STREQUAL "unreadable")
  file(MAKE_DIRECTORY "${DATA}/save.dat")
elseif(SAVE)
  file(COPY_FILE "${SAVE}" "${DATA}/save.dat")
endif()
foreach(script IN LISTS SCRIPTS)
  message(STATUS "playing ${script}")
  execute_process(COMMAND "${HOTEL}" --script "${script}" --data "${DATA}" --resources "${RESOURCES}" --seed 1 --offline
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${script} failed (exit status ${result}); the game's log is ${DATA}/hotel.log")
  endif()
endforeach()
