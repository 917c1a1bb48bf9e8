# The engine is plain C++: it includes nothing of Qt and nothing of the
# window. The platform layer knows Qt and QCustomPlot only: it includes
# nothing of the engine and nothing of the window above it. The reading and
# writing of data knows Qt Core alone: no widget, no layer above it.
set(failures "")
function(forbid folder pattern what)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${pattern})")
    foreach(line ${lines})
      file(RELATIVE_PATH name ${ROOT} ${file})
      list(APPEND failures "${name} includes ${what}: ${line}")
    endforeach()
  endforeach()
  set(failures ${failures} PARENT_SCOPE)
endfunction()
forbid(engine "Q|qcustomplot|ui/" "Qt or the window")
forbid(ui/platform "engine/|ui/[a-z_]+\\.h" "the engine or the window")
forbid(ui/data_io "engine/|ui/[a-z_]+\\.h|ui/platform/|QtWidgets|QWidget|QDialog|QApplication|QAction" "the engine, the window, the platform layer or a widget")
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "the layers keep apart")
