# CMake generated Testfile for 
# Source directory: /work/wt-lead
# Build directory: /work/wt-lead/build-rel
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-lead/build-rel/tests_math[1]_include.cmake")
include("/work/wt-lead/build-rel/tests_engine[1]_include.cmake")
include("/work/wt-lead/build-rel/tests_route[1]_include.cmake")
include("/work/wt-lead/build-rel/tests_storage[1]_include.cmake")
include("/work/wt-lead/build-rel/tests_devices[1]_include.cmake")
include("/work/wt-lead/build-rel/tests_audio[1]_include.cmake")
include("/work/wt-lead/build-rel/tests_render[1]_include.cmake")
include("/work/wt-lead/build-rel/tests_content[1]_include.cmake")
include("/work/wt-lead/build-rel/tests_app[1]_include.cmake")
include("/work/wt-lead/build-rel/tests_game[1]_include.cmake")
