// The sound tool: every sound effect and piece of music of the programs, synthesised from the
// effect tables of content/sounds/ and the scores of content/music/.
//
//   sound <content folder> <program folder> [--render-midi <folder>]
//   sound <content folder> --check
//
// writes the effects (qvwave, and the battle sounds of qvrf for both sides) and the pieces that
// content/music/music.csv lists: ".wav" performed by the synthesiser, ".mid" written note by note.
// --render-midi also performs the ".mid" pieces into the folder, so that they can be measured;
// --check reads every table and score and writes nothing.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/masterdata/table.h"
#include "tools/sound/effects.h"
#include "tools/sound/instruments.h"
#include "tools/sound/score.h"
#include "tools/sound/wave_file.h"

namespace {

bool EndsWith(const std::string& text, const char* end)
{
    const size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

std::string Wave(const sound::Buffer& samples)
{
    return sound::WaveFile(samples, 1, sound::kRate);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--render-midi") == 0)) {
        std::fprintf(stderr,
                     "usage: sound <content folder> <program folder> [--render-midi <folder>]\n"
                     "       sound <content folder> --check\n");
        return 2;
    }
    const std::string content = std::string(argv[1]) + "/";
    if (std::strcmp(argv[2], "--check") == 0) {
        sound::ReadEffects(content + "sounds/");
        const masterdata::Table pieces = masterdata::ReadTable(content + "music/music.csv", 2);
        for (const masterdata::Row& row : pieces.rows) {
            sound::ReadScore(content + "music/" + row.fields[0]);
        }
        return 0;
    }
    const std::string output = std::string(argv[2]) + "/";
    const std::string rendered = argc == 5 ? std::string(argv[4]) + "/" : "";

    for (const sound::Effect& effect : sound::ReadEffects(content + "sounds/")) {
        if (effect.sides) {
            // Each side of a fight has its own voice: the second is pitched apart and uses other
            // noise.
            masterdata::WriteFile(output + effect.name + "a.wav",
                                  Wave(sound::RenderEffect(effect, 1.0, 1)));
            masterdata::WriteFile(output + effect.name + "b.wav",
                                  Wave(sound::RenderEffect(effect, effect.sidePitch, 2)));
        } else {
            masterdata::WriteFile(output + effect.name + ".wav",
                                  Wave(sound::RenderEffect(effect, 1.0, 1)));
        }
    }

    const masterdata::Table pieces = masterdata::ReadTable(content + "music/music.csv", 2);
    for (const masterdata::Row& row : pieces.rows) {
        const sound::Score score = sound::ReadScore(content + "music/" + row.fields[0]);
        const std::string& file = row.fields[1];
        if (EndsWith(file, ".mid")) {
            masterdata::WriteFile(output + file, sound::ScoreMidi(score));
            if (!rendered.empty()) {
                const size_t slash = file.find_last_of('/');
                masterdata::WriteFile(rendered + file.substr(slash + 1, file.size() - slash - 5) +
                                          ".wav",
                                      Wave(sound::RenderScore(score)));
            }
        } else if (EndsWith(file, ".wav")) {
            masterdata::WriteFile(output + file, Wave(sound::RenderScore(score)));
        } else {
            masterdata::Fail(pieces, row, "a piece is written as .wav or .mid: " + file);
        }
    }
    return 0;
}
