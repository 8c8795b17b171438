#pragma once
// A fresh data folder for one test: the engine writes its save files there while it lives, and the
// previous settings come back afterwards.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Application.h"

namespace fixtures {

class TempDataFolder {
public:
    TempDataFolder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("data-") + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" +
                           test->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        previous = engine::Application::Settings();
        engine::ApplicationSettings settings = previous;
        settings.dataDir = path.string();
        engine::Application::Configure(settings);
    }
    ~TempDataFolder()
    {
        engine::Application::Configure(previous);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::filesystem::path path;

private:
    engine::ApplicationSettings previous;
};

} // namespace fixtures
