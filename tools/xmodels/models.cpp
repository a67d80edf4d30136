// The models: aircraft, helicopters, tracked and wheeled vehicles, guns, infantry, ships,
// hovercraft, submarines and missiles, each with its moving parts as animated bones.
#include "tools/xmodels/models.h"

#include <cmath>

#include "data/master_ids.h"

namespace xmodels {

namespace {

// Turns a weapon's kind, id and hover flag into an animated model and a book size for it.
// BuildModel picks one builder per family of weapons, and that builder fills a Model with a
// palette of materials, then bones from parent to child, then solids hung on those bones, and last
// the keys that move them. Pivots and solids are given in model space, with y up and the nose, bow
// or muzzle toward +z, so a child bone inherits its parent's motion without its shapes being
// written relative to it. Wheel, Rotor, Figure and GunTurret are shared pieces that work on the
// caller's Model by reference. Centring comes last, once the parts are in place.
constexpr float kPi = 3.14159265f;
using Profile = std::vector<std::array<float, 2>>;

/// The materials most models share.
struct Palette {
    // These are the numbers AddMaterial returned for one particular Model, so a palette must be
    // used with the Model it was made from and not carried over to another.
    int body, dark, rubber, glass, light, accent, skin;
};

// Only the dark material takes r, g and b, at 45 percent: the aircraft's 0.6, 0.65, 0.7 give about
// 0.27, 0.29, 0.32. The colours of rubber, glass, light, accent and skin are fixed, so they look
// alike on models of different families.
Palette MakePalette(Model& m, const std::string& texture, float r, float g, float b)
{
    Palette p;
    // The body is plain white and gets its look from the texture, so a builder changes the
    // camouflage by the file name and not by r, g, b. The values after the colour are the power,
    // the glowing share and the texture, in the order of Material's fields.
    p.body = m.AddMaterial({1.0f, 1.0f, 1.0f, 12.0f, 0.05f, texture});
    p.dark = m.AddMaterial({r * 0.45f, g * 0.45f, b * 0.45f, 10.0f, 0.02f, ""});
    p.rubber = m.AddMaterial({0.12f, 0.12f, 0.12f, 4.0f, 0.02f, ""});
    p.glass = m.AddMaterial({0.20f, 0.32f, 0.45f, 40.0f, 0.10f, ""});
    p.light = m.AddMaterial({0.85f, 0.85f, 0.82f, 12.0f, 0.05f, ""});
    p.accent = m.AddMaterial({0.70f, 0.18f, 0.12f, 12.0f, 0.08f, ""});
    p.skin = m.AddMaterial({0.86f, 0.68f, 0.52f, 6.0f, 0.05f, ""}); // unused ones are not written
    return p;
}

/// An oscillation between -a and a over @p period milliseconds.
std::vector<std::pair<uint32_t, float>> Sway(float a, uint32_t period)
{
    // The angles are in radians. Sway(0.12, 6000) gives 0 at 0, 0.12 at 1500, 0 at 3000, -0.12 at
    // 4500 and 0 at 6000. The first and last angles agree, so the movement repeats without a jump.
    // The quarters are whole-number divisions, so a period that is not a multiple of 4 is rounded
    // down slightly.
    return {{0, 0}, {period / 4, a}, {period / 2, 0}, {period * 3 / 4, -a}, {period, 0}};
}

/// A road wheel or tyre on its own spinning bone.
void Wheel(Model& m, int parent, const Palette& p, V3 centre, float radius, float width,
           const std::string& name, uint32_t period)
{
    // The bone's pivot is the wheel's centre, so the spin turns it on the spot. The caller must
    // pass a name not yet used in the model, because the viewer looks up a bone's frame by its
    // name.
    const int bone = m.AddBone(name, parent, centre);
    const float side = centre.x < 0 ? -1.0f : 1.0f;
    // The start is the inner face, and the solid grows outward on whichever side the wheel stands.
    // For a centre at x = -2.22 and a width of 0.14, side is -1, the start is -2.15 and the outer
    // face is -2.29. A centre at x = 0 counts as the right side.
    const V3 start = centre - V3{side * width / 2, 0, 0};
    m.Lathe(bone, p.rubber, start, {side, 0, 0},
            {{0, radius * 0.55f}, {0, radius}, {width, radius}, {width, radius * 0.55f}}, 14);
    m.Lathe(bone, p.dark, start + V3{side * width, 0, 0}, {side, 0, 0},
            {{0, radius * 0.55f}, {0.02f, radius * 0.5f}, {0.05f, 0.0f}}, 8);
    // A spoke shows the turning.
    m.Box(bone, p.light, centre + V3{side * width / 2, -0.04f, -radius * 0.45f},
          centre + V3{side * (width / 2 + 0.04f), 0.04f, radius * 0.45f});
    // Both sides spin about the same +x axis, not about their own outward direction, so left and
    // right wheels roll the same way.
    m.GetBone(bone).rotationKeys = SpinKeys({1, 0, 0}, period);
}

// ---------------------------------------------------------------------------------------------
// Aircraft.

ModelChoice Aircraft(int kind, int id)
{
    // The second value is the size this builder would like in the book. The generator takes the
    // smallest of it and two limits that keep the model in view, so raising it may have no effect
    // on a long model.
    ModelChoice c{{}, 2.0f};
    Model& m = c.model;
    const bool heavy = kind == WEAPON_KIND_BOMBER || kind == WEAPON_KIND_TRANSPORT_PLANE ||
                       kind == WEAPON_KIND_TANKER || kind == WEAPON_KIND_AEW_PLANE ||
                       kind == WEAPON_KIND_ASW_PLANE;
    const bool green = kind == WEAPON_KIND_ATTACKER || kind == WEAPON_KIND_VTOL;
    const Palette p = MakePalette(m, green ? "air_green.bmp" : "air_grey.bmp", 0.6f, 0.65f, 0.7f);
    const int frame = m.AddBone("Airframe", -1, {0, 0, 0});
    // The roll sits on the root bone, so the elevator, propellers and rotodome below it bank along
    // with the fuselage while they make their own movements.
    m.GetBone(frame).rotationKeys = RotationKeys({0, 0, 1}, Sway(0.12f, 6000));
    if (!heavy) {
        // The fuselage profile mixes distances from the middle and from the nose, and they must
        // stay in rising order: half + 2 has to be less than length - 3.5, which needs a length
        // above 11. At 16 the points are 0, 1.5, 10, 12.5, 14.8 and 16; at 13 they are 0, 1.5,
        // 8.5, 9.5, 11.8 and 13.
        const float length = kind == WEAPON_KIND_VTOL ? 13 : 16;
        const float half = length / 2;
        m.Lathe(frame, p.body, {0, 0, -half}, {0, 0, 1},
                {{0, 0.55f},
                 {1.5f, 0.75f},
                 {half + 2, 0.85f},
                 {length - 3.5f, 0.7f},
                 {length - 1.2f, 0.35f},
                 {length, 0.0f}},
                14, 0.85f);
        m.Lathe(frame, p.glass, {0, 0.55f, half - 5.2f}, {0, 0, 1},
                {{0, 0.0f}, {0.6f, 0.42f}, {2.2f, 0.45f}, {3.2f, 0.0f}}, 12, 0.9f);
        // Delta wing and tail planes.
        const float span =
            kind == WEAPON_KIND_ABM_PLANE || kind == WEAPON_KIND_INTERCEPTOR ? 5.5f : 5.0f;
        m.Plate(frame, p.body, {{-0.6f, 2.5f}, {-span, -3.0f}, {-span, -4.2f}, {-0.6f, -4.0f}},
                -0.1f, 0.18f);
        // This mirrors the left wing, but its points are listed in the other order, so both
        // outlines run the same way round. The tail planes below follow the same pattern.
        m.Plate(frame, p.body, {{0.6f, 2.5f}, {0.6f, -4.0f}, {span, -4.2f}, {span, -3.0f}}, -0.1f,
                0.18f);
        // The hinge lies at z = -half + 0.8, inside the planes' own chord, so they tilt about a
        // line through themselves. At a length of 16 that is z = -7.2, with the planes reaching
        // from -5.8 to -8.4. Their 3000 ms swing fits twice into the airframe's 6000 ms roll.
        const int elevator = m.AddBone("Elevator", frame, {0, 0, -half + 0.8f});
        m.Plate(elevator, p.body,
                {{-0.5f, -half + 2.2f},
                 {-2.6f, -half + 0.2f},
                 {-2.6f, -half - 0.4f},
                 {-0.5f, -half + 0.2f}},
                0.1f, 0.12f);
        m.Plate(elevator, p.body,
                {{0.5f, -half + 2.2f},
                 {0.5f, -half + 0.2f},
                 {2.6f, -half - 0.4f},
                 {2.6f, -half + 0.2f}},
                0.1f, 0.12f);
        m.GetBone(elevator).rotationKeys = RotationKeys({1, 0, 0}, Sway(0.15f, 3000));
        const bool twinFins = kind == WEAPON_KIND_FIGHTER || kind == WEAPON_KIND_FIGHTER_ATTACK ||
                              kind == WEAPON_KIND_INTERCEPTOR;
        for (float x : twinFins ? std::vector<float>{-1.0f, 1.0f} : std::vector<float>{0.0f}) {
            // A fin's outline points are (z, y), unlike a plate's (x, z), and the sideways place
            // is the separate x argument. The loop draws a pair at -1 and 1 or a single fin at 0.
            m.Fin(frame, p.body,
                  {{-half + 3.5f, 0.6f},
                   {-half + 0.6f, 3.2f},
                   {-half - 0.2f, 3.2f},
                   {-half + 0.3f, 0.6f}},
                  x, 0.14f);
        }
        // The nozzle begins 0.6 behind the fuselage and is 0.8 long, so its last 0.2 sits inside
        // the tail and leaves no gap.
        m.Lathe(frame, p.dark, {0, 0, -half - 0.6f}, {0, 0, 1}, {{0, 0.5f}, {0.8f, 0.6f}}, 12);
        if (kind == WEAPON_KIND_ATTACKER || kind == WEAPON_KIND_FIGHTER_ATTACK) {
            for (float x : {-2.8f, 2.8f}) {
                m.Lathe(frame, p.light, {x, -0.5f, -1.5f}, {0, 0, 1},
                        {{0, 0.0f}, {0.4f, 0.2f}, {2.6f, 0.2f}, {3.0f, 0.0f}}, 8);
            }
        }
        if (kind == WEAPON_KIND_EW_PLANE || kind == WEAPON_KIND_RECON_PLANE) {
            m.Lathe(frame, p.light, {0, -0.8f, -2.0f}, {0, 0, 1},
                    {{0, 0.0f}, {0.5f, 0.35f}, {4.0f, 0.35f}, {4.5f, 0.0f}}, 10);
        }
        (void)id;
        // The small aircraft are complete here. The code below is for the heavy kinds alone and
        // declares its own length, half and span with other values.
        return c;
    }
    // Large aircraft: a long fuselage, straight or swept wings with engines.
    const float length = kind == WEAPON_KIND_BOMBER ? 34 : 30;
    const float half = length / 2;
    m.Lathe(
        frame, p.body, {0, 0, -half}, {0, 0, 1},
        {{0, 0.3f}, {4, 1.3f}, {8, 1.8f}, {length - 6, 1.8f}, {length - 2, 1.3f}, {length, 0.0f}},
        16);
    m.Lathe(frame, p.glass, {0, 0.9f, half - 4.2f}, {0, 0, 1},
            {{0, 0.0f}, {0.8f, 0.7f}, {1.6f, 0.0f}}, 10);
    // Sweep is how far the wing tip lies behind the root, measured along z. The bomber's leading
    // edge runs from z = 3 at the root to -4 at the tip, the others' from 3 to 1.
    const float sweep = kind == WEAPON_KIND_BOMBER ? 7.0f : 2.0f;
    const float span = kind == WEAPON_KIND_BOMBER ? 17.0f : 16.0f;
    m.Plate(frame, p.body,
            {{-1.2f, 3.0f}, {-span, 3.0f - sweep}, {-span, 1.2f - sweep}, {-1.2f, -2.5f}}, 0.6f,
            0.35f);
    m.Plate(frame, p.body,
            {{1.2f, 3.0f}, {1.2f, -2.5f}, {span, 1.2f - sweep}, {span, 3.0f - sweep}}, 0.6f, 0.35f);
    m.Plate(frame, p.body,
            {{-0.8f, -half + 4.5f}, {-6.0f, -half + 1.0f}, {-6.0f, -half}, {-0.8f, -half + 1.0f}},
            1.0f, 0.2f);
    m.Plate(frame, p.body,
            {{0.8f, -half + 4.5f}, {0.8f, -half + 1.0f}, {6.0f, -half}, {6.0f, -half + 1.0f}}, 1.0f,
            0.2f);
    m.Fin(frame, p.body,
          {{-half + 6, 1.4f}, {-half + 1.5f, 6.5f}, {-half, 6.5f}, {-half + 0.5f, 1.2f}}, 0, 0.25f);
    const bool propellers = kind == WEAPON_KIND_TRANSPORT_PLANE || kind == WEAPON_KIND_ASW_PLANE;
    int engine = 0;
    for (float x : {-9.5f, -5.0f, 5.0f, 9.5f}) {
        // Moves an engine back in step with the wing's sweep so that it stays near the leading
        // edge. For the outer engine at 9.5, the bomber gives 2.5 - 7 * 9.5 / 17, about -1.4, and
        // the others 2.5 - 2 * 9.5 / 16, about 1.3.
        const float z = 2.5f - sweep * std::fabs(x) / span;
        m.Lathe(frame, p.dark, {x, 0.1f, z - 3.0f}, {0, 0, 1},
                {{0, 0.5f}, {0.5f, 0.8f}, {3.5f, 0.8f}, {4.2f, 0.6f}}, 12);
        if (propellers) {
            // The propeller is a bone of its own just ahead of the engine, whose front ends at z +
            // 1.2, so it can spin while the engine stays still. The engine number in the name
            // keeps the four bones apart.
            const int prop =
                m.AddBone("Propeller" + std::to_string(engine), frame, {x, 0.1f, z + 1.5f});
            m.Lathe(prop, p.dark, {x, 0.1f, z + 1.2f}, {0, 0, 1}, {{0, 0.3f}, {0.6f, 0.0f}}, 8);
            for (int blade = 0; blade < 4; ++blade) {
                const float a = blade * kPi / 2;
                const V3 dir = {std::cos(a), std::sin(a), 0};
                m.Box(prop, p.rubber, V3{x, 0.1f, z + 1.3f} + dir * 0.2f + V3{-0.12f, -0.12f, 0},
                      V3{x, 0.1f, z + 1.4f} + dir * 2.0f + V3{0.12f, 0.12f, 0});
            }
            m.GetBone(prop).rotationKeys = SpinKeys({0, 0, 1}, 300);
        }
        // Counts engines with and without propellers, so the number in a propeller's name matches
        // its place from left to right.
        ++engine;
    }
    if (kind == WEAPON_KIND_AEW_PLANE) {
        const int dome = m.AddBone("Rotodome", frame, {0, 3.2f, -3.0f});
        // The post belongs to the airframe and the dome to its own bone. The post runs along the
        // dome's axis, so the dome turns above it without sliding off.
        m.Rod(frame, p.dark, {0, 1.6f, -3.0f}, {0, 2.9f, -3.0f}, 0.3f);
        m.Lathe(dome, p.light, {0, 2.9f, -3.0f}, {0, 1, 0},
                {{0, 0.0f}, {0.05f, 4.5f}, {0.6f, 4.5f}, {0.7f, 0.0f}}, 24);
        // A plain disc looks the same at every angle, so this strip makes its turning visible. It
        // lies near the rim, 3.8 to 4.4 from the axis, and just above the dome's highest point at
        // y = 3.6.
        m.Box(dome, p.accent, {-0.3f, 3.62f, 0.8f}, {0.3f, 3.64f, 1.4f});
        m.GetBone(dome).rotationKeys = SpinKeys({0, 1, 0}, 8000);
    }
    if (kind == WEAPON_KIND_TANKER) {
        // The boom slopes down and back from under the fuselage and ends 2 behind the tail: with a
        // half length of 15 it runs from z = -11 to -17.
        m.Rod(frame, p.dark, {0, -1.2f, -half + 4}, {0, -3.0f, -half - 2}, 0.18f);
    }
    return c;
}

// ---------------------------------------------------------------------------------------------
// Helicopters.

void Rotor(Model& m, int bone, const Palette& p, V3 hub, float radius, int blades)
{
    // The hub passed in must be the pivot of the bone passed in, as it is in Helicopter; otherwise
    // the blades would swing round a point beside the mast.
    m.Lathe(bone, p.dark, hub - V3{0, 0.2f, 0}, {0, 1, 0},
            {{0, 0.35f}, {0.4f, 0.25f}, {0.5f, 0.0f}}, 10);
    for (int b = 0; b < blades; ++b) {
        const float a = b * 2 * kPi / blades;
        const V3 dir = {std::cos(a), 0, std::sin(a)};
        // This is the blade's direction turned a quarter turn in the x-z plane. Steps of 0.22
        // along it to either side give the blade's four corners, so each blade is 0.44 wide
        // whatever its angle. For the first blade dir is (1, 0, 0) and side is (0, 0, 1).
        const V3 side = {-dir.z, 0, dir.x};
        const V3 root = hub + dir * 0.3f, tip = hub + dir * radius;
        m.Plate(bone, p.rubber,
                {{root.x - side.x * 0.22f, root.z - side.z * 0.22f},
                 {tip.x - side.x * 0.22f, tip.z - side.z * 0.22f},
                 {tip.x + side.x * 0.22f, tip.z + side.z * 0.22f},
                 {root.x + side.x * 0.22f, root.z + side.z * 0.22f}},
                hub.y, 0.06f);
    }
}

// Builds two layouts: the heavy kind has a long body with two main rotors and no tail boom, the
// others a short body with one main rotor, a boom and a tail rotor. Attack helicopters also get
// stub wings, pods and a moving gun.
ModelChoice Helicopter(int kind, int)
{
    ModelChoice c{{}, 1.8f};
    Model& m = c.model;
    const Palette p = MakePalette(m, "air_green.bmp", 0.5f, 0.55f, 0.4f);
    const int body = m.AddBone("Fuselage", -1, {0, 0, 0});
    const bool heavy = kind == WEAPON_KIND_HEAVY_HELI;
    const bool attack = kind == WEAPON_KIND_ATTACK_HELI;
    const float length = heavy ? 15 : 9;
    m.Lathe(
        body, p.body, {0, 0, -length / 2}, {0, 0, 1},
        {{0, 1.0f}, {1.0f, 1.3f}, {length - 2.5f, 1.35f}, {length - 0.8f, 0.9f}, {length, 0.0f}},
        16, attack ? 0.9f : 1.15f);
    m.Lathe(body, p.glass, {0, 0.35f, length / 2 - 2.6f}, {0, 0, 1},
            {{0, 0.0f}, {0.5f, 0.9f}, {1.9f, 0.85f}, {2.4f, 0.0f}}, 12, 0.9f);
    if (!heavy) {
        // The boom starts 5.5 behind the body and is 5.6 long, so it overlaps the body by 0.1. For
        // the body of length 9 it runs from z = -10 to -4.4, while the body's rear is at -4.5.
        m.Lathe(body, p.body, {0, 0.4f, -length / 2 - 5.5f}, {0, 0, 1}, {{0, 0.25f}, {5.6f, 0.6f}},
                10);
        m.Fin(body, p.body,
              {{-length / 2 - 5.4f, 0.4f},
               {-length / 2 - 6.2f, 2.2f},
               {-length / 2 - 5.5f, 2.2f},
               {-length / 2 - 4.6f, 0.4f}},
              0, 0.12f);
        const int tail = m.AddBone("TailRotor", body, {0.3f, 1.6f, -length / 2 - 5.6f});
        for (int b = 0; b < 2; ++b) {
            const float a = b * kPi;
            const V3 dir = {0, std::cos(a), std::sin(a)};
            m.Box(tail, p.rubber, V3{0.3f, 1.6f, -length / 2 - 5.6f} + V3{-0.04f, -0.1f, -0.1f},
                  V3{0.38f, 1.6f, -length / 2 - 5.6f} + dir * 1.1f + V3{0, 0.1f, 0.1f});
        }
        m.GetBone(tail).rotationKeys = SpinKeys({1, 0, 0}, 200);
    }
    // The heavy layout puts its hubs at z = 5.5 and -6. With blades 7 long the two discs overlap
    // between z = -1.5 and 1, which is why the rear hub is placed 0.8 higher below. Bringing both
    // to one height would let the blades pass through each other.
    const std::vector<float> rotors =
        heavy ? std::vector<float>{length / 2 - 2, -length / 2 + 1.5f} : std::vector<float>{0.3f};
    for (size_t r = 0; r < rotors.size(); ++r) {
        const V3 hub = {0, 2.0f + (r == 1 ? 0.8f : 0.0f), rotors[r]};
        m.Rod(body, p.dark, {0, 1.0f, rotors[r]}, hub, 0.18f, 8);
        if (r == 1) {
            // The housing that carries the rear rotor. It ends at y = 2.6, a little below that
            // rotor's hub at 2.8.
            m.Box(body, p.body, {-0.7f, 0.5f, rotors[r] - 1.5f}, {0.7f, 2.6f, rotors[r] + 1.0f},
                  0.2f, 0.3f);
        }
        const int rotor = m.AddBone("MainRotor" + std::to_string(r), body, hub);
        Rotor(m, rotor, p, hub, heavy ? 7.0f : 5.5f, heavy ? 3 : 4);
        // The front rotor turns about +y and the rear one about -y, so the two run in opposite
        // directions. A single rotor has index 0 and takes the first case.
        m.GetBone(rotor).rotationKeys = SpinKeys({0, r == 0 ? 1.0f : -1.0f, 0}, 600);
    }
    if (attack) {
        for (float x : {-1.0f, 1.0f}) {
            m.Plate(body, p.body,
                    {{x * 0.8f, 0.8f}, {x * 0.8f, -0.6f}, {x * 2.6f, -0.5f}, {x * 2.6f, 0.6f}},
                    -0.3f, 0.12f);
            m.Lathe(body, p.light, {x * 2.4f, -0.65f, -0.9f}, {0, 0, 1},
                    {{0, 0.3f}, {1.6f, 0.3f}, {1.9f, 0.0f}}, 8);
        }
        // The pivot is the rear end of the barrel, so the gun swings from its mounting under the
        // nose, half a radian to either side.
        const int gun = m.AddBone("ChinGun", body, {0, -0.9f, length / 2 - 1.3f});
        m.Rod(gun, p.dark, {0, -0.9f, length / 2 - 1.3f}, {0, -0.9f, length / 2 + 0.8f}, 0.08f, 6);
        m.GetBone(gun).rotationKeys = RotationKeys({0, 1, 0}, Sway(0.5f, 4000));
    }
    for (float x : {-0.9f, 0.9f}) {
        m.Rod(body, p.dark, {x, -1.6f, -2.0f}, {x, -1.6f, 2.2f}, 0.08f, 6);
        m.Rod(body, p.dark, {x, -1.6f, 1.2f}, {x * 0.7f, -0.9f, 1.0f}, 0.06f, 6);
        m.Rod(body, p.dark, {x, -1.6f, -1.2f}, {x * 0.7f, -0.9f, -1.0f}, 0.06f, 6);
    }
    return c;
}

// ---------------------------------------------------------------------------------------------
// Ground vehicles.

ModelChoice Tracked(int kind, int id)
{
    ModelChoice c{{}, 1.6f};
    Model& m = c.model;
    // Even ids get sand and odd ids green, so neighbouring ids differ in the book. Wheeled uses
    // the opposite pairing.
    const Palette p =
        MakePalette(m, id % 2 == 0 ? "camo_sand.bmp" : "camo_green.bmp", 0.45f, 0.5f, 0.3f);
    const int hull = m.AddBone("Hull", -1, {0, 0, 0});
    const float length = kind == WEAPON_KIND_AA_VEHICLE ? 6.6f : 7.6f;
    const float half = length / 2;
    m.Box(hull, p.body, {-1.35f, 0.55f, -half}, {1.35f, 1.45f, half}, 0.1f, 0.0f);
    // The sloping front. The box is 1.2 long and its top is shortened by 0.6 at both ends, which
    // leaves a top of no length: the box becomes a wedge with its ridge at z = half + 0.3.
    m.Box(hull, p.body, {-1.3f, 0.55f, half - 0.3f}, {1.3f, 1.1f, half + 0.9f}, 0.0f, 0.6f);
    for (float x : {-1.0f, 1.0f}) {
        // Only the middle of the track is multiplied by the side; the 0.4 to either side is added
        // afterwards. So the low corner keeps the smaller x on the left too: -2.15 to -1.35, and
        // on the right 1.35 to 2.15.
        m.Box(hull, p.rubber, {x * 1.75f - 0.4f, 0.05f, -half - 0.1f},
              {x * 1.75f + 0.4f, 1.0f, half + 0.4f});
        m.Box(hull, p.body, {x * 1.75f - 0.45f, 1.0f, -half - 0.2f},
              {x * 1.75f + 0.45f, 1.12f, half + 0.5f});
        for (int w = 0; w < 6; ++w) {
            // Six wheels have five gaps, so the spacing is a fifth of the span. At a length of 7.6
            // they stand from z = -3.25 to 3.65, 1.38 apart. Their inner faces at x = 2.15 just
            // touch the track's outer side.
            const float z = -half + 0.55f + w * (length - 0.7f) / 5;
            Wheel(m, hull, p, {x * 2.22f, 0.42f, z}, 0.36f, 0.14f,
                  std::string(x < 0 ? "WheelL" : "WheelR") + std::to_string(w), 1400);
        }
    }
    const int turret = m.AddBone("Turret", hull, {0, 1.45f, -0.3f});
    m.GetBone(turret).rotationKeys = RotationKeys({0, 1, 0}, Sway(0.7f, 9000));
    // The gun hangs below the turret, so it is raised in whatever direction the turret points. The
    // pivot is the same for the kinds below although their barrels start at different places; the
    // solids are in model space, so moving the pivot changes the point they tilt about, not where
    // they rest.
    const int gun = m.AddBone("Gun", turret, {0, 2.0f, 1.3f});
    // By the usual rule for a turn about x, a negative angle lifts the +z end, here the muzzle.
    // The gun rises by 0.18 radians, about 10 degrees, in two seconds and then sinks back more
    // slowly.
    m.GetBone(gun).rotationKeys =
        RotationKeys({1, 0, 0}, {{0, 0}, {2000, -0.18f}, {4500, -0.05f}, {7000, 0}});
    switch (kind) {
    case WEAPON_KIND_SP_GUN:
        m.Box(turret, p.body, {-1.2f, 1.45f, -2.8f}, {1.2f, 2.7f, 1.4f}, 0.15f, 0.2f);
        m.Rod(gun, p.dark, {0, 2.0f, 1.3f}, {0, 2.0f, 7.2f}, 0.12f);
        m.Lathe(gun, p.dark, {0, 2.0f, 6.6f}, {0, 0, 1}, {{0, 0.22f}, {0.7f, 0.22f}}, 10);
        break;
    case WEAPON_KIND_AA_VEHICLE: {
        m.Box(turret, p.body, {-1.1f, 1.45f, -1.6f}, {1.1f, 2.3f, 1.3f}, 0.2f, 0.2f);
        for (float x : {-1.25f, 1.25f}) {
            m.Rod(gun, p.dark, {x, 2.0f, 0.8f}, {x, 2.0f, 4.0f}, 0.07f, 8);
        }
        // The radar is a child of the turret, so its spin adds to the turret's traverse. Its post
        // stays on the turret bone and does not spin.
        const int radar = m.AddBone("Radar", turret, {0, 2.9f, -1.0f});
        m.Rod(turret, p.dark, {0, 2.3f, -1.0f}, {0, 2.9f, -1.0f}, 0.1f, 6);
        m.Box(radar, p.light, {-0.9f, 2.85f, -1.1f}, {0.9f, 3.35f, -0.95f});
        m.GetBone(radar).rotationKeys = SpinKeys({0, 1, 0}, 2500);
        break;
    }
    case WEAPON_KIND_IFV:
        m.Box(turret, p.body, {-0.9f, 1.45f, -1.0f}, {0.9f, 2.1f, 1.0f}, 0.2f, 0.2f);
        m.Rod(gun, p.dark, {0, 1.8f, 1.0f}, {0, 1.8f, 3.6f}, 0.07f, 8);
        m.Box(turret, p.light, {0.9f, 1.6f, -0.6f}, {1.3f, 2.0f, 0.6f});
        break;
    case WEAPON_KIND_SP_SAM:
        m.Box(turret, p.body, {-1.0f, 1.45f, -1.2f}, {1.0f, 2.0f, 1.0f}, 0.2f, 0.2f);
        for (float x : {-0.6f, 0.6f}) {
            // The missile boxes are on the gun bone, so the keys that raise a barrel on the other
            // vehicles raise the boxes here.
            m.Box(gun, p.light, {x - 0.35f, 2.0f, -1.5f}, {x + 0.35f, 2.6f, 1.8f});
        }
        break;
    default:
        m.Box(turret, p.body, {-1.3f, 1.45f, -2.2f}, {1.3f, 2.25f, 1.5f}, 0.25f, 0.3f);
        m.Lathe(turret, p.dark, {0.6f, 2.25f, -0.8f}, {0, 1, 0},
                {{0, 0.35f}, {0.3f, 0.3f}, {0.35f, 0.0f}}, 10);
        m.Rod(gun, p.dark, {0, 2.0f, 1.3f}, {0, 2.0f, 6.6f}, kind == WEAPON_KIND_MBT ? 0.1f : 0.08f,
              10);
        m.Lathe(gun, p.body, {0, 2.0f, 1.2f}, {0, 0, 1}, {{0, 0.32f}, {0.8f, 0.28f}, {1.2f, 0.0f}},
                10);
        m.Lathe(gun, p.dark, {0, 2.0f, 3.6f}, {0, 0, 1}, {{0, 0.17f}, {0.7f, 0.17f}}, 10);
        break;
    }
    return c;
}

// Builds three layouts on one chassis: armoured cars, which return early with a turret; trucks
// with a cab and the load of their kind; and the bus, id 327, which shares the trucks' path.
ModelChoice Wheeled(int kind, int id)
{
    ModelChoice c{{}, 1.6f};
    Model& m = c.model;
    const bool civil = id == 327;
    const Palette p =
        MakePalette(m, civil ? "civil.bmp" : (id % 2 == 0 ? "camo_green.bmp" : "camo_sand.bmp"),
                    0.45f, 0.5f, 0.3f);
    const int hull = m.AddBone("Chassis", -1, {0, 0, 0});
    const float length = kind == WEAPON_KIND_BM_VEHICLE ? 11.0f : 7.5f;
    const float half = length / 2;
    // The civilian transport is of the personnel carriers' kind but carries no weapon: a bus.
    const bool armoured = !civil && (kind == WEAPON_KIND_APC || kind == WEAPON_KIND_RECON_CAR ||
                                     kind == WEAPON_KIND_TANK_DESTROYER);
    const int axles = length > 9 ? 4 : 3;
    for (int a = 0; a < axles; ++a) {
        // Spreads the axles evenly from 1.0 behind the front to 1.2 ahead of the rear. Three axles
        // at a length of 7.5 stand at z = 2.75, 0.1 and -2.55. There must be at least two axles,
        // since the spacing divides by their number less one.
        const float z = half - 1.0f - a * (length - 2.2f) / (axles - 1);
        for (float x : {-1.0f, 1.0f}) {
            Wheel(m, hull, p, {x * 1.25f, 0.55f, z}, 0.55f, 0.4f,
                  std::string(x < 0 ? "TyreL" : "TyreR") + std::to_string(a), 1200);
        }
    }
    if (armoured) {
        m.Box(hull, p.body, {-1.25f, 0.6f, -half}, {1.25f, 1.9f, half - 0.8f}, 0.25f, 0.0f);
        // The nose of the armoured body: 1.4 long with 0.7 taken from both ends of its top, so it
        // closes to a ridge. The box before it ends where this one begins, at half - 0.8.
        m.Box(hull, p.body, {-1.25f, 0.6f, half - 0.8f}, {1.25f, 1.5f, half + 0.6f}, 0.1f, 0.7f);
        const int turret = m.AddBone("Turret", hull, {0, 1.9f, 0.3f});
        m.Box(turret, p.body, {-0.7f, 1.9f, -0.6f}, {0.7f, 2.4f, 0.9f}, 0.15f, 0.15f);
        m.GetBone(turret).rotationKeys = RotationKeys({0, 1, 0}, Sway(0.8f, 8000));
        const float barrel = kind == WEAPON_KIND_TANK_DESTROYER ? 4.8f : 2.4f;
        m.Rod(turret, p.dark, {0, 2.15f, 0.9f}, {0, 2.15f, 0.9f + barrel},
              kind == WEAPON_KIND_TANK_DESTROYER ? 0.1f : 0.06f, 8);
        if (kind == WEAPON_KIND_TANK_DESTROYER) {
            for (float x : {-0.85f, 0.85f}) {
                m.Lathe(turret, p.light, {x, 2.3f, -0.6f}, {0, 0, 1}, {{0, 0.13f}, {1.6f, 0.13f}},
                        8);
            }
        }
        return c;
    }
    // A cab and a chassis carrying the mission's load.
    m.Box(hull, p.dark, {-1.0f, 0.6f, -half}, {1.0f, 1.0f, half});
    m.Box(hull, p.body, {-1.2f, 1.0f, half - 2.0f}, {1.2f, 2.6f, half}, 0.1f, 0.1f);
    m.Box(hull, p.glass, {-1.0f, 1.9f, half - 0.02f}, {1.0f, 2.4f, half + 0.05f});
    // The front end of the load, 0.1 behind the cab's rear wall, so loads that stop at this value
    // keep clear of the cab.
    const float bed = half - 2.1f;
    switch (kind) {
    case WEAPON_KIND_ROCKET_LAUNCHER:
    case WEAPON_KIND_SSM_VEHICLE:
    case WEAPON_KIND_SAM_VEHICLE:
    case WEAPON_KIND_ASHM_VEHICLE: {
        // The pivot is near the rear of the chassis, so when the launcher is raised its front
        // lifts over the cab and its rear end stays almost in place.
        const int launcher = m.AddBone("Launcher", hull, {0, 1.3f, -half + 0.5f});
        const bool pods = kind == WEAPON_KIND_ROCKET_LAUNCHER;
        const int tubes = pods ? 2 : (kind == WEAPON_KIND_SAM_VEHICLE ? 4 : 2);
        for (int t = 0; t < tubes; ++t) {
            // Centres the row on x = 0. Four tubes 0.62 apart stand at -0.93, -0.31, 0.31 and
            // 0.93; two pods 1.0 apart stand at -0.5 and 0.5. Dividing by 2.0f matters: a
            // whole-number division would turn 3 / 2 into 1 and shift the row sideways.
            const float x = (t - (tubes - 1) / 2.0f) * (pods ? 1.0f : 0.62f);
            if (pods) {
                m.Box(launcher, p.body, {x - 0.45f, 1.3f, -half + 0.4f}, {x + 0.45f, 2.2f, bed});
                for (int r = 0; r < 3; ++r) {
                    for (int k = 0; k < 2; ++k) {
                        // Six dark openings, three rows of two, drawn as thin plates 0.02 in front
                        // of the pod's face. Level with the face they would share its plane and
                        // not show reliably.
                        m.Box(launcher, p.rubber, {x - 0.35f + k * 0.4f, 1.4f + r * 0.27f, bed},
                              {x - 0.05f + k * 0.4f, 1.62f + r * 0.27f, bed + 0.02f});
                    }
                }
            } else {
                // The length is chosen so that the tube ends at the bed's front: starting at -half
                // + 0.3 and running bed + half - 0.3 brings it to z = bed. With a half length of
                // 3.75 that is from -3.45 to 1.65.
                m.Lathe(launcher, kind == WEAPON_KIND_SAM_VEHICLE ? p.light : p.body,
                        {x, 1.65f, -half + 0.3f}, {0, 0, 1},
                        {{0, 0.28f}, {bed + half - 0.3f, 0.28f}}, 12);
            }
        }
        // Two equal angles in a row make a pause: the launcher rises for 2.5 seconds to about 32
        // degrees, stays there for 3 seconds and comes down by 8 seconds.
        m.GetBone(launcher).rotationKeys =
            RotationKeys({1, 0, 0}, {{0, 0}, {2500, -0.55f}, {5500, -0.55f}, {8000, 0}});
        break;
    }
    case WEAPON_KIND_BM_VEHICLE: {
        const int erector = m.AddBone("Erector", hull, {0, 1.3f, -half + 0.6f});
        m.Lathe(erector, p.light, {0, 1.75f, -half + 0.2f}, {0, 0, 1},
                {{0, 0.5f}, {length - 3.2f, 0.55f}, {length - 2.4f, 0.3f}, {length - 2.0f, 0.0f}},
                14);
        m.Box(erector, p.dark, {-0.65f, 1.1f, -half + 0.4f}, {0.65f, 1.3f, bed});
        // The same rise, pause and return as the launchers, but to 1.35 radians, about 77 degrees,
        // so the missile stands nearly upright.
        m.GetBone(erector).rotationKeys =
            RotationKeys({1, 0, 0}, {{0, 0}, {3000, -1.35f}, {6500, -1.35f}, {9500, 0}});
        break;
    }
    case WEAPON_KIND_RADAR_VEHICLE: {
        m.Box(hull, p.body, {-1.15f, 1.0f, -half}, {1.15f, 2.5f, bed});
        m.Rod(hull, p.dark, {0, 2.5f, -1.0f}, {0, 3.6f, -1.0f}, 0.14f, 8);
        const int radar = m.AddBone("Antenna", hull, {0, 3.8f, -1.0f});
        m.Box(radar, p.light, {-1.8f, 3.5f, -1.1f}, {1.8f, 4.3f, -0.9f});
        m.GetBone(radar).rotationKeys = SpinKeys({0, 1, 0}, 4000);
        break;
    }
    case WEAPON_KIND_HEADQUARTERS: {
        m.Box(hull, p.body, {-1.15f, 1.0f, -half}, {1.15f, 2.6f, bed});
        // A whip antenna of six bones that bends smoothly: each vertex feels up to four.
        const int first = m.BoneCount();
        // Starts the chain at the chassis. In the loop the variable becomes the bone just added,
        // so each joint hangs on the one below and the small swings add up toward the tip. The
        // periods grow from 2600 to 3600 ms, so the joints drift out of step and the bend changes
        // shape.
        int parent = hull;
        const float base = 2.6f, step = 0.6f;
        for (int s = 0; s < 6; ++s) {
            parent = m.AddBone("Whip" + std::to_string(s), parent,
                               {0.8f, base + s * step, -half + 0.4f});
            m.GetBone(parent).rotationKeys = RotationKeys({1, 0, 0}, Sway(0.12f, 2600 + 200 * s));
        }
        // Marks where the antenna's vertices begin. Blend later replaces the weights of everything
        // from here to the end of the list, so no other solid may be added in between. It is also
        // why naming the hull as the bone for these solids has no lasting effect.
        const size_t from = m.VertexCount();
        m.Lathe(hull, p.rubber, {0.8f, base, -half + 0.4f}, {0, 1, 0},
                {{0, 0.05f}, {step * 6, 0.03f}, {step * 6 + 0.05f, 0.0f}}, 6);
        for (int s = 1; s < 6; ++s) {
            m.Lathe(hull, p.rubber, {0.8f, base + step * s - 0.001f, -half + 0.4f}, {0, 1, 0},
                    {{0, 0.0f}, {0.002f, 0.0f}}, 3);
        }
        m.Blend(from, [&](V3 pos) {
            // The height counted in joints: 0 at the foot and 6 at the top of the sixth joint.
            // Joint s covers s to s + 1, so its middle is at s + 0.5.
            const float t = (pos.y - base) / step;
            std::vector<Weight> w;
            float total = 0;
            for (int s = 0; s < 6; ++s) {
                // A joint's pull falls off evenly with the distance from its middle and ends at
                // 1.6. At t = 3 joints 1 to 4 are in reach, with 0.1, 1.1, 1.1 and 0.1. A reach of
                // 1.6 to both sides can cover no more than four middles that are 1 apart.
                const float d = std::fabs(t - s - 0.5f);
                if (d < 1.6f) {
                    w.push_back({first + s, 1.6f - d});
                    total += 1.6f - d;
                }
            }
            if (w.size() > 4) {
                w.resize(4);
            }
            // The sum is taken afresh after the limit to four, so that the weights kept add up to
            // 1. For the example of 0.1, 1.1, 1.1 and 0.1 the total is 2.4 and the shares are
            // about 0.04, 0.46, 0.46 and 0.04. From the foot to the tip t runs from 0 to about
            // 6.08, where a joint is within reach, so the total is above zero.
            total = 0;
            for (const Weight& x : w) {
                total += x.weight;
            }
            for (Weight& x : w) {
                x.weight /= total;
            }
            return w;
        });
        break;
    }
    default: // supply and transport trucks, and the civilians' bus
        m.Box(hull, p.body, {-1.2f, 1.0f, -half}, {1.2f, 2.7f, bed}, 0.05f, 0.0f);
        m.Box(hull, p.dark, {-1.22f, 1.05f, -half - 0.02f}, {1.22f, 1.15f, bed});
        if (civil) {
            // A row of windows along each side and across the back.
            for (float x : {-1.23f, 1.21f}) {
                for (int w = 0; w < 4; ++w) {
                    // Four windows divide the side evenly. With a length of 7.5 they start at z =
                    // -3.45, -2.2, -0.95 and 0.3, and the last ends at 1.1, short of the body's
                    // front at 1.65. They stand out from the wall by 0.01 to 0.03 so that the
                    // glass is not hidden in it.
                    const float z = -half + 0.3f + w * (bed + half - 0.4f) / 4;
                    m.Box(hull, p.glass, {x, 1.85f, z}, {x + 0.02f, 2.45f, z + 0.8f});
                }
            }
            m.Box(hull, p.glass, {-0.9f, 1.85f, -half - 0.05f}, {0.9f, 2.45f, -half - 0.02f});
        }
        break;
    }
    return c;
}

// Builds a wheeled carriage with two spread trails, and on it either a twin gun that turns and
// elevates or a single barrel that recoils at a fixed elevation.
ModelChoice TowedGun(int kind, int)
{
    ModelChoice c{{}, 1.5f};
    Model& m = c.model;
    const Palette p = MakePalette(m, "camo_green.bmp", 0.45f, 0.5f, 0.3f);
    const int carriage = m.AddBone("Carriage", -1, {0, 0, 0});
    for (float x : {-1.0f, 1.0f}) {
        Wheel(m, carriage, p, {x * 1.1f, 0.5f, 0}, 0.5f, 0.3f, x < 0 ? "WheelL" : "WheelR", 3000);
        m.Rod(carriage, p.dark, {x * 0.3f, 0.6f, -0.2f}, {x * 1.0f, 0.1f, -4.0f}, 0.09f, 6);
    }
    m.Box(carriage, p.body, {-0.9f, 0.6f, -0.5f}, {0.9f, 1.0f, 0.6f});
    const int cradle = m.AddBone("Cradle", carriage, {0, 1.1f, 0});
    if (kind == WEAPON_KIND_TOWED_AA) {
        m.Box(cradle, p.body, {-0.6f, 1.0f, -0.6f}, {0.6f, 1.5f, 0.6f});
        // Turning and elevating are split over two bones: the cradle swings about y and the
        // barrels, its child, tilt about x. The tilt therefore follows the direction the cradle
        // faces.
        const int barrels = m.AddBone("Barrels", cradle, {0, 1.4f, 0});
        for (float x : {-0.35f, 0.35f}) {
            m.Rod(barrels, p.dark, {x, 1.4f, 0}, {x, 1.4f, 3.2f}, 0.06f, 6);
        }
        m.GetBone(barrels).rotationKeys =
            RotationKeys({1, 0, 0}, {{0, -0.3f}, {1500, -0.9f}, {3000, -0.3f}});
        m.GetBone(cradle).rotationKeys = RotationKeys({0, 1, 0}, Sway(1.0f, 6000));
        return c;
    }
    m.Box(cradle, p.body, {-1.2f, 0.9f, 0.4f}, {1.2f, 2.0f, 0.5f}, 0.2f, 0.0f);
    const int barrel = m.AddBone("Barrel", cradle, {0, 1.3f, 0});
    m.Rod(barrel, p.dark, {0, 1.3f, -1.2f}, {0, 1.3f, 4.8f}, 0.11f, 10);
    m.Lathe(barrel, p.dark, {0, 1.3f, 4.5f}, {0, 0, 1}, {{0, 0.2f}, {0.5f, 0.2f}}, 10);
    // The recoil: back and home again.
    m.GetBone(barrel).positionKeys = VectorKeys({{0, {0, 0.2f, 0}},
                                                 {2000, {0, 0.2f, 0}},
                                                 {2100, {0, 0.2f, -0.8f}},
                                                 {3200, {0, 0.2f, 0}},
                                                 {5000, {0, 0.2f, 0}}});
    // Two equal keys hold the barrel raised for the whole of the recoil's 5 seconds. The 0.2 in
    // the position keys above is the barrel's pivot at y = 1.3 less the cradle's at 1.1, because
    // those keys are relative to the parent; if either pivot moves, they must move too.
    m.GetBone(barrel).rotationKeys = RotationKeys({1, 0, 0}, {{0, -0.3f}, {5000, -0.3f}});
    return c;
}

// ---------------------------------------------------------------------------------------------
// Infantry: five figures with seven bones each, limbs blended at the hips and shoulders.

void Figure(Model& m, const Palette& p, int index, V3 at, bool civil, bool tool, uint32_t phase)
{
    // The figure's number is added to its bones' names, which keeps the five sets apart within one
    // model. The pelvis has no parent, so the figures move independently.
    const std::string n = std::to_string(index);
    const int pelvis = m.AddBone("Pelvis" + n, -1, at + V3{0, 0.95f, 0});
    const int torso = m.AddBone("Torso" + n, pelvis, at + V3{0, 1.05f, 0});
    const int head = m.AddBone("Head" + n, torso, at + V3{0, 1.55f, 0});
    const int legs[2] = {m.AddBone("LegL" + n, pelvis, at + V3{-0.13f, 0.92f, 0}),
                         m.AddBone("LegR" + n, pelvis, at + V3{0.13f, 0.92f, 0})};
    const int arms[2] = {m.AddBone("ArmL" + n, torso, at + V3{-0.27f, 1.45f, 0}),
                         m.AddBone("ArmR" + n, torso, at + V3{0.27f, 1.45f, 0})};
    const int cloth = p.body;
    m.Box(pelvis, cloth, at + V3{-0.22f, 0.85f, -0.12f}, at + V3{0.22f, 1.05f, 0.12f});
    m.Box(torso, cloth, at + V3{-0.25f, 1.05f, -0.14f}, at + V3{0.25f, 1.5f, 0.14f}, 0.02f, 0.01f);
    m.Lathe(head, p.skin, at + V3{0, 1.5f, 0}, {0, 1, 0},
            {{0, 0.0f}, {0.05f, 0.08f}, {0.15f, 0.12f}, {0.28f, 0.08f}, {0.32f, 0.0f}}, 10);
    if (!civil) {
        m.Lathe(head, p.dark, at + V3{0, 1.72f, 0}, {0, 1, 0},
                {{0, 0.15f}, {0.08f, 0.14f}, {0.14f, 0.0f}}, 10);
    }
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        // The count must be taken just before the limb's box and the blend made just after it,
        // because Blend reweights everything from this vertex to the end. The boot is added after
        // the blend and so stays wholly on the leg.
        const size_t leg = m.VertexCount();
        m.Box(legs[side], cloth, at + V3{x * 0.13f - 0.09f, 0.0f, -0.1f},
              at + V3{x * 0.13f + 0.09f, 0.95f, 0.1f});
        m.Blend(leg, [&](V3 pos) -> std::vector<Weight> {
            const float t = (pos.y - at.y - 0.8f) / 0.15f; // the hip joint blends into the pelvis
            if (t <= 0) {
                return {{legs[side], 1.0f}};
            }
            const float w = t > 1 ? 1.0f : t;
            // The box has corners only at its ends. At the foot t is negative and the leg has full
            // weight; at the top, 0.95, t reaches about 1 and leg and pelvis share equally. The
            // half share keeps the hip from tearing away from the body as the leg swings. The two
            // weights add up to 1 in between as well.
            return {{legs[side], 1 - w * 0.5f}, {pelvis, w * 0.5f}};
        });
        m.Box(legs[side], p.rubber, at + V3{x * 0.13f - 0.1f, 0.0f, -0.1f},
              at + V3{x * 0.13f + 0.1f, 0.12f, 0.18f});
        const size_t arm = m.VertexCount();
        m.Box(arms[side], cloth, at + V3{x * 0.31f - 0.07f, 0.85f, -0.07f},
              at + V3{x * 0.31f + 0.07f, 1.5f, 0.07f});
        m.Blend(arm, [&](V3 pos) -> std::vector<Weight> {
            // The same blend for the shoulder, between 1.38 and 1.5 above the ground: the hand's
            // end follows the arm alone and the top is shared equally with the torso.
            const float t = (pos.y - at.y - 1.38f) / 0.12f;
            if (t <= 0) {
                return {{arms[side], 1.0f}};
            }
            const float w = t > 1 ? 1.0f : t;
            return {{arms[side], 1 - w * 0.5f}, {torso, w * 0.5f}};
        });
        // The legs swing in opposite directions, and each arm opposes the leg on its own side at
        // 80 percent of the angle, as in walking.
        const float swing = 0.45f * (side == 0 ? 1 : -1);
        const uint32_t period = 1600;
        auto keys = [&](float a) {
            std::vector<std::pair<uint32_t, float>> k;
            for (int i = 0; i <= 4; ++i) {
                const uint32_t t = period * i / 4;
                // Five samples of one sine wave, a quarter of the period apart. With a phase of 0
                // and an angle of 0.45 they are 0, 0.45, 0, -0.45, 0; with a phase of 400 they are
                // 0.45, 0, -0.45, 0, 0.45. The last sample lies a full period after the first, so
                // the step repeats smoothly for any phase.
                k.push_back({t, a * std::sin(2 * kPi * (t + phase) / period)});
            }
            return k;
        };
        m.GetBone(legs[side]).rotationKeys = RotationKeys({1, 0, 0}, keys(swing));
        m.GetBone(arms[side]).rotationKeys = RotationKeys({1, 0, 0}, keys(-swing * 0.8f));
    }
    if (!civil) {
        // The rifle (or the engineer's shovel) in the right hand.
        if (tool) {
            m.Rod(arms[1], p.dark, at + V3{0.38f, 0.9f, -0.4f}, at + V3{0.38f, 0.9f, 0.7f}, 0.03f,
                  5);
            m.Box(arms[1], p.light, at + V3{0.32f, 0.8f, 0.7f}, at + V3{0.44f, 1.0f, 0.95f});
        } else {
            m.Box(arms[1], p.rubber, at + V3{0.35f, 0.92f, -0.25f}, at + V3{0.41f, 1.02f, 0.75f});
        }
    }
    m.GetBone(torso).rotationKeys = RotationKeys({0, 1, 0}, Sway(0.08f, 1600));
}

// Places five figures in rows of one, two and two. Id 326 stands for civilians, who get other
// clothes and neither helmet nor anything in the hand.
ModelChoice Infantry(int kind, int id)
{
    ModelChoice c{{}, 1.3f};
    Model& m = c.model;
    const bool civil = id == 326;
    const Palette p = MakePalette(m, civil ? "civil.bmp" : "uniform.bmp", 0.4f, 0.45f, 0.3f);
    const V3 places[5] = {
        {0, 0, 1.2f}, {-1.1f, 0, 0.3f}, {1.1f, 0, 0.3f}, {-0.6f, 0, -0.9f}, {0.6f, 0, -0.9f}};
    for (int i = 0; i < 5; ++i) {
        // The phase moves on by 400 ms, a quarter of the step, from figure to figure, so they
        // don't march in unison; the fifth is a full step on and matches the first. Among
        // engineers, figures 0, 2 and 4 carry the tool and the other two a rifle.
        Figure(m, p, i, places[i], civil, kind == WEAPON_KIND_ENGINEERS && i % 2 == 0, i * 400);
    }
    return c;
}

// ---------------------------------------------------------------------------------------------
// Ships.

void GunTurret(Model& m, int parent, const Palette& p, V3 at, float scale, int barrels,
               const std::string& name, uint32_t period, float sway)
{
    // The caller's point is both the bone's pivot and the middle of the turret's base. The other
    // measurements are multiplied by scale, so one shape serves a missile boat and a battleship.
    const int turret = m.AddBone(name, parent, at);
    m.Box(turret, p.body, at + V3{-1.6f, 0, -1.8f} * scale, at + V3{1.6f, 1.3f, 2.0f} * scale,
          0.3f * scale, 0.4f * scale);
    for (int b = 0; b < barrels; ++b) {
        // Centres the barrels on the turret: three stand at -0.9, 0 and 0.9 times scale, and one
        // stands at 0.
        const float x = (b - (barrels - 1) / 2.0f) * 0.9f * scale;
        m.Rod(turret, p.dark, at + V3{x, 0.7f * scale, 1.8f * scale},
              at + V3{x, 0.8f * scale, 7.0f * scale}, 0.16f * scale, 8);
    }
    m.GetBone(turret).rotationKeys = RotationKeys({0, 1, 0}, Sway(sway, period));
}

// Sets length and beam by kind, derives nearly every other measurement from them, and then adds
// either a flight deck with its island, lift and parked aircraft, or a superstructure with radar,
// funnel and the armament or cargo of the kind.
ModelChoice Ship(int kind, int id)
{
    ModelChoice c{{}, 1.8f};
    Model& m = c.model;
    const Palette p = MakePalette(m, "navy_grey.bmp", 0.5f, 0.52f, 0.55f);
    const int red = m.AddMaterial({1.0f, 1.0f, 1.0f, 6.0f, 0.03f, "hull_red.bmp"});
    const int deck = m.AddMaterial({1.0f, 1.0f, 1.0f, 4.0f, 0.04f, "deck.bmp"});
    // The hull's pivot is the origin, and y = 0 is the waterline. The position and matrix keys
    // further down rely on this: they are relative to the hull, and with a pivot at the origin
    // that equals the place in model space.
    const int hull = m.AddBone("Hull", -1, {0, 0, 0});
    m.GetBone(hull).rotationKeys = RotationKeys({0, 0, 1}, Sway(0.03f, 7000));
    float length = 120, beam = 8;
    switch (kind) {
    case WEAPON_KIND_BATTLESHIP:
        length = 200, beam = 16;
        break;
    case WEAPON_KIND_CARRIER:
        length = 260, beam = 18;
        break;
    case WEAPON_KIND_HELI_CARRIER:
        length = 190, beam = 15;
        break;
    case WEAPON_KIND_CRUISER:
    case WEAPON_KIND_AEGIS_CRUISER:
        length = 170, beam = 9;
        break;
    case WEAPON_KIND_CORVETTE:
        length = 60, beam = 5;
        break;
    case WEAPON_KIND_MISSILE_BOAT:
        length = 45, beam = 4;
        break;
    case WEAPON_KIND_LANDING_SHIP:
    case WEAPON_KIND_TRANSPORT_SHIP:
    case WEAPON_KIND_SUPPLY_SHIP:
        length = 160, beam = 12;
        break;
    default:
        break;
    }
    const float h = length / 2;
    // The beam is a half width, as the hull runs from -beam to beam. It is widened here before
    // anything uses it: a ship of the default kind goes from 8 to 10 and a battleship from 16 to
    // 20. The freeboard and the heights above it grow with it.
    beam *= 1.25f;
    const float freeboard = beam * 0.9f;
    // The stations run from the stern at -h to the bow at h, and the deck climbs forward: with a
    // beam of 10 its heights are 7.2, 7.65, 9, 10.35 and 11.7. The height at h * 0.2 is the one
    // taken as top below, on which the upper works stand.
    const std::vector<std::array<float, 5>> stations = {
        {-h, beam * 0.7f, beam * 0.35f, beam * 0.45f, freeboard * 0.8f},
        {-h * 0.6f, beam, beam * 0.55f, beam * 0.6f, freeboard * 0.85f},
        {h * 0.2f, beam, beam * 0.55f, beam * 0.6f, freeboard},
        {h * 0.7f, beam * 0.7f, beam * 0.25f, beam * 0.55f, freeboard * 1.15f},
        {h, beam * 0.08f, beam * 0.02f, beam * 0.3f, freeboard * 1.3f}};
    m.Hull(hull, p.body, stations);
    // The red below the waterline, just inside the hull's sides.
    m.Hull(hull, red,
           {{-h * 0.97f, beam * 0.72f, beam * 0.36f, beam * 0.46f, -beam * 0.12f},
            {h * 0.95f, beam * 0.12f, beam * 0.04f, beam * 0.31f, -beam * 0.12f}});
    const float top = freeboard;
    if (kind == WEAPON_KIND_CARRIER || kind == WEAPON_KIND_HELI_CARRIER) {
        m.Box(hull, deck, {-beam * 1.5f, top, -h * 0.95f}, {beam * 1.5f, top + 1.2f, h * 0.95f});
        m.Box(hull, p.body, {beam * 1.1f, top + 1.2f, -h * 0.2f},
              {beam * 1.5f, top + 16, h * 0.05f}, 0.2f, 2.0f);
        const int radar = m.AddBone("Radar", hull, {beam * 1.3f, top + 19, -h * 0.08f});
        m.Rod(hull, p.dark, {beam * 1.3f, top + 16, -h * 0.08f},
              {beam * 1.3f, top + 19, -h * 0.08f}, 0.5f, 6);
        m.Box(radar, p.light, {beam * 1.3f - 4, top + 18.6f, -h * 0.08f - 0.3f},
              {beam * 1.3f + 4, top + 20.2f, -h * 0.08f + 0.3f});
        m.GetBone(radar).rotationKeys = SpinKeys({0, 1, 0}, 5000);
        // The lift lies 0.01 above the flight deck at its lower face, so that it shows as a
        // separate panel when raised.
        const int lift = m.AddBone("Elevator", hull, {-beam * 1.1f, top + 1.2f, h * 0.3f});
        m.Box(lift, p.light, {-beam * 1.45f, top + 1.21f, h * 0.25f},
              {-beam * 0.7f, top + 1.3f, h * 0.36f});
        // The raised place is the bone's own pivot, so the lift starts where its plate was drawn.
        // It waits until 2500, is 1.0 lower by 4500, stays down until 6500 and is back at 8500.
        const V3 up = m.Pivot(lift), down = up - V3{0, 1.0f, 0};
        m.GetBone(lift).positionKeys =
            VectorKeys({{0, up}, {2500, up}, {4500, down}, {6500, down}, {8500, up}});
        // Parked aircraft or helicopters as simple shapes on the deck.
        for (int a = 0; a < 5; ++a) {
            // Five aircraft 0.22 * h apart. For a half length of 130 they start at z = -91 and
            // then every 28.6; each is 14 long, so they don't touch.
            const float z = -h * 0.7f + a * h * 0.22f;
            m.Lathe(hull, p.light, {-beam * 0.5f, top + 1.9f, z}, {0, 0, 1},
                    {{0, 0.0f}, {2, 0.8f}, {12, 0.8f}, {14, 0.0f}}, 8);
            m.Plate(hull, p.light,
                    {{-beam * 0.5f - 5, z + 5},
                     {-beam * 0.5f - 5, z + 3},
                     {-beam * 0.5f + 5, z + 3},
                     {-beam * 0.5f + 5, z + 5}},
                    top + 1.9f, 0.2f);
        }
        // Flight-deck ships end here, so they get no central superstructure, funnel, guns or
        // cargo.
        return c;
    }
    // The superstructure, masts and radars.
    const bool merchant = kind == WEAPON_KIND_TRANSPORT_SHIP || kind == WEAPON_KIND_SUPPLY_SHIP ||
                          kind == WEAPON_KIND_LANDING_SHIP;
    // Merchant types have the bridge well aft to leave the foredeck free for cargo: at a half
    // length of 80 it is at z = -44. Other ships have it just ahead of the middle, at z = 3 for a
    // half length of 60.
    const float bridgeZ = merchant ? -h * 0.55f : h * 0.05f;
    m.Box(hull, p.body, {-beam * 0.7f, top, bridgeZ - length * 0.12f},
          {beam * 0.7f, top + beam * 0.9f, bridgeZ + length * 0.06f}, 0.6f, 1.0f);
    m.Box(hull, p.body, {-beam * 0.5f, top + beam * 0.9f, bridgeZ - length * 0.05f},
          {beam * 0.5f, top + beam * 1.5f, bridgeZ + length * 0.04f}, 0.4f, 0.6f);
    m.Box(hull, p.glass, {-beam * 0.51f, top + beam * 1.25f, bridgeZ + length * 0.035f},
          {beam * 0.51f, top + beam * 1.42f, bridgeZ + length * 0.041f});
    const float mastTop = top + beam * 2.6f;
    m.Rod(hull, p.dark, {0, top + beam * 1.5f, bridgeZ}, {0, mastTop, bridgeZ}, beam * 0.05f, 6);
    const int radar = m.AddBone("Radar", hull, {0, mastTop, bridgeZ});
    m.Box(radar, p.light, {-beam * 0.5f, mastTop - beam * 0.08f, bridgeZ - beam * 0.05f},
          {beam * 0.5f, mastTop + beam * 0.12f, bridgeZ + beam * 0.05f});
    if (kind == WEAPON_KIND_CRUISER || kind == WEAPON_KIND_AEGIS_CRUISER) {
        // This radar steps between its bearings: a key per second, taken whole.
        std::vector<Key> steps;
        // Five keys, at 0, 1000, 2000, 3000 and 4000 ms, for 0, 90, 180, 270 and 360 degrees. The
        // last repeats the first bearing and closes the turn.
        for (int i = 0; i <= 4; ++i) {
            const float a = i * kPi / 2;
            const float cs = std::cos(a), sn = std::sin(a);
            const V3 pivot = V3{0, mastTop, bridgeZ} - V3{0, 0, 0};
            // A matrix key sets the whole transform, so it must carry the mast top's position in
            // its last row along with the rotation about y; without it the radar would drop to the
            // hull's origin. At 90 degrees the first row is 0, 0, -1, 0 and the third 1, 0, 0, 0.
            steps.push_back(
                {static_cast<uint32_t>(i * 1000),
                 {cs, 0, -sn, 0, 0, 1, 0, 0, sn, 0, cs, 0, pivot.x, pivot.y, pivot.z, 1}});
        }
        m.GetBone(radar).matrixKeys = steps;
    } else {
        m.GetBone(radar).rotationKeys = SpinKeys({0, 1, 0}, 3000);
    }
    if (!merchant && kind != WEAPON_KIND_MISSILE_BOAT) {
        // The funnel stands on the deck behind the bridge, its top blackened.
        const float funnelZ = bridgeZ - length * 0.17f;
        m.Lathe(hull, p.body, {0, top, funnelZ}, {0, 1, 0},
                {{0, beam * 0.32f}, {beam * 1.45f, beam * 0.28f}}, 12, 1.3f);
        m.Lathe(hull, p.rubber, {0, top + beam * 1.45f, funnelZ}, {0, 1, 0},
                {{0, beam * 0.28f}, {beam * 0.12f, beam * 0.26f}}, 12, 1.3f);
        // A darker deck walk between the superstructure and the guns.
        m.Box(hull, deck, {-beam * 0.8f, top, -h * 0.7f}, {beam * 0.8f, top + 0.05f * beam, h * 0.45f});
    }
    // Scales the guns with the widened beam: 1.25 for a beam of 10 and 2.5 for the battleship's
    // 20, whose main turrets come out at a scale of 4.
    const float s = beam / 8;
    switch (kind) {
    case WEAPON_KIND_BATTLESHIP:
        GunTurret(m, hull, p, {0, top, h * 0.55f}, s * 1.6f, 3, "TurretA", 8000, 0.5f);
        // The second turret stands behind the first and 2.5 higher, so its guns look over it.
        GunTurret(m, hull, p, {0, top + 2.5f, h * 0.32f}, s * 1.5f, 3, "TurretB", 9000, 0.45f);
        GunTurret(m, hull, p, {0, top, -h * 0.55f}, s * 1.6f, 3, "TurretC", 8500, 0.5f);
        // GunTurret has just set keys that swing about the forward direction. These replace them
        // so that the stern turret points aft, moving between half a turn and 0.5 radians beyond.
        // The bone is found as the last one added, so no bone may be added between the call and
        // this line.
        m.GetBone(m.BoneCount() - 1).rotationKeys =
            RotationKeys({0, 1, 0}, {{0, kPi}, {4250, kPi + 0.5f}, {8500, kPi}});
        break;
    case WEAPON_KIND_MISSILE_BOAT:
    case WEAPON_KIND_CORVETTE:
        GunTurret(m, hull, p, {0, top, h * 0.5f}, s * 0.7f, 1, "Gun", 6000, 0.8f);
        for (float x : {-1.0f, 1.0f}) {
            m.Lathe(hull, p.light, {x * beam * 0.45f, top + 0.6f, -h * 0.55f}, {0, 0, 1},
                    {{0, 0.6f * s}, {h * 0.45f, 0.6f * s}}, 8);
        }
        break;
    case WEAPON_KIND_LANDING_SHIP: {
        // The pivot is at the ramp's lower edge, so the ramp folds down from its foot. It opens
        // between 3 and 5 seconds to 1 radian, stays open until 8 and is shut at 10.
        const int ramp = m.AddBone("BowRamp", hull, {0, top * 0.3f, h * 0.96f});
        m.Box(ramp, p.dark, {-beam * 0.5f, top * 0.3f, h * 0.96f},
              {beam * 0.5f, top * 1.1f, h * 0.99f});
        m.GetBone(ramp).rotationKeys =
            RotationKeys({1, 0, 0}, {{0, 0}, {3000, 0}, {5000, 1.0f}, {8000, 1.0f}, {10000, 0}});
        m.Box(hull, p.body, {-beam * 0.8f, top, -h * 0.4f},
              {beam * 0.8f, top + beam * 0.5f, h * 0.6f});
        break;
    }
    case WEAPON_KIND_TRANSPORT_SHIP:
    case WEAPON_KIND_SUPPLY_SHIP:
        for (int k = 0; k < 4; ++k) {
            // Four blocks 0.28 * h apart and 0.22 * h long, which leaves gaps of 0.06 * h between
            // them. The colours alternate so that they read as separate stacks.
            m.Box(hull, k % 2 == 0 ? p.accent : p.light,
                  {-beam * 0.7f, top, -h * 0.3f + k * h * 0.28f},
                  {beam * 0.7f, top + beam * 0.5f, -h * 0.08f + k * h * 0.28f});
        }
        if (kind == WEAPON_KIND_SUPPLY_SHIP) {
            for (float z : {-h * 0.1f, h * 0.35f}) {
                m.Rod(hull, p.dark, {-beam * 0.6f, top, z}, {-beam * 0.6f, top + beam * 1.6f, z},
                      0.4f, 6);
                m.Rod(hull, p.dark, {-beam * 0.6f, top + beam * 1.6f, z},
                      {beam * 0.9f, top + beam * 1.2f, z}, 0.3f, 6);
            }
        }
        break;
    default:
        // Ships without a case of their own, the two cruiser kinds among them, get one gun
        // forward, a low dark block fore and aft, and a light pad at the stern.
        GunTurret(m, hull, p, {0, top, h * 0.55f}, s * 0.9f, 1, "ForeGun", 7000, 0.7f);
        m.Box(hull, p.dark, {-beam * 0.5f, top, h * 0.3f}, {beam * 0.5f, top + 1.2f, h * 0.42f});
        m.Box(hull, p.dark, {-beam * 0.5f, top, -h * 0.75f}, {beam * 0.5f, top + 1.2f, -h * 0.55f});
        m.Box(hull, p.light, {-beam * 0.55f, top, -h * 0.95f},
              {beam * 0.55f, top + 0.15f, -h * 0.78f});
        break;
    }
    (void)id;
    return c;
}

// The id decides the size: below 400 it is 8 long with a sand camouflage, otherwise 24 long in
// navy grey. The rest is written as shares of length and width, so one shape serves both.
ModelChoice Hovercraft(int, int id)
{
    ModelChoice c{{}, 1.6f};
    Model& m = c.model;
    const Palette p =
        MakePalette(m, id < 400 ? "camo_sand.bmp" : "navy_grey.bmp", 0.5f, 0.5f, 0.5f);
    const int body = m.AddBone("Body", -1, {0, 0, 0});
    const float length = id < 400 ? 8.0f : 24.0f, width = length * 0.45f;
    // The skirt is a solid of revolution flattened to a quarter. Its greatest half height is then
    // 0.5 * 0.25 = 0.125 of the width, just above the deck's underside at 0.12, so the two meet
    // without a gap.
    m.Lathe(body, p.rubber, {0, 0, -length / 2}, {0, 0, 1},
            {{0, width * 0.35f},
             {length * 0.1f, width * 0.5f},
             {length * 0.85f, width * 0.5f},
             {length, width * 0.3f}},
            18, 0.25f);
    m.Box(body, p.body, {-width * 0.42f, width * 0.12f, -length * 0.42f},
          {width * 0.42f, width * 0.22f, length * 0.45f});
    m.Box(body, p.body, {-width * 0.3f, width * 0.22f, -length * 0.05f},
          {width * 0.3f, width * 0.45f, length * 0.35f}, 0.1f * width, 0.1f * length);
    m.Box(body, p.glass, {-width * 0.25f, width * 0.33f, length * 0.3f},
          {width * 0.25f, width * 0.42f, length * 0.355f});
    for (int i = 0; i < 2; ++i) {
        const float x = (i == 0 ? -1 : 1) * width * 0.25f;
        const V3 centre = {x, width * 0.55f, -length * 0.35f};
        m.Lathe(body, p.dark, centre - V3{0, 0, length * 0.04f}, {0, 0, 1},
                {{0, width * 0.2f}, {length * 0.08f, width * 0.2f}}, 16);
        // The fan's bone has its pivot in the middle of the ring, while the ring itself belongs to
        // the body and stands still around it.
        const int prop = m.AddBone("Fan" + std::to_string(i), body, centre);
        for (int b = 0; b < 3; ++b) {
            const float a = b * 2 * kPi / 3;
            const V3 dir = {std::cos(a), std::sin(a), 0};
            m.Box(prop, p.light, centre + V3{-0.05f, -0.05f, -0.05f} * width,
                  centre + dir * (width * 0.18f) + V3{0.02f, 0.02f, 0.02f} * width);
        }
        m.GetBone(prop).rotationKeys = SpinKeys({0, 0, 1}, 350);
        m.Fin(body, p.body,
              {{-length * 0.44f, width * 0.25f},
               {-length * 0.44f, width * 0.9f},
               {-length * 0.38f, width * 0.9f},
               {-length * 0.38f, width * 0.25f}},
              x, 0.03f * width);
    }
    return c;
}

// Builds the boat from its length alone: the hull's radius is 0.055 of it, and the sail, planes,
// periscope, fins and propeller are multiples of that radius. A length of 100 gives a radius of
// 5.5, 150 gives 8.25 and 20 gives 1.1.
ModelChoice Submarine(int kind, int)
{
    ModelChoice c{{}, 2.1f};
    Model& m = c.model;
    const Palette p = MakePalette(m, "sub_black.bmp", 0.2f, 0.22f, 0.25f);
    const int hull = m.AddBone("Hull", -1, {0, 0, 0});
    m.GetBone(hull).rotationKeys = RotationKeys({0, 0, 1}, Sway(0.04f, 8000));
    const float length =
        kind == WEAPON_KIND_MIDGET_SUB ? 20 : (kind == WEAPON_KIND_SSBN ? 150 : 100);
    const float r = length * 0.055f;
    const float h = length / 2;
    m.Lathe(hull, p.body, {0, 0, -h}, {0, 0, 1},
            {{0, 0.0f},
             {length * 0.03f, r * 0.35f},
             {length * 0.25f, r},
             {length * 0.85f, r},
             {length * 0.96f, r * 0.6f},
             {length, 0.0f}},
            18);
    const float sailZ = h * 0.35f;
    m.Box(hull, p.body, {-r * 0.28f, r * 0.6f, sailZ - r * 1.6f},
          {r * 0.28f, r * 2.2f, sailZ + r * 1.4f}, r * 0.05f, r * 0.3f);
    m.Plate(hull, p.body,
            {{-r * 1.5f, sailZ + 0.4f * r},
             {-r * 1.5f, sailZ - 0.4f * r},
             {r * 1.5f, sailZ - 0.4f * r},
             {r * 1.5f, sailZ + 0.4f * r}},
            r * 1.6f, r * 0.1f);
    if (kind == WEAPON_KIND_SSBN) {
        // The raised missile deck ends exactly where the sail begins, at sailZ - 1.6 * r. For the
        // length of 150 it runs from z = -30 to about 13.
        m.Box(hull, p.body, {-r * 0.7f, r * 0.5f, -h * 0.4f},
              {r * 0.7f, r * 1.25f, sailZ - r * 1.6f}, 0.1f * r, 0.0f);
        for (int k = 0; k < 6; ++k) {
            m.Lathe(hull, p.dark, {-r * 0.3f, r * 1.25f, -h * 0.35f + k * r * 1.1f}, {0, 1, 0},
                    {{0, r * 0.22f}, {0.02f * r, r * 0.22f}}, 10);
        }
    }
    const int scope = m.AddBone("Periscope", hull, {0, r * 2.2f, sailZ});
    m.Rod(scope, p.dark, {0, r * 1.2f, sailZ}, {0, r * 3.2f, sailZ}, r * 0.06f, 6);
    // The first place must equal the bone's pivot, as the keys are relative to a hull whose pivot
    // is the origin. Lowering by 0.9 * r brings the periscope's top from 3.2 * r to 2.3 * r, which
    // leaves a tip showing above the sail at 2.2 * r.
    m.GetBone(scope).positionKeys = VectorKeys({{0, {0, r * 2.2f, sailZ}},
                                                {2500, {0, r * 2.2f, sailZ}},
                                                {4000, {0, r * 1.3f, sailZ}},
                                                {6500, {0, r * 1.3f, sailZ}},
                                                {8000, {0, r * 2.2f, sailZ}}});
    for (int k = 0; k < 4; ++k) {
        // The extra eighth of a turn sets the four tail fins as an X instead of a cross.
        const float a = k * kPi / 2 + kPi / 4;
        const V3 d = {std::cos(a), std::sin(a), 0};
        const V3 base = V3{0, 0, -h + length * 0.08f};
        const V3 side = {-d.y, d.x, 0};
        (void)side;
        // A solid with four sides, stretched to three times along one cross axis, serves as a thin
        // tapering fin. It starts at 0.3 * r from the axis, inside the tail, so its root is
        // covered.
        m.Lathe(hull, p.body, base + d * (r * 0.3f), d, {{0, r * 0.08f}, {r * 1.3f, r * 0.05f}}, 4,
                3.0f);
    }
    const int prop = m.AddBone("Propeller", hull, {0, 0, -h - r * 0.2f});
    for (int b = 0; b < 7; ++b) {
        const float a = b * 2 * kPi / 7;
        const V3 d = {std::cos(a), std::sin(a), 0};
        m.Box(prop, p.accent, V3{0, 0, -h - r * 0.3f} + V3{-0.06f, -0.06f, -0.05f} * r,
              V3{0, 0, -h - r * 0.2f} + d * (r * 0.75f) + V3{0.06f, 0.06f, 0.05f} * r);
    }
    m.GetBone(prop).rotationKeys = SpinKeys({0, 0, 1}, 900);
    return c;
}

// Builds a missile with tail fins and a flame. Id 602 is the large one, 14 long and without the
// middle wings; other ids are 6 long and have a second set of four a little ahead of the middle.
ModelChoice Missile(int kind, int id)
{
    ModelChoice c{{}, 1.9f};
    Model& m = c.model;
    const Palette p = MakePalette(m, "missile.bmp", 0.8f, 0.8f, 0.8f);
    const int flame = m.AddMaterial({1.0f, 1.0f, 1.0f, 1.0f, 1.0f, "flame.bmp"});
    const int body = m.AddBone("Body", -1, {0, 0, 0});
    const bool ballistic = id == 602;
    const float length = ballistic ? 14.0f : 6.0f, r = ballistic ? 0.8f : 0.3f;
    // The key at half a turn is needed: 0 and a full turn are the same orientation, so with those
    // two alone the missile would have nothing to turn through.
    m.GetBone(body).rotationKeys = RotationKeys({0, 0, 1}, {{0, 0}, {3000, kPi}, {6000, 2 * kPi}});
    m.Lathe(
        body, p.body, {0, 0, -length / 2}, {0, 0, 1},
        {{0, r * 0.8f}, {0.2f, r}, {length * 0.8f, r}, {length * 0.95f, r * 0.5f}, {length, 0.0f}},
        16);
    for (int k = 0; k < 4; ++k) {
        const float a = k * kPi / 2;
        const V3 d = {std::cos(a), std::sin(a), 0};
        const V3 base = V3{0, 0, -length / 2 + 0.1f};
        m.Lathe(body, p.accent, base + d * r, d, {{0, r * 0.1f}, {r * 1.4f, r * 0.06f}}, 4, 4.0f);
        if (!ballistic) {
            m.Lathe(body, p.light, V3{0, 0, length * 0.05f} + d * r, d,
                    {{0, r * 0.08f}, {r * 1.8f, r * 0.05f}}, 4, 5.0f);
        }
    }
    (void)kind;
    // The exhaust glows by itself and flickers.
    const int exhaust = m.AddBone("Exhaust", body, {0, 0, -length / 2});
    // Ties the plain, unlit mesh to the exhaust bone. The flame goes into that mesh through
    // PlainCone, apart from the skinned body, so the scale keys act on the flame alone.
    m.SetPlainFrame(exhaust);
    m.PlainCone(flame, {0, 0, -length / 2}, {0, 0, -1}, length * 0.45f, r * 0.75f, 12);
    // The cone's wide end lies at the bone's pivot, so scaling leaves it at the tail and changes
    // how far the flame reaches back. A flame of 2.7 grows to about 3.4 at 120 ms. The last key
    // equals the first, so the flicker repeats without a jump.
    m.GetBone(exhaust).scaleKeys = VectorKeys({{0, {1, 1, 1}},
                                               {120, {0.85f, 0.85f, 1.25f}},
                                               {260, {1.05f, 1.05f, 0.9f}},
                                               {400, {1, 1, 1}}});
    return c;
}

// Builds a fixed site: a pad with a hut, and beside it either one large missile that is raised
// upright or a rack of four tubes that turns and tilts.
ModelChoice MissileSite(int kind, int id)
{
    ModelChoice c{{}, 1.5f};
    Model& m = c.model;
    const Palette p = MakePalette(m, "camo_sand.bmp", 0.6f, 0.55f, 0.4f);
    const int base = m.AddBone("Pad", -1, {0, 0, 0});
    m.Box(base, p.dark, {-5, 0, -5}, {5, 0.6f, 5}, 0.4f, 0.4f);
    m.Box(base, p.body, {-4, 0.6f, -4}, {-1.5f, 2.2f, -1.5f});
    if (id == 4001 || kind == WEAPON_KIND_BM_VEHICLE) {
        const int tower = m.AddBone("Erector", base, {1.5f, 0.6f, -2.5f});
        m.Lathe(tower, p.light, {1.5f, 0.9f, -2.5f}, {0, 0, 1},
                {{0, 0.7f}, {7, 0.75f}, {8.2f, 0.4f}, {8.8f, 0.0f}}, 14);
        m.Box(tower, p.dark, {0.6f, 0.6f, -2.5f}, {2.4f, 0.9f, 4.5f});
        // The missile is raised to 1.4 radians, about 80 degrees, by 3 seconds, stands until 6 and
        // lies flat again at 9.
        m.GetBone(tower).rotationKeys =
            RotationKeys({1, 0, 0}, {{0, 0}, {3000, -1.4f}, {6000, -1.4f}, {9000, 0}});
    } else {
        const int mount = m.AddBone("Mount", base, {1.5f, 0.6f, 1.0f});
        m.Lathe(mount, p.dark, {1.5f, 0.6f, 1.0f}, {0, 1, 0}, {{0, 1.0f}, {0.8f, 0.9f}}, 12);
        const int rack = m.AddBone("Rack", mount, {1.5f, 1.8f, 1.0f});
        for (int t = 0; t < 4; ++t) {
            // Lays the tubes out two by two. The remainder picks the left or right column at x =
            // 1.05 or 1.95, and the whole-number division t / 2 picks the row at y = 1.6 or 2.4.
            const float x = 1.5f + (t % 2 == 0 ? -0.45f : 0.45f), y = 1.6f + (t / 2) * 0.8f;
            m.Lathe(rack, p.light, {x, y, -1.5f}, {0, 0, 1}, {{0, 0.35f}, {5, 0.35f}}, 10);
        }
        m.GetBone(mount).rotationKeys = RotationKeys({0, 1, 0}, Sway(0.9f, 9000));
        // The rack tilts about its own pivot while the mount below carries it round. It stays
        // raised throughout, between 0.4 and 0.7 radians, and ends at the angle it began with.
        m.GetBone(rack).rotationKeys =
            RotationKeys({1, 0, 0}, {{0, -0.4f}, {3000, -0.7f}, {6000, -0.4f}});
    }
    return c;
}

} // namespace

// The order of the tests decides the family. The hover flag wins over the kind, and an id from
// 4000 up wins over the kind too, so a site with a vehicle's kind is still built as a site.
ModelChoice BuildModel(int kind, int id, bool hover)
{
    ModelChoice c = [&]() -> ModelChoice {
        if (hover) {
            return Hovercraft(kind, id);
        }
        if (id >= 4000) {
            return MissileSite(kind, id);
        }
        if (kind == WEAPON_KIND_WARHEAD) {
            return Missile(kind, id);
        }
        // The range tests rely on the order of the kind constants: everything up to the ABM plane
        // is an aircraft, and what follows up to the second ASW helicopter is a helicopter. The
        // aircraft test must come first, since its kinds would pass the helicopter test as well. A
        // new kind added within a range joins that family.
        if (kind <= WEAPON_KIND_ABM_PLANE) {
            return Aircraft(kind, id);
        }
        if (kind <= WEAPON_KIND_ASW_HELI_2) {
            return Helicopter(kind, id);
        }
        switch (kind) {
        case WEAPON_KIND_MBT:
        case WEAPON_KIND_IFV:
        case WEAPON_KIND_SP_GUN:
        case WEAPON_KIND_AA_VEHICLE:
        case WEAPON_KIND_SP_SAM:
            return Tracked(kind, id);
        case WEAPON_KIND_TOWED_GUN:
        case WEAPON_KIND_TOWED_AA:
            return TowedGun(kind, id);
        case WEAPON_KIND_INFANTRY:
        case WEAPON_KIND_ENGINEERS:
            return Infantry(kind, id);
        case WEAPON_KIND_HOVERCRAFT:
            return Hovercraft(kind, id);
        case WEAPON_KIND_SUBMARINE:
        case WEAPON_KIND_SSBN:
        case WEAPON_KIND_MIDGET_SUB:
            return Submarine(kind, id);
        default:
            break;
        }
        // Reached only by kinds the switch has not taken, so submarines and hovercraft are already
        // dealt with and can't end up as ships.
        if (kind >= WEAPON_KIND_BATTLESHIP) {
            return Ship(kind, id);
        }
        // The last resort: launchers, radar and headquarters vehicles, armoured cars and trucks
        // come here, and so would a kind that no test above recognises.
        return Wheeled(kind, id);
    }();
    // Builders put the origin where it suits them, on the ground, at the waterline or on the
    // fuselage's axis. Centring here, after the parts are complete, gives them a common middle and
    // spares each builder the step.
    c.model.Centre();
    return c;
}

} // namespace xmodels
