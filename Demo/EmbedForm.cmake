# Writes OUTPUT, a C++ source whose MainFormText() returns the text of INPUT, the window's stored
# form, so that the program carries its form and reads no file at run time.
file(READ "${INPUT}" form)
set(delimiter "zelkform")
string(FIND "${form}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw string delimiter )${delimiter}\"")
endif()
set(source "// Generated from ${INPUT} at build time; edit that file instead.\n")
string(APPEND source "#include \"Demo/MainFormText.h\"\n\n")
string(APPEND source "std::string_view MainFormText() {\n    return R\"${delimiter}(${form})${delimiter}\";\n}\n")
file(WRITE "${OUTPUT}.tmp" "${source}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
