# The help books: each folder under docs/help holds one book's pages and its
# project file (<name>.hhp, pages listed under [FILES] in reading order). At
# build time the contents (.hhc) and index (.hhk) are made from the pages'
# titles and "keywords" meta tags, and the book is packed as <name>.htb (a zip
# the toolkit's HTML help viewer reads) beside the program.
set(ZORP_HELP_BOOK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/BuildHelpBook.cmake)

function(zorp_help_book name source_dir target)
  file(GLOB pages CONFIGURE_DEPENDS ${source_dir}/*)
  set(book $<TARGET_FILE_DIR:${target}>/${name}.htb)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.htb.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DBOOK_NAME=${name} -DBOOK_SOURCE=${source_dir}
            -DBOOK_STAGE=${CMAKE_CURRENT_BINARY_DIR}/help-${name} -DBOOK_OUTPUT=${book}
            -P ${ZORP_HELP_BOOK_SCRIPT}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${pages} ${ZORP_HELP_BOOK_SCRIPT}
    COMMENT "Building help book ${name}.htb" VERBATIM)
  add_custom_target(${name}_help_book DEPENDS ${stamp})
  add_dependencies(${target} ${name}_help_book)
endfunction()
