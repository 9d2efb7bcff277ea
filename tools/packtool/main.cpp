#include "tools/packtool/PackTool.h"

int main(int argc, char** argv) { return tools::RunPackTool(std::vector<std::string>(argv + 1, argv + argc)); }
