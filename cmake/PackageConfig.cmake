# Read by cpack for each package it makes (CPACK_PROJECT_CONFIG_FILE).
#
# The zip's time stamps are local times, and the tools that CPack runs
# (dpkg-shlibdeps, rpmbuild) speak the user's language: the packages are
# the same whatever the packer's time zone and locale.
set(ENV{TZ} UTC0)
set(ENV{LC_ALL} C)
