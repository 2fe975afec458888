# One call registers one test file with CTest.
#   vexr_add_test(<name> SOURCES ... LIBS ...)
find_package(GTest REQUIRED)
include(GoogleTest)

# The GoogleTest, Qt Core and Qt Widgets headers that most test files include:
# under clang they are two thirds of an unoptimised test file's compile time,
# so they are compiled once per folder. g++ gains nothing: its optimised
# build of a test file saves a second of ten, and each folder's header
# (200 MB) costs as much to make as all its files save.
# Nothing here may test a macro that only some tests define (QtTest's qtest.h
# looks at QT_NETWORK_LIB), or the header could not be shared.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(vexr_test_pch_default ON)
else()
  set(vexr_test_pch_default OFF)
endif()
option(VEXR_TEST_PCH "Precompile the headers the tests share" ${vexr_test_pch_default})
set(VEXR_TEST_PCH_HEADERS
  <gtest/gtest.h>
  <functional> <memory> <vector>
  <QApplication> <QWidget> <QAction> <QPushButton> <QLabel> <QLineEdit> <QComboBox> <QCheckBox>
  <QString> <QStringList> <QByteArray> <QList>
  <QFile> <QFileInfo> <QDir> <QTemporaryDir> <QBuffer> <QProcess>
  <QRegularExpression> <QTimer> <QElapsedTimer>
  <QJsonDocument> <QJsonObject> <QJsonArray>
  <QSignalSpy>)

# The precompiled header of the tests of the calling folder. One per folder:
# Qt Test defines each test's folders (QT_TESTCASE_SOURCEDIR) on its command
# line, and a precompiled header serves only files compiled with the same
# definitions.
function(vexr_test_pch out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(MAKE_C_IDENTIFIER "vexr_pch_${folder}" pch)
  if(NOT TARGET ${pch})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${pch}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the tests' precompiled header.\n")
    add_library(${pch} OBJECT ${source})
    set_target_properties(${pch} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${pch} PRIVATE vexr_test_main)
    target_precompile_headers(${pch} PRIVATE ${VEXR_TEST_PCH_HEADERS})
  endif()
  set(${out} ${pch} PARENT_SCOPE)
endfunction()

function(vexr_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vexr_test_main GTest::gtest)
  if(VEXR_TEST_PCH)
    vexr_test_pch(pch)
    target_precompile_headers(${name} REUSE_FROM ${pch})
  endif()
  # The test names are read from the binary when ctest runs, not after each
  # link: the build does not start every test program, and a tree that is
  # built but not tested never does.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
