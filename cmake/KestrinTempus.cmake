# Helpers shared by every folder's CMakeLists.txt.
#
# kt_library(NAME [SUBDIRS ...] [DEPS ...]): a static library kt_NAME from
# every .cpp in the current folder and the listed sub-folders, with src/ on
# the include path, so code includes "engine/model.h", "platform/window.h".
# A sub-folder not listed (src/platform/fltk) builds a library of its own.
#
# kt_tests(LABEL [DEPS ...] [LONG FILTER]): one test program from every
# *_test.cpp in the current folder, each GoogleTest case registered with
# CTest under LABEL (kt_discover_tests). Tests find their data through
# KT_TEST_DATA (tests/data) and KT_SOURCE_DIR.
#
# kt_discover_tests(TARGET LABELS [SERIAL] [LONG FILTER]): every GoogleTest
# case of TARGET registered with CTest under LABELS, each with a time limit
# of KT_TEST_TIMEOUT seconds, so that a test that hangs fails in minutes,
# named, instead of holding the run; the cases FILTER names (a GoogleTest
# filter, "Suite.*:Other.Case") get four times as long. SERIAL: one at a
# time (the screen tests, which read back their own windows).

function(kt_library name)
  cmake_parse_arguments(KT "" "" "SUBDIRS;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub ${KT_SUBDIRS})
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
    list(APPEND sources ${more})
  endforeach()
  add_library(kt_${name} STATIC ${sources})
  target_include_directories(kt_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kt_${name} PUBLIC ${KT_DEPS})
endfunction()

function(kt_tests label)
  cmake_parse_arguments(KT "" "LONG" "DEPS;EXTRA_LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(exe ${label}_tests)
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${exe} PRIVATE ${KT_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${exe} PRIVATE
    KT_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    KT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  kt_discover_tests(${exe} "${label};${KT_EXTRA_LABELS}" LONG "${KT_LONG}")
endfunction()

# The longest test takes about a minute on an idle machine; a sanitizer
# build runs everything a few times slower.
# -DKT_TEST_TIMEOUT=SECONDS sets another.
if(NOT KT_TEST_TIMEOUT)
  if(KT_SANITIZE)
    set(KT_TEST_TIMEOUT 900)
  else()
    set(KT_TEST_TIMEOUT 300)
  endif()
endif()

function(kt_discover_tests target labels)
  cmake_parse_arguments(KT "SERIAL" "LONG" "" ${ARGN})
  set(serial)
  if(KT_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  if(NOT KT_LONG)
    gtest_discover_tests(${target} PROPERTIES LABELS "${labels}" TIMEOUT ${KT_TEST_TIMEOUT} ${serial}
                         DISCOVERY_TIMEOUT 60)
    return()
  endif()
  math(EXPR long "${KT_TEST_TIMEOUT} * 4")
  gtest_discover_tests(${target} TEST_FILTER "-${KT_LONG}" PROPERTIES LABELS "${labels}"
                       TIMEOUT ${KT_TEST_TIMEOUT} ${serial} DISCOVERY_TIMEOUT 60)
  gtest_discover_tests(${target} TEST_FILTER "${KT_LONG}" PROPERTIES LABELS "${labels}"
                       TIMEOUT ${long} ${serial} DISCOVERY_TIMEOUT 60)
endfunction()

# kt_link_engine(TARGET): the engine with its command interpreter, which
# links the solver, the report writers and the engine core below it, and the
# start-up unit that fills the interpreter's step table and the core's
# services table with the real functions (so a missing one fails the link).
#
# kt_link_engine(TARGET OPTIMISED): the same, with the copies compiled for
# link-time optimisation when the tree has them (KT_LTO in CMakeLists.txt);
# only the engine program and the search-rate bench link so.
function(kt_link_engine target)
  if(ARGV1 STREQUAL "OPTIMISED" AND KT_LTO_COPIES)
    target_link_libraries(${target} PRIVATE kt_engine_startup kt_command_lto)
    set_target_properties(${target} PROPERTIES JOB_POOL_LINK kt_lto_link)
    # The link generates the code, so it is given what shapes the code:
    # the processor, multiply-adds never fused, the profile's use.
    target_link_options(${target} PRIVATE -flto=auto)
    if(KT_NATIVE)
      target_link_options(${target} PRIVATE -march=native -ffp-contract=off)
    endif()
    if(KT_PROFILE_USE)
      target_link_options(${target} PRIVATE -fprofile-use=${KT_PROFILE_USE} -fprofile-partial-training
                          -Wno-missing-profile -Wno-coverage-mismatch)
    endif()
  else()
    target_link_libraries(${target} PRIVATE kt_engine_startup kt_command)
  endif()
endfunction()

# kt_lto_copy(NAME [DEPS ...]): kt_NAME_lto, the sources of kt_NAME compiled
# with its options into gcc's intermediate code only (-flto, no machine
# code: the link generates it). Each copied object reads the profile counts
# of the ordinary object it copies (-dumpbase names the counts file), so the
# copies are compiled after the same profile as the libraries the tests run.
# Called from the top folder, so the per-file options set here touch only
# the copies.
function(kt_lto_copy name)
  cmake_parse_arguments(KT "" "" "DEPS" ${ARGN})
  set(lib kt_${name})
  get_target_property(sources ${lib} SOURCES)
  get_target_property(source_dir ${lib} SOURCE_DIR)
  get_target_property(binary_dir ${lib} BINARY_DIR)
  file(RELATIVE_PATH object_dir ${PROJECT_BINARY_DIR} ${binary_dir}/CMakeFiles/${lib}.dir)
  add_library(${lib}_lto STATIC ${sources})
  target_include_directories(${lib}_lto PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${lib}_lto PRIVATE $<TARGET_PROPERTY:${lib},COMPILE_OPTIONS> -flto -fno-fat-lto-objects)
  target_link_libraries(${lib}_lto PUBLIC ${KT_DEPS})
  if(KT_PROFILE_USE)
    foreach(source ${sources})
      file(RELATIVE_PATH relative ${source_dir} ${source})
      set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "-dumpbase;${object_dir}/${relative}")
    endforeach()
  endif()
endfunction()
