# The release build is hardened as Debian builds its packages (dpkg-buildflags with
# hardening=+all): fortified string and memory functions, stack protector and stack clash
# protection, control-flow protection where the processor has it, full RELRO with bind-now, and a
# position-independent executable. The other builds keep their flags: fortify needs the
# optimizer, and the sanitizers bring their own checks.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported()

set(korv_hardening -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong
                   -fstack-clash-protection)
check_cxx_compiler_flag(-fcf-protection KORV_HAVE_CF_PROTECTION)
if(KORV_HAVE_CF_PROTECTION)
  list(APPEND korv_hardening -fcf-protection)
endif()
target_compile_options(korv_warnings INTERFACE "$<$<CONFIG:Release>:${korv_hardening}>")
target_link_options(korv_warnings INTERFACE "$<$<CONFIG:Release>:LINKER:-z,relro;LINKER:-z,now>")
