#pragma once
// Runs the built kit-lab executable in a temporary folder, with files written there.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/RunGame.h"
#include "platform/net/TempDir.h"

namespace kitlabtest {

class KitLabRun : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ / name;
        std::ofstream(path) << text;
        return path;
    }
    apptest::ProcessResult Run(const std::vector<std::string>& args) {
        return apptest::RunProgram(std::string(TL_BINARY_DIR) + "/app/kit-lab/kit-lab", args, dir_.Path());
    }
    testing_support::TempDir dir_;
};

}  // namespace kitlabtest
