# Writes OUTPUT, a C++ source that defines the SHA-256 checksums the
# distribution library LIBRARY may have: as built, and as the package
# installs it (stripped by STRIP, as CMake's install step strips it).
file(SHA256 ${LIBRARY} built)
get_filename_component(name ${LIBRARY} NAME)
set(copy ${OUTPUT}.${name})
file(COPY_FILE ${LIBRARY} ${copy})
execute_process(COMMAND ${STRIP} ${copy} RESULT_VARIABLE stripped)
if(NOT stripped EQUAL 0)
  message(FATAL_ERROR "${STRIP} ${copy} failed")
endif()
file(SHA256 ${copy} installed)
file(REMOVE ${copy})
file(WRITE ${OUTPUT}.new
  "// Written by cmake/library_checksums.cmake from the library this build made.\n"
  "#include \"ui/distribution_library.h\"\n\n"
  "namespace distribution_library {\n\n"
  "QList<QByteArray> BuiltChecksums() {\n"
  "    return {QByteArrayLiteral(\"${built}\"), QByteArrayLiteral(\"${installed}\")};\n"
  "}\n\n"
  "}  // namespace distribution_library\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
