if(EXISTS "/work/wt-lead/build-rel/tests_app")
  if(NOT EXISTS "/work/wt-lead/build-rel/tests_app[1]_tests.cmake" OR
     NOT "/work/wt-lead/build-rel/tests_app[1]_tests.cmake" IS_NEWER_THAN "/work/wt-lead/build-rel/tests_app" OR
     NOT "/work/wt-lead/build-rel/tests_app[1]_tests.cmake" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
    include("/usr/share/cmake-3.25/Modules/GoogleTestAddTests.cmake")
    gtest_discover_tests_impl(
      TEST_EXECUTABLE [==[/work/wt-lead/build-rel/tests_app]==]
      TEST_EXECUTOR [==[]==]
      TEST_WORKING_DIR [==[/work/wt-lead/build-rel]==]
      TEST_EXTRA_ARGS [==[]==]
      TEST_PROPERTIES [==[LABELS;app]==]
      TEST_PREFIX [==[]==]
      TEST_SUFFIX [==[]==]
      TEST_FILTER [==[]==]
      NO_PRETTY_TYPES [==[FALSE]==]
      NO_PRETTY_VALUES [==[FALSE]==]
      TEST_LIST [==[tests_app_TESTS]==]
      CTEST_FILE [==[/work/wt-lead/build-rel/tests_app[1]_tests.cmake]==]
      TEST_DISCOVERY_TIMEOUT [==[5]==]
      TEST_XML_OUTPUT_DIR [==[]==]
    )
  endif()
  include("/work/wt-lead/build-rel/tests_app[1]_tests.cmake")
else()
  add_test(tests_app_NOT_BUILT tests_app_NOT_BUILT)
endif()
