/// @file
/// Start screen pictures.
#include "tools/pictures/program_screens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/pictures/button_strips.h"
#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/hexgeom.h"
#include "tools/pictures/sheets.h"

namespace wgpic {

namespace {

// Draws the start screen's pictures from two kinds of text file: the catalogue, a comma-separated
// table of maps, and the sectioned map files it refers to. The last function reads the catalogue
// once and hands the same list to the board, the mark sheet and the loop over picture numbers, so
// the place of a map in that list also decides its row on the mark sheet. Each painter fills its
// own canvas from back to front and resolves it into an image, so the order of the drawing calls
// decides what covers what. Noise and random values come from fixed seeds passed as arguments. A
// file that cannot be opened, or a catalogue line that is too short, throws and ends the whole run
// without a result.
constexpr int kBoardWidth = 960;
constexpr int kBoardHeight = 680;
// Board() repeats this size as the literals 944 and 360 for its world area at (8, 8), so a change
// here has to be made there too. The width leaves 8 pixels on either side of the 960 pixel board.
constexpr int kMapPictureWidth = 944;
constexpr int kMapPictureHeight = 360;
// Rows of marks start every 22 pixels from the top, and the tutorial row at 528 ends them: 528 /
// 22 = 24 rows.
constexpr int kMarkRow = 22;
constexpr int kTutorialMarkRow = 528;

// Splits at commas into at most count fields; the last one keeps the rest of the line with its
// commas. "a,b,c" with count 2 gives "a" and "b,c". A line with fewer commas gives fewer fields,
// so callers check the size before they index, and an empty line still gives one empty field.
// Quotes have no special meaning.
std::vector<std::string> SplitFields(const std::string& line, size_t count)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (fields.size() + 1 < count) {
        const size_t comma = line.find(',', start);
        if (comma == std::string::npos) {
            break;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Text without a leading number, or with one too large for an int, counts as 0 rather than
// stopping the run. std::stoi stops at the first character that does not fit, so "12x" gives 12.
int ToInt(const std::string& text)
{
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// ---- The sample maps, as far as their pictures need them --------------------------------------

struct MapBuilding {
    int column, row;
    std::string kind;
    int owner; ///< camp 0-7, -1 none
};

// The three per-hex vectors share one index, row * width + column, and are all sized width *
// height by ReadSampleMap. The buildings are not checked against the size there; MapPicture drops
// those off the map.
struct SampleMap {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::string> terrain; ///< terrain name per hex
    std::vector<bool> river, road;
    std::vector<MapBuilding> buildings;
};

// Tokens are separated by any run of blanks, so columns may be padded freely. Blank lines give no
// row, which means a row's index counts only the lines that hold something.
std::vector<std::vector<std::string>> GridRows(const std::vector<std::string>& lines)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::vector<std::string> row;
        std::string token;
        while (in >> token) {
            row.push_back(token);
        }
        if (!row.empty()) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Works in two passes: it first gathers the lines under their section headers, then interprets the
// sections in a fixed order. The sections may therefore stand in any order in the file, although
// the grids need the size and the terrain symbols first.
SampleMap ReadSampleMap(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path + ": cannot be read");
    }
    std::map<std::string, std::vector<std::string>> sections;
    std::string section;
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF file at the end of the line; left there, it
        // would stop headers and names from matching.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Comments are dropped before the sections are known, so no data line, grid rows included,
        // may begin with '#'. In the same way a line that begins with '[' is taken as a header.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line[0] == '[') {
            section = line;
            continue;
        }
        sections[section].push_back(line);
    }
    SampleMap map;
    // Looking a section up with [] creates an empty one if the file lacks it, so a missing section
    // simply leaves the defaults. Header and key must match exactly, as blanks around them are not
    // trimmed.
    for (const std::string& entry : sections["[地図]"]) {
        const size_t eq = entry.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string key = entry.substr(0, eq), value = entry.substr(eq + 1);
        if (key == "名前") {
            map.name = value;
        } else if (key == "幅") {
            map.width = ToInt(value);
        } else if (key == "高さ") {
            map.height = ToInt(value);
        }
    }
    std::map<std::string, std::string> symbols;
    const auto& symbolLines = sections["[地形記号]"];
    for (size_t i = 1; i < symbolLines.size(); ++i) {
        const auto fields = SplitFields(symbolLines[i], 2);
        if (fields.size() == 2) {
            symbols[fields[0]] = fields[1];
        }
    }
    const size_t hexes = static_cast<size_t>(map.width) * map.height;
    // Every hex starts as plain ground without river or road. Short rows, missing rows and unknown
    // symbols in the grids below then leave a usable value, and the vectors keep their full
    // length.
    map.terrain.assign(hexes, "平地");
    map.river.assign(hexes, false);
    map.road.assign(hexes, false);
    const auto terrain = GridRows(sections["[地形]"]);
    // The smaller of the declared size and the rows and tokens really present bounds both loops;
    // surplus data is ignored.
    for (int r = 0; r < std::min<int>(map.height, static_cast<int>(terrain.size())); ++r) {
        for (int c = 0; c < std::min<int>(map.width, static_cast<int>(terrain[r].size())); ++c) {
            const auto found = symbols.find(terrain[r][c]);
            if (found != symbols.end()) {
                map.terrain[r * map.width + c] = found->second;
            }
        }
    }
    // River and road grids hold "." for nothing, and any other token marks the hex.
    auto marks = [&](const char* name, std::vector<bool>& out) {
        const auto rows = GridRows(sections[name]);
        for (int r = 0; r < std::min<int>(map.height, static_cast<int>(rows.size())); ++r) {
            for (int c = 0; c < std::min<int>(map.width, static_cast<int>(rows[r].size())); ++c) {
                out[r * map.width + c] = rows[r][c] != ".";
            }
        }
    };
    marks("[川]", map.river);
    marks("[道路]", map.road);
    const auto& buildings = sections["[建物]"];
    // The first line is the column heading here as well. Of up to seven fields only the first four
    // are used: column, row, kind and owner. An empty owner means no camp (-1), and it has to be
    // tested before ToInt, which would turn it into camp 0.
    for (size_t i = 1; i < buildings.size(); ++i) {
        const auto fields = SplitFields(buildings[i], 7);
        if (fields.size() >= 4) {
            map.buildings.push_back({ToInt(fields[0]), ToInt(fields[1]), fields[2],
                                     fields[3].empty() ? -1 : ToInt(fields[3])});
        }
    }
    return map;
}

// Searches the terrain table by name and takes the first match. A name the table lacks gets a
// fixed green, so the hex is still drawn.
Colour TerrainColourByName(const ArtTables& tables, const std::string& name)
{
    for (const TerrainRow& row : tables.terrain) {
        if (row.name == name) {
            return TerrainColour(tables, row.record);
        }
    }
    return 0x6A8A4A;
}

bool IsWater(const std::string& name)
{
    return name == "海" || name == "外洋" || name == "浅瀬" || name == "深海";
}

/// How high the ground stands (for the relief light).
float HeightOf(const std::string& name)
{
    if (name == "高山") {
        return 1.0f;
    }
    if (name == "山地") {
        return 0.7f;
    }
    if (name == "丘陵") {
        return 0.4f;
    }
    if (name == "森林" || name == "密林") {
        return 0.15f;
    }
    return IsWater(name) ? -0.2f : 0.0f;
}

/// The neighbours of (c, r) towards east, south-east and south-west (odd rows sit to the
/// right), so that each pair is drawn once.
void ForwardNeighbours(int c, int r, int out[3][2])
{
    const bool odd = (r & 1) != 0;
    out[0][0] = c + 1;
    out[0][1] = r;
    out[1][0] = odd ? c + 1 : c;
    out[1][1] = r + 1;
    out[2][0] = odd ? c : c - 1;
    out[2][1] = r + 1;
}

/// A compass rose.
void Compass(Canvas& c, float cx, float cy, float size)
{
    c.Circle(cx, cy, size * 0.55f, Hex(0x0A1018, 0.55f));
    c.Circle(cx, cy, size * 0.5f, Hex(0xC8B890, 0.35f));
    c.Circle(cx, cy, size * 0.44f, Hex(0x0E1620, 0.8f));
    // Angle 0 points up, as y grows downwards, and each step turns a quarter clockwise. (px, py)
    // is at right angles to the needle and gives its base a width; needle 0 is north and gets the
    // gold colour.
    for (int i = 0; i < 4; ++i) {
        const float a = i * 1.5707963f;
        const float dx = std::sin(a), dy = -std::cos(a);
        const float px = -dy, py = dx;
        c.Polygon({{cx + dx * size * 0.42f, cy + dy * size * 0.42f},
                   {cx + px * size * 0.09f, cy + py * size * 0.09f},
                   {cx - px * size * 0.09f, cy - py * size * 0.09f}},
                  i == 0 ? Hex(0xE8C060) : Hex(0xB8C4D0));
    }
    PaintText(c, cx - 4, cy - size * 0.5f - 16, 12, "N", Hex(0xE8C060));
}

/// The picture of @p map: its hexes in their terrain's colour with a relief light, its rivers,
/// roads and buildings, on a dark map table with its name.
Image MapPicture(const ArtTables& tables, const SampleMap& map)
{
    const int W = kMapPictureWidth, H = kMapPictureHeight;
    Canvas c(W, H, 2);
    c.PaintAll([&](float x, float y, Rgba& out) {
        const float n = HexNoise(x, y, 512, 3, 4, 911);
        out = Mix(Hex(0x101820), Hex(0x1C2A38), 0.4f + 0.6f * n * (1 - y / H * 0.5f));
        if (std::fmod(x, 40.0f) < 1 || std::fmod(y, 40.0f) < 1) {
            out = Mix(out, Hex(0x3A5470), 0.35f);
        }
        return true;
    });
    // Without a width or height there are no hexes to lay out, so the result is an image of the
    // usual size without table, name or compass.
    if (map.width <= 0 || map.height <= 0) {
        return Image(W, H);
    }
    const float margin = 14;
    // Hex width that fits both ways. Odd rows stand half a hex to the right, hence width + 0.5;
    // rows overlap by a quarter, hence height * 0.75 + 0.25. For a map of 20 by 15 hexes the
    // limits are 916 / 20.5 = 44.7 and 332 / 11.5 = 28.9, so the height decides and d is 28.9.
    const float d = std::min((W - 2 * margin) / (map.width + 0.5f),
                             (H - 2 * margin) / (map.height * 0.75f + 0.25f));
    const float left = (W - d * (map.width + 0.5f)) / 2;
    const float top = (H - d * (map.height * 0.75f + 0.25f)) / 2;
    // Top left corner of the hex's bounding square. Terrain, rims, links and buildings all take
    // their position from here, so they stay aligned when the spacing changes.
    auto origin = [&](int col, int row) {
        return Point{left + col * d + ((row & 1) != 0 ? d / 2 : 0), top + row * 0.75f * d};
    };
    auto centre = [&](int col, int row) {
        const Point o = origin(col, row);
        return Point{o.x + d / 2, o.y + d / 2};
    };
    auto inside = [&](int col, int row) {
        return col >= 0 && row >= 0 && col < map.width && row < map.height;
    };
    // A shadow under the whole map, then the hexes.
    c.RoundRect(left - 6, top - 6, d * (map.width + 0.5f) + 12, d * (map.height * 0.75f + 0.25f) + 12,
                6, Rgb(0, 0, 0, 0.45f));
    for (int r = 0; r < map.height; ++r) {
        for (int col = 0; col < map.width; ++col) {
            const std::string& name = map.terrain[r * map.width + col];
            const Point o = origin(col, r);
            const Rgba base = Hex(TerrainColourByName(tables, name));
            const float height = HeightOf(name);
            // The light falls from the north-west: a hex lower than its north-west neighbour
            // lies in shade, one higher catches the light.
            float slope = 0;
            // In an odd row the north-west neighbour has the same column, in an even row one less.
            // Where it falls off the map the slope stays 0, so the border gets neither shade nor
            // extra light.
            const int nwc = (r & 1) != 0 ? col : col - 1;
            if (inside(nwc, r - 1)) {
                slope = height - HeightOf(map.terrain[(r - 1) * map.width + nwc]);
            }
            const bool water = IsWater(name);
            const uint32_t seed = static_cast<uint32_t>(col * 131 + r * 977);
            // The box reaches one pixel beyond the hex; returning false leaves the samples outside
            // the hex as they were. The noise takes canvas coordinates rather than hex
            // coordinates, so its pattern runs on across neighbouring hexes of the same kind.
            c.Paint(o.x - 1, o.y - 1, o.x + d + 1, o.y + d + 1, [&](float x, float y, Rgba& out) {
                if (!InHex(x - o.x, y - o.y, d, 0.6f)) {
                    return false;
                }
                const float n = HexNoise(x, y, d * 3, 2, 3, 77 + (water ? 5 : 0));
                float light = 0.88f + 0.22f * n + 0.35f * slope;
                if (height > 0.3f) {
                    // Ridges: brighter to the north-west of each hex centre.
                    const float u = ((x - o.x) - (y - o.y)) / d;
                    light += 0.18f * height * (0.5f - u);
                }
                // The limits keep steep steps readable. A high mountain beside the sea has a slope
                // of 1.2, which with n at 0.5 already gives 0.88 + 0.11 + 0.42 = 1.41 and is held
                // at 1.35.
                out = Scale(base, std::clamp(light, 0.55f, 1.35f));
                if (water) {
                    const float wave = std::sin((x + y * 0.5f) * 0.35f + n * 6) * 0.5f + 0.5f;
                    out = Mix(out, Hex(0x9CC8E8), 0.06f * wave);
                }
                (void)seed;
                return true;
            });
        }
    }
    // Faint hex rims.
    if (d >= 10) {
        for (int r = 0; r < map.height; ++r) {
            for (int col = 0; col < map.width; ++col) {
                const Point o = origin(col, r);
                c.Paint(o.x, o.y, o.x + d, o.y + d, [&](float x, float y, Rgba& out) {
                    const float e = HexEdgeDistance(x - o.x, y - o.y, d);
                    if (e < 0 || e > 0.9f) {
                        return false;
                    }
                    out = Rgb(0, 0, 0, 0.16f);
                    return true;
                });
            }
        }
    }
    int next[3][2];
    for (int r = 0; r < map.height; ++r) {
        for (int col = 0; col < map.width; ++col) {
            ForwardNeighbours(col, r, next);
            // A link is drawn only when both hexes carry the mark, from centre to centre. Adjacent
            // marked hexes are therefore always joined, and a marked hex without a marked
            // neighbour shows nothing.
            for (auto& n : next) {
                if (!inside(n[0], n[1])) {
                    continue;
                }
                const Point a = centre(col, r), b = centre(n[0], n[1]);
                if (map.road[r * map.width + col] && map.road[n[1] * map.width + n[0]]) {
                    // The wider dark line goes first and stays visible as an edge on both sides of
                    // the light one. The minimum widths keep roads visible on maps with very small
                    // hexes.
                    c.Line(a.x, a.y, b.x, b.y, std::max(1.6f, d * 0.16f), Hex(0x3A2C1C, 0.8f));
                    c.Line(a.x, a.y, b.x, b.y, std::max(1.0f, d * 0.09f), Hex(0xD8C08C));
                }
                if (map.river[r * map.width + col] && map.river[n[1] * map.width + n[0]]) {
                    c.Line(a.x, a.y, b.x, b.y, std::max(1.6f, d * 0.2f), Hex(0x3C78B0));
                }
            }
        }
    }
    for (const MapBuilding& building : map.buildings) {
        if (!inside(building.column, building.row)) {
            continue;
        }
        const Point p = centre(building.column, building.row);
        // The range check also guards the index into the camp colours; unowned buildings and
        // unknown camps share a neutral grey.
        const Rgba owner =
            building.owner >= 0 && building.owner < 8 ? Hex(kCampColours[building.owner])
                                                      : Hex(0xB0B0A8);
        // Symbols scale with the hexes but do not shrink below 3, so they can be made out on large
        // maps.
        const float s = std::max(3.0f, d * 0.3f);
        if (building.kind == "首都") {
            std::vector<Point> star;
            // Ten corners, 36 degrees apart and starting at the top, alternate between the outer
            // and the inner radius and make a five-pointed star. The disc behind it, at 1.45 * s,
            // reaches just past the tips at 1.3 * s.
            for (int i = 0; i < 10; ++i) {
                const float a = -1.5707963f + i * 0.6283185f;
                const float radius = (i % 2 == 0 ? 1.3f : 0.55f) * s;
                star.push_back({p.x + radius * std::cos(a), p.y + radius * std::sin(a)});
            }
            c.Circle(p.x, p.y, s * 1.45f, Rgb(0, 0, 0, 0.55f));
            c.Polygon(star, Hex(0xF8E080));
            c.Circle(p.x, p.y, s * 0.45f, owner);
        } else {
            c.RoundRect(p.x - s * 0.75f, p.y - s * 0.75f, s * 1.5f, s * 1.5f, s * 0.25f,
                        Rgb(0, 0, 0, 0.6f));
            c.RoundRect(p.x - s * 0.6f, p.y - s * 0.6f, s * 1.2f, s * 1.2f, s * 0.2f, owner);
            c.Rect(p.x - s * 0.6f, p.y - s * 0.6f, s * 1.2f, s * 0.3f, Rgb(1, 1, 1, 0.35f));
        }
    }
    // The name plate and the compass.
    const int tw = TextWidth(18, map.name);
    c.RoundRect(8, 8, static_cast<float>(tw) + 28, 30, 5, Hex(0x0A1018, 0.8f));
    c.RoundRect(10, 10, static_cast<float>(tw) + 24, 26, 4, Hex(0x2A3E58, 0.9f));
    PaintText(c, 23, 15, 18, map.name, Rgb(0, 0, 0, 0.7f));
    PaintText(c, 22, 14, 18, map.name, Hex(0xF4E8C8));
    char size[32];
    // Two ints of at most 11 characters, the two bytes of the sign in UTF-8 and the final zero
    // come to 25 bytes, so 32 are enough.
    std::snprintf(size, sizeof size, "%d×%d", map.width, map.height);
    PaintText(c, W - 20 - static_cast<float>(TextWidth(12, size)), H - 22, 12, size,
              Hex(0xC8D0DC));
    Compass(c, W - 34, 40, 36);
    Image image(W, H);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

/// A world overview for a picture number without a map: a continent by its coasts.
Image OverviewPicture()
{
    const int W = kMapPictureWidth, H = kMapPictureHeight;
    Canvas c(W, H, 1);
    c.PaintAll([&](float x, float y, Rgba& out) {
        const float nx = (x - W / 2.0f) / (W / 2.0f), ny = (y - H / 2.0f) / (H / 2.0f);
        // The squared distance from the middle lowers the land, so the sea closes in at the
        // borders: nothing is taken off at the centre, 0.25 at the middle of a side and 0.5 in a
        // corner. Above 0.42 is land, and its colour is fully that of high ground from 0.67 on.
        const float land = HexNoise(x, y, 720, 2, 5, 4242) - 0.25f * (nx * nx + ny * ny);
        if (land > 0.42f) {
            const float h = Clamp01((land - 0.42f) * 4);
            out = Mix(Hex(0x6E8A4C), Hex(0xA89870), h);
        } else {
            out = Mix(Hex(0x1C4670), Hex(0x2C6494), Clamp01(land * 2));
        }
        return true;
    });
    Image image(W, H);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

// ---- The board ------------------------------------------------------------------------------------

/// A plate of the board: the place of one map, with its name.
Canvas EntryPlate(int width, int height, const std::string& name, Rgba top, Rgba bottom, Rgba ink,
                  Rgba rim)
{
    Canvas c(width, height, 3);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    c.Fill(Rgb(0, 0, 0, 0));
    c.RoundRect(0, 0, w, h, 4, rim);
    c.Paint(1, 1, w - 1, h - 1, [&](float x, float y, Rgba& out) {
        const float r = 3;
        // Rounds the inner corners. qx and qy tell how far a point lies beyond the centre of the
        // nearest corner circle and are 0 along the straight parts. At (1, 1) both are 3, and 9 +
        // 9 > 9 leaves the rim showing.
        const float qx = std::max(std::max(1 + r - x, x - (w - 1 - r)), 0.0f);
        const float qy = std::max(std::max(1 + r - y, y - (h - 1 - r)), 0.0f);
        if (qx * qx + qy * qy > r * r) {
            return false;
        }
        out = Mix(top, bottom, (y - 1) / std::max(1.0f, h - 2));
        return true;
    });
    // A flag mark at the left, then the name.
    c.Rect(5, 4, 1.2f, h - 8, ink);
    c.Polygon({{6.2f, 4}, {13, 6.5f}, {6.2f, 9}}, ink);
    int size = std::min(13, height - 6);
    // Shrinks the text until it fits beside the flag, but not below size 8; a name that is still
    // too wide at 8 is drawn at that size.
    while (size > 8 && TextWidth(size, name) > width - 22) {
        --size;
    }
    PaintText(c, 18, (h - size) / 2 - 1, size, name, Rgb(0, 0, 0, 0.6f));
    PaintText(c, 17, (h - size) / 2 - 2, size, name, ink);
    return c;
}

// Paints the world first, then the plates on top of it, then the lower panels. The parts leave
// margins: the world ends at 368, the lower panels run from 376 to 632 and the bar from 638 to 672
// of 680.
Image Board(const std::vector<CatalogueMap>& maps)
{
    Image board(kBoardWidth, kBoardHeight, 0x141A22);
    Panel(board, 0, 0, kBoardWidth, kBoardHeight, "");
    // The world of the campaigns in the thumbnail area: seas and lands with a coordinate net.
    {
        Canvas c(944, 360, 1);
        c.PaintAll([&](float x, float y, Rgba& out) {
            const float nx = (x - 472) / 472.0f, ny = (y - 180) / 180.0f;
            const float land = HexNoise(x, y, 640, 2, 5, 1207) + 0.12f - 0.22f * (nx * nx + ny * ny);
            const float shore = std::fabs(land - 0.46f);
            if (land > 0.46f) {
                const float h = Clamp01((land - 0.46f) * 3.5f);
                out = Mix(Hex(0x4C6238), Hex(0x8A7C58), h);
                out = Scale(out, 0.9f + 0.15f * HexNoise(x, y, 96, 2, 3, 88));
            } else {
                out = Mix(Hex(0x0E2438), Hex(0x1E4A70), Clamp01(land * 1.8f));
            }
            if (shore < 0.012f) {
                out = Mix(out, Hex(0xD8E4E8), 0.35f);
            }
            // The net shows a thin line every 59 pixels across and every 45 down; the offsets put
            // the first ones at x = 47 and y = 37. It comes after the land and shore colours so
            // that it runs over both.
            if (std::fmod(x + 12, 59.0f) < 1 || std::fmod(y + 8, 45.0f) < 1) {
                out = Mix(out, Hex(0xA8C0D8), 0.16f);
            }
            out = Scale(out, 0.8f + 0.2f * (1 - ny * ny));
            return true;
        });
        // Two rings along the border: the outermost pixel dark, the next one light. Everything
        // further in is left untouched.
        c.Paint(0, 0, 944, 360, [&](float x, float y, Rgba& out) {
            const float e = std::min(std::min(x, 944 - x), std::min(y, 360 - y));
            if (e > 2) {
                return false;
            }
            out = e < 1 ? Hex(0x0A0E14) : Hex(0x6C84A4);
            return true;
        });
        PaintText(c, 15, 11, 16, "作戦地域", Rgb(0, 0, 0, 0.7f));
        PaintText(c, 14, 10, 16, "作戦地域", Hex(0xF0E0B0));
        c.Resolve(board, 8, 8, {}, Image::kNoKey);
    }
    for (const CatalogueMap& map : maps) {
        // The plate's place and size come straight from the catalogue, with no check against the
        // world area. A tutorial map shows a fixed label in place of its own name.
        EntryPlate(map.width, map.height, map.tutorial ? "チュートリアル" : map.name,
                   Hex(0x2A3444, 0.92f), Hex(0x161E2A, 0.92f),
                   Hex(0xD0D8E4), Hex(0x05080C))
            .Resolve(board, map.left, map.top, {}, Image::kNoKey);
    }
    // The headquarters frame, the panel of the name and description, the button bar.
    auto frame = [&](int x, int y, int w, int h, Colour inner) {
        board.Fill(x - 3, y - 3, w + 6, h + 6, 0x0A0E14);
        board.Frame(x - 2, y - 2, w + 4, h + 4, 0x8CA0BC);
        board.Frame(x - 1, y - 1, w + 2, h + 2, 0x3A4C66);
        board.Fill(x, y, w, h, inner);
    };
    // The 256 by 256 opening has exactly the size of the images HeadquartersPicture() makes.
    frame(8, 376, 256, 256, 0x0C1218);
    {
        Canvas c(676, 256, 1);
        c.PaintAll([&](float, float y, Rgba& out) {
            out = Mix(Hex(0x1A2838), Hex(0x0E141C), y / 256);
            return true;
        });
        c.Rect(0, 0, 676, 1, Hex(0x8CA0BC));
        c.Rect(0, 255, 676, 1, Hex(0x3A4C66));
        c.Rect(0, 0, 1, 256, Hex(0x8CA0BC));
        c.Rect(675, 0, 1, 256, Hex(0x3A4C66));
        c.Rect(8, 35, 660, 1.5f, Hex(0xC8A860, 0.8f));
        c.Resolve(board, 276, 376, {}, Image::kNoKey);
    }
    {
        Canvas c(944, 34, 1);
        c.PaintAll([&](float, float y, Rgba& out) {
            out = Mix(Hex(0x2A3850), Hex(0x141C28), y / 34);
            return true;
        });
        c.Rect(0, 0, 944, 1, Hex(0x6C84A4));
        PaintText(c, 12, 10, 12, "モード", Hex(0xB8C4D4));
        c.Resolve(board, 8, 638, {}, Image::kNoKey);
    }
    return board;
}

// Each map has one row, four plates wide, at the row of its index in the catalogue. The columns
// are 136 pixels apart and the rows 22, so a larger plate would run into its neighbours.
Image MarkSheet(const std::vector<CatalogueMap>& maps)
{
    Image sheet(816, 790, 0x141A22);
    struct MarkStyle {
        int x;
        Colour top, bottom, ink, rim;
    };
    // The tutorial row below uses only the first two entries, so the two normal-mode styles have
    // to stay in front.
    const MarkStyle styles[4] = {
        {136, 0x4A78B8, 0x24406C, 0xFFFFFF, 0xA8D0FF},  // normal mode, hovered
        {272, 0xE8B840, 0x9C6C18, 0x201400, 0xFFF0A0},  // normal mode, selected
        {544, 0x4A9868, 0x245038, 0xFFFFFF, 0xA8F0C0},  // change-field mode, hovered
        {680, 0xE07838, 0x903818, 0xFFFFFF, 0xFFD0A0},  // change-field mode, selected
    };
    // The second condition stops after 24 maps (the last row starts at 23 * 22 = 506); later maps
    // get no marks, since their rows would overwrite the tutorial marks and buttons.
    for (size_t k = 0; k < maps.size() && k * kMarkRow < kTutorialMarkRow; ++k) {
        for (const MarkStyle& style : styles) {
            EntryPlate(maps[k].width, maps[k].height, maps[k].name, Hex(style.top),
                       Hex(style.bottom), Hex(style.ink), Hex(style.rim))
                .Resolve(sheet, style.x, static_cast<int>(k) * kMarkRow, {}, Image::kNoKey);
        }
    }
    for (int i = 0; i < 2; ++i) {
        EntryPlate(120, 20, "チュートリアル", Hex(styles[i].top), Hex(styles[i].bottom),
                   Hex(styles[i].ink), Hex(styles[i].rim))
            .Resolve(sheet, styles[i].x, kTutorialMarkRow, {}, Image::kNoKey);
    }
    // This order is the order of the button rows on the sheet, from top to bottom.
    const Face faces[4] = {Face::Normal, Face::Focus, Face::Pushed, Face::Disabled};
    const char* const wide[2] = {"ゲーム開始", "ゲーム再開"};
    const char* const modes[2] = {"通常モード", "転戦モード"};
    for (int face = 0; face < 4; ++face) {
        // The blocks are stacked without gaps: four faces of 32 take 550 to 678, four of 28 take
        // 678 to 790, which is the sheet's height. Another face or a taller button needs a taller
        // sheet.
        for (int i = 0; i < 2; ++i) {
            ButtonFace(136, 32, faces[face], wide[i], false)
                .Resolve(sheet, 136 * i, 550 + 32 * face, {}, Image::kNoKey);
            ButtonFace(112, 28, faces[face], modes[i], false)
                .Resolve(sheet, 112 * i, 678 + 28 * face, {}, Image::kNoKey);
        }
        ButtonFace(100, 28, faces[face], "部隊登録", false)
            .Resolve(sheet, 272, 550 + 28 * face, {}, Image::kNoKey);
    }
    // Fits to the right of the mode buttons, which end at 2 * 112 = 224.
    ButtonFace(272, 32, Face::Focus, "転戦モード：部隊を率いて戦線を渡る", false)
        .Resolve(sheet, 224, 710, {}, Image::kNoKey);
    return sheet;
}

// ---- Headquarters pictures ----------------------------------------------------------------------

struct HqLook {
    Colour skyTop, skyBottom, hills, ground, flag;
    bool night, snow;
};

/// A command post at the front: bunker, sandbags, radio mast and the camp's flag under the
/// sky of its region.
Image HeadquartersPicture(const HqLook& look, uint32_t seed)
{
    const int S = 256;
    Canvas c(S, S, 3);
    c.PaintAll([&](float x, float y, Rgba& out) {
        out = Mix(Hex(look.skyTop), Hex(look.skyBottom), Clamp01(y / 170));
        // The coordinates are cut to whole pixels, so all samples within a pixel draw the same
        // random value and a star fills its pixel evenly.
        if (look.night && Random01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) > 0.996f &&
            y < 120) {
            out = Grey(0.9f);
        }
        return true;
    });
    // The sun or moon, far hills and the ground.
    c.Circle(look.night ? 196.0f : 60.0f, look.night ? 46.0f : 56.0f, 16,
             look.night ? Hex(0xE8E4C8, 0.85f) : Hex(0xFFF0C0, 0.7f));
    c.Paint(0, 90, S, 180, [&](float x, float y, Rgba& out) {
        // The noise gets a constant second coordinate, so the ridge height depends on x alone and
        // forms one outline. The hills are painted down to 180, past the line where the ground
        // begins, so no sky shows between the two.
        const float ridge = 132 - 26 * HexNoise(x, 0, 256, 2, 4, seed + 3);
        if (y < ridge) {
            return false;
        }
        out = Mix(Hex(look.hills), Hex(look.skyBottom), 0.35f);
        return true;
    });
    c.Paint(0, 120, S, S, [&](float x, float y, Rgba& out) {
        const float ridge = 160 - 14 * HexNoise(x, 7, 256, 3, 3, seed + 9);
        if (y < ridge) {
            return false;
        }
        const float n = HexNoise(x, y, 128, 3, 4, seed + 11);
        // The last term lightens the ground towards the viewer: it adds 0 at y = 160 and 0.2 at
        // the lower edge, where (256 - 160) / 96 = 1.
        out = Scale(Hex(look.ground), 0.75f + 0.35f * n + 0.2f * (y - 160) / 96);
        if (look.snow) {
            out = Mix(out, Grey(0.92f), 0.55f + 0.2f * n);
        }
        return true;
    });
    // The radio mast with its guy wires and a blinking lamp.
    c.Line(70, 70, 70, 176, 2.2f, Hex(0x30343A));
    for (int i = 0; i < 6; ++i) {
        const float y0 = 74 + i * 17.0f;
        c.Line(67, y0, 73, y0 + 8, 0.9f, Hex(0x50565E));
        c.Line(73, y0, 67, y0 + 8, 0.9f, Hex(0x50565E));
    }
    c.Line(70, 80, 40, 178, 0.7f, Hex(0x202428, 0.7f));
    c.Line(70, 80, 100, 178, 0.7f, Hex(0x202428, 0.7f));
    c.Circle(70, 69, 2.5f, Hex(0xFF5040));
    // The box just encloses the radius of 9 around the lamp at (70, 69); the glow fades linearly
    // from 0.6 to nothing at that distance.
    c.Glow(60, 60, 80, 80, [&](float x, float y, Rgba& out) {
        const float dd = std::hypot(x - 70, y - 69);
        if (dd > 9) {
            return false;
        }
        out = Hex(0xFF6040, 0.6f * (1 - dd / 9));
        return true;
    });
    // The bunker: a low concrete block half in the ground with its firing slit and door.
    c.Polygon({{96, 196}, {112, 160}, {206, 160}, {224, 196}}, Hex(0x5C6058));
    c.Polygon({{112, 160}, {206, 160}, {200, 152}, {118, 152}}, Hex(0x80847A));
    c.Rect(122, 170, 70, 7, Hex(0x15181A));
    c.Rect(150, 180, 20, 16, Hex(0x202426));
    c.Rect(112, 162, 94, 2, Rgb(1, 1, 1, 0.12f));
    if (look.night) {
        c.Rect(124, 171, 66, 5, Hex(0xFFC860, 0.85f));
        c.Glow(110, 150, 210, 200, [&](float x, float y, Rgba& out) {
            // Halving the horizontal distance stretches the glow into an ellipse, 40 pixels to
            // each side of the slit and 20 up and down, which stays within the box.
            const float dd = std::hypot((x - 157) / 2, y - 173);
            if (dd > 20) {
                return false;
            }
            out = Hex(0xFFB040, 0.35f * (1 - dd / 20));
            return true;
        });
    }
    if (look.snow) {
        c.Polygon({{118, 152}, {200, 152}, {196, 148}, {122, 148}}, Grey(0.95f));
    }
    // Sandbags in two rows in front.
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 9; ++i) {
            // The upper row is shifted by 8, about half of the 17 pixel spacing, so its bags lie
            // over the joints of the row below. That lower row has to be drawn first.
            const float x = 84 + i * 17.0f + (row == 1 ? 8 : 0);
            const float y = 206 - row * 9.0f;
            c.Ellipse(x, y, 9.5f, 5.5f, Hex(0x3A3424));
            c.Ellipse(x, y - 0.8f, 8.5f, 4.6f,
                      Mix(Hex(0xA08C5C), Hex(0x887448), Random01(i, row, seed)));
        }
    }
    // The flag of the camp on its pole, waving.
    c.Line(212, 96, 212, 158, 2, Hex(0xD8D8D0));
    c.Paint(213, 96, 252, 126, [&](float x, float y, Rgba& out) {
        const float t = (x - 213) / 38;
        // The factor t makes the wave 0 at the pole, so the cloth stays attached there, and lets
        // it swing more towards the free end. The cloth also narrows, from 24 pixels at the pole
        // to 20 at t = 1.
        const float wave = 3.5f * std::sin(t * 5.2f) * t;
        if (y < 98 + wave || y > 122 + wave - 4 * t) {
            return false;
        }
        out = Scale(Hex(look.flag), 0.85f + 0.25f * std::sin(t * 5.2f + 1.2f));
        return true;
    });
    // A framed look: the picture is the view out of the command post.
    c.Paint(0, 0, S, S, [&](float x, float y, Rgba& out) {
        const float e = std::min(std::min(x, S - x), std::min(y, S - y));
        if (e > 10) {
            return false;
        }
        out = Rgb(0, 0, 0, 0.5f * (1 - e / 10));
        return true;
    });
    Image image(S, S);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

/// The clear stamps: medals by rank, 18 × 18 each, magenta around them.
Image ClearStamps()
{
    // The order is that of the stamps from left to right. Each takes 18 pixels, so the image width
    // of 90 has to grow with another entry.
    const Colour metals[5] = {0x5C9C5C, 0xB87840, 0xB8C0CC, 0xE8C048, 0xF8E070};
    Image image(90, 18, kMagenta);
    for (int i = 0; i < 5; ++i) {
        Canvas c(18, 18, 4);
        c.Circle(9, 9, 8.6f, Hex(0x101010));
        c.Circle(9, 9, 7.6f, Hex(metals[i]));
        c.Circle(9, 9, 5.8f, Scale(Hex(metals[i]), 0.78f));
        std::vector<Point> star;
        for (int k = 0; k < 10; ++k) {
            const float a = -1.5707963f + k * 0.6283185f;
            const float r = k % 2 == 0 ? 5.0f : 2.1f;
            star.push_back({9 + r * std::cos(a), 9.3f + r * std::sin(a)});
        }
        // The last two stamps get a cream star; the others get a lighter tone of their own metal.
        c.Polygon(star, i >= 3 ? Hex(0xFFFBE0) : Scale(Hex(metals[i]), 1.3f));
        c.Ellipse(6.5f, 5.5f, 2.5f, 1.4f, Rgb(1, 1, 1, 0.35f));
        c.Resolve(image, 18 * i, 0);
    }
    return image;
}

} // namespace

// The first line is skipped as a heading whatever it holds, and empty lines after it are ignored.
// The rows keep their order, which MarkSheet() relies on.
std::vector<CatalogueMap> ReadCatalogueMaps(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path + ": cannot be read");
    }
    std::vector<CatalogueMap> maps;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (header || line.empty()) {
            header = false;
            continue;
        }
        // The tenth field takes whatever follows the ninth, so extra columns do no harm. A comma
        // within the first nine would shift the columns after it, as quotes are not understood.
        const auto fields = SplitFields(line, 10);
        if (fields.size() < 9) {
            throw std::runtime_error(path + ": a line with fewer than 9 fields");
        }
        // The values fill CatalogueMap by position. Numbers that cannot be read become 0, and only
        // a 9 in the fourth column makes a map a tutorial.
        maps.push_back({fields[0], fields[1], ToInt(fields[2]), ToInt(fields[5]), ToInt(fields[6]),
                        ToInt(fields[7]), ToInt(fields[8]), ToInt(fields[3]) == 9});
    }
    return maps;
}

std::vector<Picture> ProgramScreens(const ArtTables& tables, const std::string& content)
{
    const std::vector<CatalogueMap> maps = ReadCatalogueMaps(content + "/scenario_maps.csv");
    std::vector<Picture> pictures;
    pictures.push_back({"qvbmp", "mapselect_bg.bmp", Board(maps), false});
    pictures.push_back({"qvbmp", "mapselect_btn.bmp", MarkSheet(maps), false});
    for (int number = 1; number <= 5; ++number) {
        // Takes the first map with this picture number if several share it. A number that no map
        // uses keeps the overview picture.
        const auto found = std::find_if(maps.begin(), maps.end(),
                                        [&](const CatalogueMap& m) { return m.picture == number; });
        Image picture = OverviewPicture();
        if (found != maps.end()) {
            // Cuts the name at its first dot and puts .map in its place, so "a.b.csv" leads to
            // "a.map"; a name without a dot is taken whole. A map file that cannot be opened
            // throws from ReadSampleMap.
            const std::string stem = found->file.substr(0, found->file.find('.'));
            picture = MapPicture(tables, ReadSampleMap(content + "/maps/" + stem + ".map"));
        }
        char name[32];
        std::snprintf(name, sizeof name, "map_%02d.bmp", number);
        pictures.push_back({"qvbmp", name, picture, false});
    }
    // Entry i gives the picture numbered i + 1 and flies the flag of camp i, so swapping entries
    // swaps the camps' headquarters.
    const HqLook looks[5] = {
        {0x6A9CD8, 0xD8E4EC, 0x5A7054, 0x5C7A3A, kCampColours[0], false, false},
        {0x2A4870, 0xE8A870, 0x4A4C5C, 0x6A6A4C, kCampColours[1], false, false},
        {0x0A1024, 0x283858, 0x1C2434, 0x2C3828, kCampColours[2], true, false},
        {0x8CA8C8, 0xE8EEF4, 0x8894A4, 0x9AA4A8, kCampColours[3], false, true},
        {0xC89860, 0xF0D8A8, 0x9C7850, 0xB89860, kCampColours[4], false, false},
    };
    for (int i = 0; i < 5; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "hq_%02d.bmp", i + 1);
        // Each picture has its own seed, 300, 317, 334 and so on, so hills, ground and sandbags
        // differ between the camps.
        pictures.push_back({"qvbmp", name, HeadquartersPicture(looks[i], 300u + i * 17u), false});
    }
    pictures.push_back({"qvbmp", "complete.bmp", ClearStamps(), false});
    return pictures;
}

} // namespace wgpic
