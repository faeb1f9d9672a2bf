# Lays out the distribution folder from the program directory of the build:
# the program files, the installation script with their copy list, and the
# installer's help. Run with -DPROGRAM_DIR= -DDIST_DIR= -DSOURCE_DIR=.

# The program's own files; everything else in the program directory (settings,
# accesses, pages, recordings) belongs to whoever ran the build.
set(program_patterns kvd skriptor RASTEL.DLL *.TAB FONTS/*.FON HELP/* PICTURES/* INI/*)

set(files)
foreach(pattern ${program_patterns})
  file(GLOB matched RELATIVE ${PROGRAM_DIR} ${PROGRAM_DIR}/${pattern})
  list(APPEND files ${matched})
endforeach()
list(REMOVE_DUPLICATES files)
list(SORT files)

set(COPY_LIST "")
set(n 0)
foreach(f ${files})
  if(IS_DIRECTORY ${PROGRAM_DIR}/${f})
    continue()
  endif()
  get_filename_component(dir ${f} DIRECTORY)
  file(MAKE_DIRECTORY ${DIST_DIR}/${dir})
  file(COPY_FILE ${PROGRAM_DIR}/${f} ${DIST_DIR}/${f} ONLY_IF_DIFFERENT)
  file(CHMOD ${DIST_DIR}/${f} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(f STREQUAL "kvd" OR f STREQUAL "skriptor" OR f STREQUAL "RASTEL.DLL")
    file(CHMOD ${DIST_DIR}/${f} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE)
  endif()
  string(APPEND COPY_LIST "${n}=${f},${f}\n")
  math(EXPR n "${n} + 1")
endforeach()
set(NUM_COPY ${n})

set(SKRIPTOR_ENTRIES "")
if(EXISTS ${PROGRAM_DIR}/skriptor)
  set(SKRIPTOR_ENTRIES "CreateEntry2=Program,SKRIPTOR,EXENAME=%sskriptor,<KORVELFOLDER>\n")
endif()
configure_file(${SOURCE_DIR}/INSTALL.INI.in ${DIST_DIR}/INSTALL.INI @ONLY NEWLINE_STYLE CRLF)

file(GLOB help RELATIVE ${SOURCE_DIR}/help ${SOURCE_DIR}/help/*)
file(MAKE_DIRECTORY ${DIST_DIR}/INSTINFO.HLP)
foreach(h ${help})
  file(COPY_FILE ${SOURCE_DIR}/help/${h} ${DIST_DIR}/INSTINFO.HLP/${h} ONLY_IF_DIFFERENT)
endforeach()
