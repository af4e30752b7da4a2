# Run by CPack on the staged files, before it packs them: removes the .comment and .note sections
# from the program, as Debian's dh_strip does. CPack's own strip (CPACK_STRIP_FILES) keeps them, and
# they hold nothing the program needs.
set(program
    "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_CALCDESK_BINDIR}/calcdesk")
execute_process(COMMAND "${CPACK_CALCDESK_STRIP}" --remove-section=.comment --remove-section=.note
                        "${program}"
                COMMAND_ERROR_IS_FATAL ANY)
