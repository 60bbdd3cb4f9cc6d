# Writes the service worker (OUT) from its template (TEMPLATE) for the files FILES of the site
# folder SITE: the list it caches, and the cache's name from a hash of their contents, so that
# every build that changes any of them gets a cache of its own.
#   cmake -DSITE=... -DTEMPLATE=... -DOUT=... "-DFILES=a;b" -P ServiceWorker.cmake
set(_hashes "")
set(_list "'./'")
foreach(_file IN LISTS FILES)
  file(SHA256 "${SITE}/${_file}" _hash)
  string(APPEND _hashes "${_file} ${_hash}\n")
  string(APPEND _list ", '${_file}'")
endforeach()
string(SHA256 _all "${_hashes}")
string(SUBSTRING "${_all}" 0 16 QUARVOS_WEB_HASH)
set(QUARVOS_WEB_FILES "${_list}")
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
