/// @file
/// Median-cut colour tables that keep greys and camp colours apart.
#include "tools/pictures/palette.h"

#include <algorithm>
#include <array>
#include <map>

namespace wgpic {

namespace {

using Triple = std::array<int, 3>;

// Index 0 takes bits 16 to 23, index 1 bits 8 to 15 and index 2 the low byte; bits above 23 are
// dropped.
Triple Split(Colour c)
{
    return {static_cast<int>(c >> 16 & 255), static_cast<int>(c >> 8 & 255),
            static_cast<int>(c & 255)};
}
// Each channel is clamped before it is shifted, so a value outside 0 to 255 cannot spill into its
// neighbour.
Colour Join(const Triple& t)
{
    return static_cast<Colour>(std::clamp(t[0], 0, 255) << 16 | std::clamp(t[1], 0, 255) << 8 |
                               std::clamp(t[2], 0, 255));
}

struct Entry {
    Triple value;
    long count;
};

/// Median cut of @p entries (in some space of three coordinates) into at most @p budget averages.
std::vector<Triple> MedianCut(std::vector<Entry> entries, size_t budget)
{
    std::vector<std::vector<Entry>> boxes;
    if (entries.empty() || budget == 0) {
        return {};
    }
    // With few enough entries nothing is averaged, and each value comes back exactly as it went
    // in.
    if (entries.size() <= budget) {
        std::vector<Triple> out;
        for (const Entry& e : entries) {
            out.push_back(e.value);
        }
        return out;
    }
    boxes.push_back(std::move(entries));
    // Each pass cuts one box in two, so the number of boxes grows by one until the budget is met
    // or no box can be cut.
    while (boxes.size() < budget) {
        // The box with the widest weighted spread is cut.
        size_t best = boxes.size();
        long bestScore = -1;
        int bestAxis = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].size() < 2) {
                continue;
            }
            long total = 0;
            for (const Entry& e : boxes[i]) {
                total += e.count;
            }
            for (int axis = 0; axis < 3; ++axis) {
                // These starting values assume coordinates within 0 to 255.
                int lo = 255, hi = 0;
                for (const Entry& e : boxes[i]) {
                    lo = std::min(lo, e.value[axis]);
                    hi = std::max(hi, e.value[axis]);
                }
                // Spread matters more than population, but a crowded box is cut sooner.
                const long score = static_cast<long>(hi - lo) * (hi - lo) * 64 +
                                   (hi > lo ? std::min<long>(total, 4000) : 0);
                // The population term is capped at 4000, so it decides only between similar
                // spreads: spread 31 scores at most 61504 + 4000 = 65504, below the 65536 that
                // spread 32 earns from its width alone. On a tie the earlier box and axis stay.
                if (hi > lo && score > bestScore) {
                    bestScore = score;
                    best = i;
                    bestAxis = axis;
                }
            }
        }
        // No box has two differing values left, so fewer than the budget are returned.
        if (best == boxes.size()) {
            break;
        }
        std::vector<Entry>& box = boxes[best];
        std::sort(box.begin(), box.end(), [&](const Entry& a, const Entry& b) {
            return a.value[bestAxis] < b.value[bestAxis];
        });
        long total = 0;
        for (const Entry& e : box) {
            total += e.count;
        }
        // The cut falls just after the entry that brings the running count to half the total.
        // Counts 1, 1, 5, 1 (total 8) give runs 1, 2, 7, so three entries stay and one moves.
        // Stopping before the last entry leaves both halves non-empty even when that entry
        // outweighs the rest.
        long run = 0;
        size_t cut = 1;
        for (size_t i = 0; i + 1 < box.size(); ++i) {
            run += box[i].count;
            if (run * 2 >= total) {
                cut = i + 1;
                break;
            }
            cut = i + 1;
        }
        std::vector<Entry> upper(box.begin() + static_cast<long>(cut), box.end());
        box.resize(cut);
        // This may reallocate the vector and leave the reference held in box dangling, so box must
        // not be used after it.
        boxes.push_back(std::move(upper));
    }
    std::vector<Triple> out;
    for (const auto& box : boxes) {
        double sum[3] = {0, 0, 0};
        double weight = 0;
        for (const Entry& e : box) {
            for (int k = 0; k < 3; ++k) {
                sum[k] += static_cast<double>(e.value[k]) * e.count;
            }
            weight += e.count;
        }
        out.push_back({static_cast<int>(sum[0] / weight + 0.5),
                       static_cast<int>(sum[1] / weight + 0.5),
                       static_cast<int>(sum[2] / weight + 0.5)});
    }
    return out;
}

// The values also index the counts array in Quantize, so that array needs one slot per kind.
enum Kind { kKey, kGrey, kCamp, kOther };

Kind KindOf(Colour c)
{
    if (c == kMagenta) {
        return kKey;
    }
    const Triple t = Split(c);
    if (t[0] == t[1] && t[1] == t[2]) {
        return kGrey;
    }
    return IsCampColour(c) ? kCamp : kOther;
}

/// Camp colours are cut by (value, saturation): the hue is fixed.
Triple CampCoordinates(Colour c)
{
    // Expects a colour that passed IsCampColour, where blue is the largest channel and red the
    // smallest. Red 40, green 80, blue 200 gives value 200 and saturation 160 * 255 / 200 = 204.
    const Triple t = Split(c);
    const int max = t[2], min = t[0];
    return {max, max > 0 ? (max - min) * 255 / max : 0, 0};
}
Colour CampFromCoordinates(const Triple& t)
{
    const int max = t[0];
    const int min = max - max * t[1] / 255;
    if (max - min < 4) {
        return Join({max, max, max}); // too little colour to carry a hue
    }
    // Green is put back a quarter of the way from red to blue, inside the band IsCampColour
    // accepts. Value 200 with saturation 204 gives red 40 and green 40 + 162 / 4 = 80.
    const int green = min + (max - min + 2) / 4;
    return Join({min, green, max});
}

} // namespace

bool IsCampColour(Colour colour)
{
    const Triple t = Split(colour);
    const int r = t[0], g = t[1], b = t[2];
    // A gap of at least 3 between blue and red rules out greys and keeps the divisor below above
    // zero.
    if (!(b >= g && g >= r) || b - r < 3) {
        return false;
    }
    // Dark shades carry their hue in few steps, so they are allowed more rounding.
    const float k = static_cast<float>(g - r) / static_cast<float>(b - r);
    // The ratio is green's position between red and blue. Red 10, green 12, blue 14 gives 0.5 and
    // passes as a dark shade, while 100, 120, 140 also gives 0.5 and fails.
    return b < 72 ? k < 0.62f : (k > 0.12f && k < 0.38f);
}

// Counts the colours by kind, builds a separate table for each kind, then replaces each pixel with
// the nearest entry of its own kind's table. The old palette contents are discarded; the new one
// has at most 256 entries with the key colour first. The result holds colours, not palette
// indices.
Image Quantize(const Image& image, std::vector<Colour>& palette)
{
    std::map<Colour, long> counts[4];
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Colour c = image.Get(x, y);
            ++counts[KindOf(c)][c];
        }
    }
    palette.assign(1, kMagenta);
    std::vector<Colour> greys, camps, others;
    {
        std::vector<Entry> entries;
        for (const auto& [c, n] : counts[kGrey]) {
            const int v = static_cast<int>(c & 255);
            entries.push_back({{v, 0, 0}, n});
        }
        for (const Triple& t : MedianCut(entries, 40)) {
            greys.push_back(Join({t[0], t[0], t[0]}));
        }
    }
    {
        std::vector<Entry> entries;
        for (const auto& [c, n] : counts[kCamp]) {
            entries.push_back({CampCoordinates(c), n});
        }
        for (const Triple& t : MedianCut(entries, 56)) {
            camps.push_back(CampFromCoordinates(t));
        }
    }
    {
        std::vector<Entry> entries;
        for (const auto& [c, n] : counts[kOther]) {
            entries.push_back({Split(c), n});
        }
        // Slots the greys and camp colours leave unused go to the rest: at least 255 - 40 - 56 =
        // 159, and 245 with ten greys and no camp colours.
        const size_t room = 255 - greys.size() - camps.size();
        for (const Triple& t : MedianCut(entries, room)) {
            Colour c = Join(t);
            // An averaged colour must not fall into another kind.
            if (KindOf(c) != kOther) {
                c ^= 0x010000;
            }
            others.push_back(c);
        }
    }
    palette.insert(palette.end(), greys.begin(), greys.end());
    palette.insert(palette.end(), camps.begin(), camps.end());
    palette.insert(palette.end(), others.begin(), others.end());

    // Remembers the replacement for each colour, so the table is searched once per distinct colour
    // and not once per pixel.
    std::map<Colour, Colour> chosen;
    auto nearest = [](const std::vector<Colour>& table, Colour c) {
        const Triple t = Split(c);
        Colour best = table.empty() ? c : table[0];
        long bestDistance = -1;
        for (Colour p : table) {
            const Triple q = Split(p);
            // Green differences weigh most and blue least: 5 steps of green cost 100, 7 steps of
            // blue only 98.
            const long d = 3L * (q[0] - t[0]) * (q[0] - t[0]) + 4L * (q[1] - t[1]) * (q[1] - t[1]) +
                           2L * (q[2] - t[2]) * (q[2] - t[2]);
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = p;
            }
        }
        return best;
    };
    Image out(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Colour c = image.Get(x, y);
            auto found = chosen.find(c);
            if (found == chosen.end()) {
                Colour to = c;
                // Searching only the pixel's own table keeps a grey from picking up a tint, even
                // where a tinted entry would be closer.
                switch (KindOf(c)) {
                case kKey:
                    break;
                case kGrey:
                    to = nearest(greys, c);
                    break;
                case kCamp:
                    to = nearest(camps, c);
                    break;
                case kOther:
                    to = nearest(others.empty() ? greys : others, c);
                    break;
                }
                found = chosen.emplace(c, to).first;
            }
            out.Set(x, y, found->second);
        }
    }
    return out;
}

} // namespace wgpic
