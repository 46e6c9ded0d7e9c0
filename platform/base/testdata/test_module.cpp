// A library the module tests load at run time: one exported entry point with a known answer.
extern "C" int TestModuleAnswer(int question) {
    return question * 2;
}
