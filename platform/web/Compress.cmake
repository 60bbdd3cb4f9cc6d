# Writes FILE.gz and FILE.br beside each of the files FILES of the folder SITE (the best
# compression of each tool; gzip without the file's name and time, so a build is repeatable).
#   cmake -DSITE=... "-DFILES=a;b" -DGZIP=... -DBROTLI=... -P Compress.cmake
foreach(_file IN LISTS FILES)
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${SITE}/${_file} RESULT_VARIABLE _gzip)
  execute_process(COMMAND ${BROTLI} -f -k -q 11 ${SITE}/${_file} RESULT_VARIABLE _brotli)
  if(NOT _gzip EQUAL 0 OR NOT _brotli EQUAL 0)
    message(FATAL_ERROR "cannot compress ${SITE}/${_file}")
  endif()
endforeach()
