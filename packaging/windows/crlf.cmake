# Copies a text file with CR LF line ends, as Windows' editors expect:
#   cmake -DIN=<file> -DOUT=<file> [-DBOM=ON] -P crlf.cmake
# BOM puts the UTF-8 byte order mark in front, so that an editor that would take the text for the
# system's ANSI code page reads it as UTF-8.
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(BOM)
  string(ASCII 239 187 191 bom)
  string(PREPEND text "${bom}")
endif()
file(WRITE ${OUT} "${text}")
