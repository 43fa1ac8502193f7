# The licences travel with the browser page: korv_page_shell writes a copy of the page's shell in
# which the line "<!-- licences -->" becomes a "Licences" section holding the project's LICENSE
# and the fonts' NOTICE, so that the one file carries them wherever it is copied.
set(KORV_NOTICE_FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NOTICE)

function(korv_escape_html text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Writes OUTPUT from the shell SOURCE at configure time; the configuration runs again whenever
# the shell or a notice changes. The section stays out of the picture's layout, closed in a
# corner until it is opened.
function(korv_page_shell source output)
  set(notices "")
  foreach(file IN LISTS KORV_NOTICE_FILES)
    file(READ ${file} text)
    korv_escape_html("${text}" text)
    string(APPEND notices "${text}\n")
  endforeach()
  set(section "<details id=\"licences\" style=\"position: fixed; right: 0.5em; bottom: 0.3em; \
max-width: 90vw; font: 0.8em sans-serif\"><summary>Licences</summary>\
<pre style=\"max-height: 80vh; overflow: auto; margin: 0.5em 0; padding: 0.5em; \
background: #000; border: 1px solid #555\">${notices}</pre></details>")
  file(READ ${source} shell)
  string(FIND "${shell}" "<!-- licences -->" marker)
  if(marker EQUAL -1)
    message(FATAL_ERROR "${source} has no line <!-- licences --> for the page's licences")
  endif()
  string(REPLACE "<!-- licences -->" "${section}" shell "${shell}")
  file(WRITE ${output}.new "${shell}")
  configure_file(${output}.new ${output} COPYONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source} ${KORV_NOTICE_FILES})
endfunction()
