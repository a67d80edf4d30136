/// @file
/// Scattering that repeats on the hex lattice.
#include "tools/pictures/hexgeom.h"

namespace wgpic {

std::vector<Point> ScatterPeriodic(float d, int count, float spacing, float reach, uint32_t seed)
{
    // Dart throwing in the unit period, distances measured on the torus.
    std::vector<Point> lattice;
    // The cap ends the search when spacing leaves no room, so fewer than count points may come
    // back.
    const int tries = count * 30;
    for (int t = 0; t < tries && static_cast<int>(lattice.size()) < count; ++t) {
        const float a = Random01(seed, t, 1), b = Random01(seed, t, 2);
        bool free = true;
        for (const Point& p : lattice) {
            float da = std::fabs(p.x - a), db = std::fabs(p.y - b);
            // Distances wrap round the period: 0.95 apart counts as 0.05.
            da = std::fmin(da, 1 - da);
            db = std::fmin(db, 1 - db);
            // Measure in pixels: the lattice is skewed.
            const Point q = PointOfLattice(da, db, 1);
            // The absolute values lost their relative sign, so both diagonals are tried and the
            // shorter counts. For da = db = 0.2 that is (-0.1, 0.15), not (0.3, 0.15).
            const Point r = PointOfLattice(-da, db, 1);
            const float d2 = std::fmin(q.x * q.x + q.y * q.y, r.x * r.x + r.y * r.y);
            if (d2 < spacing * spacing) {
                free = false;
                break;
            }
        }
        if (free) {
            lattice.push_back({a, b});
        }
    }
    std::vector<Point> out;
    for (const Point& p : lattice) {
        // Two periods each way cover the cell for a reach up to d / 2; copies keep cell
        // coordinates and may be negative.
        for (int i = -2; i <= 2; ++i) {
            for (int j = -2; j <= 2; ++j) {
                const Point q = PointOfLattice(p.x + i, p.y + j, d);
                if (q.x > -reach && q.x < d + reach && q.y > -reach && q.y < d + reach) {
                    out.push_back(q);
                }
            }
        }
    }
    return out;
}

} // namespace wgpic
