# Debian's hardening flags, asked from dpkg-buildflags as a Debian package build would: a fortified
# C library, a stack protector, a read-only relocation table bound at start. Every target gets
# them, so the build that the tests check and package is the one that is shipped. The build type
# keeps choosing optimisation and debug information, and paths stay as they are for debuggers.
# Fortifying needs an optimised build, so a Debug build goes without it.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: building without Debian's hardening flags")
  return()
endif()

function(dravelock_deb_buildflags variable flag)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env
      "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
      "DEB_${flag}_MAINT_STRIP=-g -O2"
      ${DPKG_BUILDFLAGS} --get ${flag}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${variable} ${flags} PARENT_SCOPE)
endfunction()

dravelock_deb_buildflags(DEB_CPPFLAGS CPPFLAGS)
dravelock_deb_buildflags(DEB_CXXFLAGS CXXFLAGS)
dravelock_deb_buildflags(DEB_LDFLAGS LDFLAGS)
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${DEB_CPPFLAGS}>" ${DEB_CXXFLAGS})
add_link_options(${DEB_LDFLAGS})
