# Writes the service worker (OUT) from its template (TEMPLATE) for the site folder SITE: FILES,
# which it caches as it installs, and OTHERS, which it caches when the page asks (the picture
# set the page chose). The cache is named by a hash of all their contents, so that every build
# that changes any of them gets a cache of its own.
#   cmake -DSITE=... -DTEMPLATE=... -DOUT=... "-DFILES=a;b" "-DOTHERS=c;d" -P ServiceWorker.cmake
set(_hashes "")
function(quote_list out)
  set(_list "")
  foreach(_file IN LISTS ARGN)
    if(_list)
      string(APPEND _list ", ")
    endif()
    string(APPEND _list "'${_file}'")
  endforeach()
  set(${out} "${_list}" PARENT_SCOPE)
endfunction()
foreach(_file IN LISTS FILES OTHERS)
  file(SHA256 "${SITE}/${_file}" _hash)
  string(APPEND _hashes "${_file} ${_hash}\n")
endforeach()
string(SHA256 _all "${_hashes}")
string(SUBSTRING "${_all}" 0 16 QUARVOS_WEB_HASH)
quote_list(QUARVOS_WEB_FILES "./" ${FILES})
quote_list(QUARVOS_WEB_OTHERS ${OTHERS})
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
