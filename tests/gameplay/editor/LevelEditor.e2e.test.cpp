// The level editor in the real program: cells painted by clicks at the centres the interface dump lists,
// the record saved, loaded again, played by real drags on the board's cells and saved with the moves as its
// hints; the level tool then validates the saved file.
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class LevelEditorProgram : public ::testing::Test {
protected:
    fs::path dir;
    std::string output;

    void SetUp() override { dir = LoomTest::FreshTestFolder("loom-editor-e2e"); }
    void TearDown() override {
        if (!HasFailure())
            LoomTest::RemoveTestFolder(dir);
    }

    int Run(int frames, const std::string& dump, const std::string& script) {
        return LoomTest::RunProgram(dir, LOOM_BINARY, LOOM_SOURCE_DIR, "",
                                    "--headless --scene LevelEditor --fixed-dt 0.02 --frames " +
                                        std::to_string(frames) + " --dump-ui " + std::to_string(frames - 1) + ":" +
                                        dump,
                                    script, output);
    }
    Json Dump(const std::string& name) const { return Json::parse(LoomTest::Slurp(dir / name)); }

    // "X Y" of the centre of the cell named `name` in a dump section's cells.
    static std::string Centre(const Json& section, const std::string& name) {
        for (const Json& cell : section.at("cells"))
            if (cell.at("name") == name) {
                const Json& r = cell.at("rect");
                return std::to_string(r[0].get<float>() + r[2].get<float>() / 2) + " " +
                       std::to_string(r[1].get<float>() + r[3].get<float>() / 2);
            }
        ADD_FAILURE() << "no cell " << name;
        return "0 0";
    }
    std::vector<fs::path> Saved() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir / "data" / "CustomLevels"))
            files.push_back(entry.path());
        return files;
    }
    int Validate(const std::string& args) {
        const std::string command =
            "'" LOOM_LEVELS_BINARY "' validate " + args + " >'" + (dir / "validate.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        output = LoomTest::Slurp(dir / "validate.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(LevelEditorProgram, APaintedLevelIsSavedLoadedPlayedAndSavedWithHintsThatValidate) {
    ASSERT_EQ(Run(3, "grid.json", ""), 0) << output;
    const Json grid = Dump("grid.json").at("editor");
    EXPECT_EQ(grid.at("cells").size(), 80u);

    // A source, two plain cells and a destination in the bottom row, painted by left clicks (one, two or
    // three steps along the kinds), then one plain cell stepped back to empty by a right click.
    std::string script;
    int frame = 5;
    const auto click = [&](int x, const std::string& button) {
        const std::string at = Centre(grid, "EditorCell " + std::to_string(x) + ",0");
        script += std::to_string(frame) + " down " + at + " " + button + "\n" + std::to_string(frame + 1) + " up " +
                  at + " " + button + "\n";
        frame += 3;
    };
    for (int i = 0; i < 2; ++i)
        click(0, "left");
    for (int x = 1; x <= 3; ++x)
        click(x, "left");
    for (int i = 0; i < 2; ++i)
        click(4, "left");
    click(3, "right");
    click(4, "left");
    click(3, "left");
    script += std::to_string(frame) + " tap EditorSave\n";
    script += std::to_string(frame + 5) + " tap EditorPlay\n";
    ASSERT_EQ(Run(frame + 20, "painted.json", script), 0) << output;
    const Json painted = Dump("painted.json");
    EXPECT_TRUE(painted.at("editor").is_null()) << "the grid is hidden while the level plays";
    const Json& board = painted.at("board");
    ASSERT_EQ(board.at("cells").size(), 5u);
    ASSERT_EQ(Saved().size(), 1u);
    // A record without hints is not yet winnable by its stored moves, but the board itself is solvable.
    EXPECT_EQ(Validate("'" + Saved().front().string() + "'"), 1) << output;
    EXPECT_EQ(Validate("--solve '" + Saved().front().string() + "'"), 1) << output;
    EXPECT_NE(output.find("solvable without its hints"), std::string::npos) << output;

    // Loaded again, played by a real drag along the row and saved with the moves.
    std::string play = "3 tap EditorLoad\n8 tap EditorPlay\n";
    frame = 20;
    play += std::to_string(frame) + " down " + Centre(board, "Cell 0,0") + "\n";
    for (int x = 1; x <= 4; ++x)
        play += std::to_string(frame += 6) + " move " + Centre(board, "Cell " + std::to_string(x) + ",0") + "\n";
    play += std::to_string(frame += 2) + " up " + Centre(board, "Cell 4,0") + "\n";
    play += std::to_string(frame += 60) + " tap EditorSaveWithHints\n";
    ASSERT_EQ(Run(frame + 5, "played.json", play), 0) << output;
    EXPECT_NE(output.find("[Gameplay] Level won"), std::string::npos) << output;
    ASSERT_EQ(Saved().size(), 1u) << "saved again under the loaded record's name";
    const Json record = Json::parse(LoomTest::Slurp(Saved().front()));
    EXPECT_EQ(record.at("serializedHints").size(), 4u);
    EXPECT_EQ(Validate("'" + Saved().front().string() + "'"), 0) << output;
    // And proven solvable from the board alone, without its hints.
    EXPECT_EQ(Validate("--solve '" + Saved().front().string() + "'"), 0) << output;
    EXPECT_NE(output.find("solvable without its hints"), std::string::npos) << output;
}

} // namespace
