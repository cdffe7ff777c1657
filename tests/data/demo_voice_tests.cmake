# Read by CTest after the discovered tests of test_data (tests/data/CMakeLists.txt);
# CTest passes over a test not defined, as before test_data is built.
set_tests_properties(DemoVoiceTest.RunsSideBySideMakeTheBytesOfRunsOneAfterAnother PROPERTIES PROCESSORS 4)
