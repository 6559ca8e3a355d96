# Writes PAGE_DIR/sw.js from TEMPLATE with a fingerprint of the files it keeps (cmake -P).
set(parts "")
foreach(f index.html page.js game.js game.wasm game.data manifest.webmanifest icon.png icon-192.png icon-512.png)
  file(SHA256 ${PAGE_DIR}/${f} h)
  string(APPEND parts "${h}")
endforeach()
string(SHA256 all "${parts}")
string(SUBSTRING "${all}" 0 16 QUORVEL_PAGE_FINGERPRINT)
configure_file(${TEMPLATE} ${PAGE_DIR}/sw.js @ONLY)
