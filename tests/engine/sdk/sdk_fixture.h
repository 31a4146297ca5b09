/*
 * Gives each test its own engine and an empty temporary folder, which SetUp creates and TearDown
 * deletes. The engine is a member, so its services are still alive when the folder goes and are
 * destroyed after that.
 */
#pragma once
// A fresh engine and data folder per test, with helpers to write the stand-in's files and step frames.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdk/sdk.h"

class SdkTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        char tmpl[] = "/tmp/recoil-sdk-XXXXXX";
        // mkdtemp writes the final name into tmpl, so dir can be set only afterwards.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void WriteFile(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on file before
        // an SDK is made.
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << text;
    }
    engine::Sdk& MakeSdk(engine::SdkOptions options) {
        return engine.AddService<engine::Sdk>(engine, options);
    }
    engine::Sdk& MakeSdkInDataDir() {
        engine::SdkOptions options;
        options.dataDir = dir;
        return MakeSdk(options);
    }
    void Frames(int n) { engine.Run(n, FRAME); }

    std::filesystem::path dir;
    engine::Engine engine;
};
