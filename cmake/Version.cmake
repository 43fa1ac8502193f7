# The version a build carries, in KORV_VERSION, with the commit built and its date in KORV_COMMIT,
# KORV_COMMIT_DATE (as Debian's changelog writes dates) and KORV_COMMIT_DAY. project(VERSION) names
# the last release, the one place it is written. A build of that release's tag vX.Y is exactly X.Y;
# any commit after it is X.Y+gitN.gHASH, N the commits since the tag, so that dpkg sorts each build
# after the older ones and before the next release. Once VERSION is raised to a release not yet
# tagged, the builds are X.Y~gitN.gHASH, N counted from the last tag: after the last release,
# before this one. Without any tag, N counts from the first commit (the builds before versions were
# counted all said VERSION). A source tarball has no history: it carries its version in
# .tarball-version, which scripts/release writes.
set(version_file ${PROJECT_SOURCE_DIR}/.tarball-version)
find_package(Git QUIET)

function(korv_git out)
  execute_process(COMMAND ${GIT_EXECUTABLE} ${ARGN} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE answer OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                  RESULT_VARIABLE failed)
  if(failed)
    set(answer "")
  endif()
  set(${out} "${answer}" PARENT_SCOPE)
endfunction()

function(korv_version_from_git out)
  set(${out} "" PARENT_SCOPE)
  if(NOT GIT_FOUND OR NOT EXISTS ${PROJECT_SOURCE_DIR}/.git)
    return()
  endif()
  korv_git(hash rev-parse --short=7 HEAD)
  if(hash STREQUAL "")
    message(WARNING "git cannot read ${PROJECT_SOURCE_DIR} (another owner's repository needs "
                    "git config --global --add safe.directory): the build is plain "
                    "${PROJECT_VERSION}, as if it were the release")
    return()
  endif()
  set(after +)
  korv_git(described describe --tags --long --match v${PROJECT_VERSION})
  if(described STREQUAL "")
    korv_git(described describe --tags --long --match "v[0-9]*")
    if(NOT described STREQUAL "")
      set(after ~)
    endif()
  endif()
  if(described MATCHES "-([0-9]+)-g[0-9a-f]+$")
    set(count ${CMAKE_MATCH_1})
  else()
    korv_git(count rev-list --count HEAD)
  endif()
  if(count STREQUAL "0" AND after STREQUAL "+" AND NOT described STREQUAL "")
    set(${out} ${PROJECT_VERSION} PARENT_SCOPE)
  else()
    set(${out} ${PROJECT_VERSION}${after}git${count}.g${hash} PARENT_SCOPE)
  endif()
  korv_git(changed log -1 --format=%aD)
  korv_git(day log -1 --format=%as)
  set(KORV_COMMIT ${hash} PARENT_SCOPE)
  set(KORV_COMMIT_DATE ${changed} PARENT_SCOPE)
  set(KORV_COMMIT_DAY ${day} PARENT_SCOPE)
  # A new commit, a checkout or a new tag configures the build again, so that it carries the
  # version of what it builds.
  korv_git(watched rev-parse --path-format=absolute --git-path logs/HEAD --git-path packed-refs
                   --git-path refs/tags)
  string(REPLACE "\n" ";" watched "${watched}")
  foreach(path IN LISTS watched)
    if(EXISTS ${path})
      set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    endif()
  endforeach()
endfunction()

korv_version_from_git(KORV_VERSION)
if(KORV_VERSION STREQUAL "" AND EXISTS ${version_file})
  file(STRINGS ${version_file} KORV_VERSION LIMIT_COUNT 1)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${version_file})
endif()
if(KORV_VERSION STREQUAL "")
  set(KORV_VERSION ${PROJECT_VERSION})
endif()
# Without the history, the commit is the one the version names, and the date is the build's
# (SOURCE_DATE_EPOCH where it is set).
if(NOT DEFINED KORV_COMMIT)
  set(KORV_COMMIT "unknown")
  if(KORV_VERSION MATCHES "\\.g([0-9a-f]+)$")
    set(KORV_COMMIT ${CMAKE_MATCH_1})
  endif()
  string(TIMESTAMP KORV_COMMIT_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  string(TIMESTAMP KORV_COMMIT_DAY "%Y-%m-%d" UTC)
endif()
if(NOT KORV_VERSION MATCHES "^${PROJECT_VERSION}([+~]git[0-9]+\\.g[0-9a-f]+)?$")
  message(FATAL_ERROR "The build's version ${KORV_VERSION} is not of VERSION ${PROJECT_VERSION}")
endif()
message(STATUS "korvellandrix version ${KORV_VERSION}")
