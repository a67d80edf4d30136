/// @file
/// Whether every master-file reader takes time linear in its file whatever the file holds: each
/// reader loads its sample file damaged in the ways that once made readers slow (tens of kilobytes
/// of zero bytes or of the file's own start appended, a line repeated, 32-bit fields set to -1 or
/// 0x01000000, a field turned into a backslash), at two sizes four times apart. Prints the time
/// per kilobyte at both sizes and their ratio (1 for a reader linear in its file); every load runs
/// beside a plain read of the same bytes.
///
/// Run from the program folder (it copies the sample data there):
///     cd build/bin && ../wine-run ./master_bench.exe [rounds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "data/data_path.h"
#include "data/master_data.h"
#include "framework/file.h"
#include "framework/message_box.h"
#include "tests/bench/bench_game.h"

namespace {

std::string ReadBytes(const std::string& path)
{
    try {
        zkCMemoryFile file(path.c_str());
        return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    } catch (zkCError* error) {
        delete error;
        return std::string();
    }
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    zkCFile file(path.c_str(), FILE_MODE_CREATE);
    file.WriteExact(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

/// @p good damaged by @p kind, grown to at least @p size bytes by the damage.
std::string Damaged(const std::string& good, int kind, size_t size)
{
    std::string out = good;
    switch (kind) {
    case 0: // zero bytes
        out += std::string(size, '\0');
        break;
    case 1: // the file's own start
        while (out.size() < size) {
            out += good.substr(0, 300);
        }
        break;
    case 2: { // one line repeated (a binary file: a stretch of its middle)
        const size_t end = good.find('\n', good.size() / 3);
        const size_t begin =
            end == std::string::npos ? good.size() / 3 : good.rfind('\n', end - 1) + 1;
        std::string line = good.substr(begin, end == std::string::npos ? 200 : end + 1 - begin);
        if (line.empty()) {
            line = good.substr(0, 200);
        }
        while (out.size() < size) {
            out += line;
        }
        break;
    }
    case 3: // 32-bit fields set to -1 and 0x01000000, and a backslash, all through the file
        while (out.size() < size) {
            out += good;
        }
        for (size_t at = 8; at + 4 < out.size(); at += 97) {
            out.replace(at, 4,
                        at % 2 == 0 ? std::string("\xff\xff\xff\xff", 4)
                                    : std::string("\x00\x00\x00\x01", 4));
            out[at + 40 < out.size() ? at + 40 : at] = '\\';
        }
        break;
    default:
        break;
    }
    return out;
}

struct Reader {
    const char* name;
    const char* file;
    int kind; ///< data path kind of the file
    std::function<void(KVWCMasterData&)> load;
};

int AnswerEveryBox(HWND, const char*, const char*, UINT)
{
    return IDOK;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    zkSetMessageBoxHandler(&AnswerEveryBox);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "master_bench";
    CreateDirectoryA(folder.c_str(), nullptr);
    for (int kind = DATA_PATH_BMP; kind <= DATA_PATH_TMAP; ++kind) {
        CreateDirectoryA(DataPathIn(folder, "", DATA_PATH_MAP).c_str(), nullptr);
        CreateDirectoryA(DataPathIn(folder, "", kind).c_str(), nullptr);
    }
    const Reader readers[] = {
        {"terrain", "land.dat", DATA_PATH_BASE, [](KVWCMasterData& d) { d.LoadTerrainData(); }},
        {"armaments", "warm.dat", DATA_PATH_BASE, [](KVWCMasterData& d) { d.LoadArmamentData(0); }},
        {"weapons", "weapon.dat", DATA_PATH_BASE,
         [](KVWCMasterData& d) {
             d.LoadArmamentData(0);
             d.LoadWeaponData(0);
         }},
        {"production types", "producttype.dat", DATA_PATH_BASE,
         [](KVWCMasterData& d) { d.LoadProductTypes(); }},
        {"rule presets", "class1.rul", DATA_PATH_RULE,
         [](KVWCMasterData& d) { d.LoadRulePresets(); }},
        {"ratio presets", "prodef00.dat", DATA_PATH_PRODUCT,
         [](KVWCMasterData& d) { d.LoadRatioPresets(); }},
        {"anthem list", "anthem.lst", DATA_PATH_BASE,
         [](KVWCMasterData& d) { d.LoadAnthemList(); }},
    };
    const char* damages[] = {"zeros", "own start", "repeated line", "-1, 0x01000000, \\"};
    std::printf("%-17s %-19s %9s %9s %8s %8s\n", "reader", "damage", "us/KB", "us/KB 4x", "ratio",
                "read us/KB");
    for (const Reader& reader : readers) {
        const std::string good = ReadBytes(DataPathIn(".", reader.file, reader.kind));
        if (good.empty()) {
            std::printf("%s: no sample file %s here\n", reader.name, reader.file);
            continue;
        }
        // The other sample files the reader may need beside it.
        for (const char* base : {"land.dat", "warm.dat", "weapon.dat"}) {
            WriteBytes(DataPathIn(folder, base, DATA_PATH_BASE),
                       ReadBytes(DataPathIn(".", base, DATA_PATH_BASE)));
        }
        const std::string path = DataPathIn(folder, reader.file, reader.kind);
        for (int damage = 0; damage < 4; ++damage) {
            double perKb[2] = {};
            double readPerKb = 0;
            for (int step = 0; step < 2; ++step) {
                const std::string bytes = Damaged(good, damage, step == 0 ? 40000 : 160000);
                WriteBytes(path, bytes);
                KVWCMasterData data;
                data.SetDataFolder(folder);
                const std::vector<double> times =
                    wgbench::TimeRounds(rounds, [&] { reader.load(data); });
                const std::vector<double> reads =
                    wgbench::TimeRounds(rounds, [&] { ReadBytes(path); });
                const double kb = static_cast<double>(bytes.size()) / 1024.0;
                perKb[step] = 1000.0 * times[times.size() / 2] / kb;
                readPerKb = 1000.0 * reads[reads.size() / 2] / kb;
            }
            std::printf("%-17s %-19s %9.2f %9.2f %8.2f %8.2f\n", reader.name, damages[damage],
                        perKb[0], perKb[1], perKb[1] / perKb[0], readPerKb);
        }
        WriteBytes(path, good);
    }
    return 0;
}
