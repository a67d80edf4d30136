/// @file
/// The picture generator: draws the programs' BMP pictures into their data folders.
///
///     pictures <content folder> <program folder>
///
/// The terrain pictures follow content/terrain.csv (a column per picture index), checked against
/// data/master_ids.h. Pictures that the sprite recolouring filter tints per camp are written
/// with 8 bits per pixel and a colour table; the others with a table when they have at most 256
/// colours, else as 24-bit pictures.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "tools/pictures/draw.h"
#include "tools/pictures/sheets.h"
#include "tools/pictures/viewer_pages.h"

namespace {

namespace fs = std::filesystem;

size_t ColourCount(const wgpic::Image& image)
{
    std::set<wgpic::Colour> colours;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            colours.insert(image.Get(x, y));
        }
    }
    return colours.size();
}

/// Writes @p image as @p name into @p folder; @p palettised demands a colour table.
void Write(const fs::path& folder, const std::string& name, const wgpic::Image& image,
           bool palettised = false)
{
    wgpic::EncodeOptions options;
    const size_t colours = ColourCount(image);
    if (palettised && colours > 256) {
        throw std::runtime_error(name + ": " + std::to_string(colours) +
                                 " colours, more than a colour table holds");
    }
    options.bits = colours <= 256 ? 8 : 24;
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    const std::string bytes = wgpic::Encode(image, options);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error((folder / name).string() + ": cannot be written");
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
        std::string fontError;
        if (!wgpic::FontReady(fontError)) {
            throw std::runtime_error(fontError);
        }
        const fs::path content = argv[1];
        const fs::path program = argv[2];
        const auto terrain = wgpic::ReadTerrainTable((content / "terrain.csv").string());
        const fs::path bmp = program / "qvbmp";
        const fs::path unit = program / "qvunit";

        Write(bmp, "land32_base.bmp", wgpic::TerrainStrip(terrain, 32));
        Write(bmp, "land16_base.bmp", wgpic::TerrainStrip(terrain, 16));
        Write(bmp, "land16_build.bmp", wgpic::BuildingStripSource(terrain), true);
        Write(bmp, "bridge16.bmp", wgpic::BridgeSource(), true);
        Write(bmp, "category.bmp", wgpic::CategorySheet());
        Write(bmp, "hq1.bmp", wgpic::TerrainThumbnailStrip(terrain, 1));
        Write(bmp, "hq2.bmp", wgpic::TerrainThumbnailStrip(terrain, 2));
        Write(bmp, "hqc1.bmp", wgpic::OwnerThumbnailStrip(1, 1));
        Write(bmp, "hqc2.bmp", wgpic::OwnerThumbnailStrip(2, 1));
        Write(bmp, "unit32.bmp", wgpic::UnitSheet(32), true);
        Write(unit, "unit32.bmp", wgpic::UnitSheet(32), true);
        Write(bmp, "minkan32.bmp", wgpic::CivilianSheet(), true);
        Write(bmp, "exnum.bmp", wgpic::CountDigits());
        Write(bmp, "panel_btn.bmp", wgpic::PanelButtons());
        Write(bmp, "info_btn.bmp", wgpic::InfoButtons());
        Write(bmp, "cmark18_14.bmp", wgpic::CampMarks());
        Write(bmp, "stparrow.bmp", wgpic::PopupArrow());
        for (const auto& [name, picture] : wgpic::ViewerPages()) {
            Write(bmp, name, picture);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
