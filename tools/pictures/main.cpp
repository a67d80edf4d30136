/// @file
/// The picture generator: draws the programs' BMP pictures into their data folders.
///
///     pictures <content folder> <program folder>
///
/// The terrain pictures follow content/terrain.csv (a column per picture index) and the drawing
/// styles of content/terrain_art.csv, the troop icons content/unit_icons.csv; the cell layouts
/// are those of data/picture_layout.h. Pictures that the sprite recolouring filter tints per camp
/// are written with 8 bits per pixel and a colour table; the others with a table when they have
/// at most 256 colours, else as 24-bit pictures.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "tools/pictures/button_strips.h"
#include "tools/pictures/campaign_pictures.h"
#include "tools/pictures/roster_art.h"
#include "tools/pictures/camp_windows_art.h"
#include "tools/pictures/computer_windows_art.h"
#include "tools/pictures/settings_art.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/map_sheets.h"
#include "tools/pictures/notice_pictures.h"
#include "tools/pictures/palette.h"
#include "tools/pictures/program_screens.h"
#include "tools/pictures/sheets.h"
#include "tools/pictures/viewer_pages.h"
#include "tools/pictures/editor_faces.h"
#include "tools/pictures/info_windows_art.h"
#include "tools/pictures/window_faces.h"
#include "tools/pictures/battle_art.h"
#include "tools/pictures/battle_backgrounds_art.h"
#include "tools/pictures/battle_effects_art.h"
#include "tools/pictures/unit_sideviews_art.h"

namespace {

namespace fs = std::filesystem;

// Counting stops at the 257th colour, so a result of 257 means "more than 256", not an exact
// number. That is enough for Write, which only asks whether a colour table can hold them.
size_t ColourCount(const wgpic::Image& image)
{
    std::set<wgpic::Colour> colours;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            colours.insert(image.Get(x, y));
            if (colours.size() > 256) {
                return colours.size();
            }
        }
    }
    return colours.size();
}

/// Writes @p picture into its folder under @p program; palettised pictures get a colour table
/// that keeps greys and camp colours apart.
void Write(const fs::path& program, const wgpic::Picture& picture)
{
    wgpic::EncodeOptions options;
    wgpic::Image image = picture.image;
    // The first case that applies wins: a palettised picture ignores its bits field, a nonzero
    // bits field is taken as it is, and only a zero leads to counting colours.
    if (picture.palettised) {
        image = wgpic::Quantize(picture.image, options.palette);
        options.bits = 8;
    } else if (picture.bits != 0) {
        options.bits = picture.bits;
    } else {
        // An 8-bit pixel can index 256 entries, so 256 colours still give 8 bits and 257 give 24.
        options.bits = ColourCount(image) <= 256 ? 8 : 24;
    }
    const fs::path folder = program / picture.folder;
    // An existing folder is no error here, which matters because many pictures share one folder.
    fs::create_directories(folder);
    // Encoding comes before the file is opened for truncation, so an exception thrown here leaves
    // an earlier picture in place.
    const std::string bytes = wgpic::Encode(image, options);
    const fs::path path = folder / picture.name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open is noticed here too: writing to a failed stream does nothing and leaves its
    // error state set.
    if (!out) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}

/// Runs the jobs on every core; the first error is thrown again once all have stopped.
void RunJobs(const std::vector<wgpic::PictureJob>& jobs, const fs::path& program)
{
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::string error;
    auto worker = [&] {
        for (;;) {
            // The atomic increment gives each index to one worker only. Every worker ends by
            // drawing an index past the last job.
            const size_t i = next++;
            if (i >= jobs.size()) {
                return;
            }
            // The try block sits inside the loop because an exception leaving a thread's function
            // would terminate the program. A failing job loses its remaining pictures, while the
            // worker goes on to the next job.
            try {
                for (const wgpic::Picture& picture : jobs[i]()) {
                    Write(program, picture);
                }
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(mutex);
                // Only the first error in time is kept, which need not belong to the job with the
                // lowest index.
                if (error.empty()) {
                    error = e.what();
                }
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1. The
    // ceiling is 8, so 16 cores still give 8 threads.
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < cores; ++i) {
        threads.emplace_back(worker);
    }
    // Joining comes before error is read, so that read needs no lock. It also keeps the locals
    // that the workers hold by reference alive until the last one has ended.
    for (std::thread& t : threads) {
        t.join();
    }
    if (!error.empty()) {
        // Only the message survives; the original exception type does not.
        throw std::runtime_error(error);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pictures <content folder> <program folder>\n");
        return 2;
    }
    try {
        // The font is checked before any table is read or any picture is drawn.
        std::string fontError;
        if (!wgpic::FontReady(fontError)) {
            throw std::runtime_error(fontError);
        }
        const fs::path content = argv[1];
        const fs::path program = argv[2];
        wgpic::ArtTables tables;
        tables.terrain = wgpic::ReadTerrainTable((content / "terrain.csv").string());
        // This call takes the terrain table that the line above has filled, so the two must keep
        // their order.
        wgpic::ReadTerrainArt((content / "terrain_art.csv").string(), tables.terrain);
        tables.units = wgpic::ReadUnitIcons((content / "unit_icons.csv").string());

        const auto labels = wgpic::ReadButtonLabels((content / "button_labels.csv").string());
        std::vector<wgpic::PictureJob> jobs = wgpic::MapSheetJobs(tables);
        // Drawing is put off until a worker calls the job. The lambdas refer to tables and labels,
        // which therefore have to outlive RunJobs and stay unchanged while it runs.
        jobs.push_back([&tables] { return wgpic::ScreenPictures(tables); });
        jobs.push_back([&labels] { return wgpic::ButtonStrips(labels); });
        jobs.push_back([] { return wgpic::ComputerWindowPictures(); });
        jobs.push_back([] { return wgpic::SettingsPictures(); });
        jobs.push_back([] { return wgpic::WindowFaces(); });
        jobs.push_back([] { return wgpic::BattleArt(); });
        for (wgpic::PictureJob& job : wgpic::BattleBackgroundJobs()) {
            jobs.push_back(std::move(job));
        }
        for (wgpic::PictureJob& job : wgpic::BattleEffectJobs(program.string())) {
            jobs.push_back(std::move(job));
        }
        for (wgpic::PictureJob& job :
             wgpic::UnitSideviewJobs((content / "unit_pictures.csv").string())) {
            jobs.push_back(std::move(job));
        }
        // content is copied into the job, unlike tables, which is held by reference.
        jobs.push_back([&tables, content] { return wgpic::ProgramScreens(tables, content.string()); });
        jobs.push_back([&tables] { return wgpic::NoticePictures(tables); });
        jobs.push_back([] { return wgpic::EditorFaces(); });
        jobs.push_back([] { return wgpic::CampWindowPictures(); });
        jobs.push_back([] { return wgpic::CampaignPictures(); });
        jobs.push_back([] { return wgpic::RosterPictures(); });
        jobs.push_back([] { return wgpic::InfoWindowPictures(); });
        // The viewer pages come as pairs of name and image, so this job wraps each in a Picture
        // for the "qvbmp" folder.
        jobs.push_back([] {
            std::vector<wgpic::Picture> pictures;
            for (auto& [name, image] : wgpic::ViewerPages()) {
                pictures.push_back({"qvbmp", name, image, false});
            }
            return pictures;
        });
        // Returns or throws only after all workers have ended. Pictures written before an error
        // stay on the disk, and the exit code is then 1.
        RunJobs(jobs, program);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
