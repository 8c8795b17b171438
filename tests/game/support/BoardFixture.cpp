/*
 * Turns rows of text into a level, loads it into a board and writes the board back as text, so
 * that tests can state and compare positions in readable form. MakeLevel parses the rows into a
 * definition, and LoadBoard passes that to a board controller after giving it its size and cells.
 * RunUntilIdle then drives the board frame by frame until it comes to rest, and Pieces gives the
 * result. Bad input is reported by exceptions, so a mistyped level does not pass as a smaller or
 * emptier one.
 */
#include "BoardFixture.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

namespace {

// Splits at any run of spaces, so the rows of a test may be padded to line up their columns.
std::vector<std::string> Tokens(const std::string& row)
{
    std::istringstream in(row);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) {
        tokens.push_back(t);
    }
    return tokens;
}

} // namespace

LevelDefinition MakeLevel(const std::vector<std::string>& rows, std::vector<int> colours)
{
    // The board is square: the number of rows is also the number of cells that each row must have.
    int dim = static_cast<int>(rows.size());
    LevelDefinition def(dim);
    def.availableChips = std::move(colours);
    // A level needs moves to be played.
    def.moves = 20;
    for (int r = 0; r < dim; ++r) {
        auto tokens = Tokens(rows[static_cast<size_t>(r)]);
        if (static_cast<int>(tokens.size()) != dim) {
            throw std::invalid_argument(fmt::format("row {} has {} cells, not {}", r, tokens.size(), dim));
        }
        for (int c = 0; c < dim; ++c) {
            std::string t = tokens[static_cast<size_t>(c)];
            std::string flags;
            // The part before the first colon is the piece and the rest are flags: "3:k2G" gives
            // chip 3, a chain of level 2 and grass.
            if (auto colon = t.find(':'); colon != std::string::npos) {
                flags = t.substr(colon + 1);
                t = t.substr(0, colon);
            }
            // A dot leaves the cell without a tile, and flags written after it are ignored.
            if (t == ".") {
                continue;
            }
            def.isTile(r, c) = true;
            def.chipId(r, c) = t == "_" ? 0 : (t == "?" ? -1 : std::stoi(t));
            for (size_t i = 0; i < flags.size(); ++i) {
                char f = flags[i];
                // Further colons only separate flags, so "3:k2:G" means the same as "3:k2G".
                if (f == ':') {
                    continue;
                }
                // Reads the digits after the current letter and leaves i on the last one, so the
                // loop's own step lands on the next flag. In "k12G" it returns 12, sets i to 2,
                // and G follows. A letter without digits makes std::stoi throw.
                auto number = [&]() {
                    size_t end = i + 1;
                    while (end < flags.size() && std::isdigit(static_cast<unsigned char>(flags[end]))) {
                        ++end;
                    }
                    int v = std::stoi(flags.substr(i + 1, end - i - 1));
                    i = end - 1;
                    return v;
                };
                switch (f) {
                case 'c': def.chipCreator(r, c) = true; break;
                case 'f': def.fruitsCatcher(r, c) = true; break;
                case 'G': def.grass(r, c) = true; break;
                case 'M': def.monsterTile(r, c) = true; break;
                case 'T': def.greenTile(r, c) = true; break;
                case 'g': def.gooLevel(r, c) = number(); break;
                case 'i': def.boxLevel(r, c) = number(); break;
                case 'k': def.chainLevel(r, c) = number(); break;
                case 's': def.stoneLevel(r, c) = number(); break;
                case 'j': def.jellyBlobLevel(r, c) = number(); break;
                default: throw std::invalid_argument(fmt::format("unknown cell flag {}", f));
                }
            }
        }
    }
    // Monster cells stand for a monster on its block: the first marked cell is its top-left corner
    // (a patient golem that stays when it dies; tests that look at the monster set their own).
    for (int r = 0; r < dim && !def.haveMonster; ++r) {
        for (int c = 0; c < dim && !def.haveMonster; ++c) {
            if (def.monsterTile(r, c)) {
                def.haveMonster = true;
                def.monsterParams = {static_cast<int>(MONSTER_TYPE::GOLEM), r, c, 10, 99, 0};
            }
        }
    }
    return def;
}

std::vector<std::string> Pieces(const BoardController& board)
{
    std::vector<std::string> rows;
    for (int r = 0; r < board.Dim(); ++r) {
        std::string row;
        for (int c = 0; c < board.Dim(); ++c) {
            // A missing tile is written as a dot and a tile without a chip as "_", matching the
            // input of MakeLevel.
            const Tile* t = board.GetTile(r, c);
            std::string cell = ".";
            if (t != nullptr) {
                if (!t->chip) {
                    cell = "_";
                } else {
                    int id = t->chip->id;
                    // The offsets keep special pieces apart from plain chips: a mushroom with id 2
                    // reads "802", a thief with id 2 "812".
                    cell = std::to_string(t->chip->isMushroom ? id + 800 : (t->chip->isThief ? id + 810 : id));
                }
            }
            row += (c == 0 ? "" : " ") + cell;
        }
        rows.push_back(row);
    }
    return rows;
}

bool TestHost::LockTile(int r, int c) const
{
    return std::find(lockedTiles.begin(), lockedTiles.end(), std::make_pair(r, c)) != lockedTiles.end();
}

// Advances the caller's clock, so several runs can follow each other on one time line. At least
// one frame runs before the board is asked, so an idle board gives 1 when maxFrames allows a
// frame; -1 means it was still busy at the limit.
int RunUntilIdle(BoardController& board, double& now, int maxFrames)
{
    for (int frame = 1; frame <= maxFrames; ++frame) {
        now += FRAME;
        board.Update(FRAME, now);
        if (!board.Busy()) {
            return frame;
        }
    }
    return -1;
}

void LoadBoard(BoardController& board, const std::vector<std::string>& rows, std::vector<int> colours)
{
    // Parsed before the board is touched, so bad rows throw and leave the board as it was.
    LevelDefinition def = MakeLevel(rows, std::move(colours));
    board.SetDim(def.boardDim);
    board.CreateBoard();
    // A refused level throws, so a test cannot go on with a board that was not loaded.
    if (!board.LoadBoard(def)) {
        throw std::invalid_argument("level refused");
    }
}
