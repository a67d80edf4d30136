/// @file
/// The country selection of the change-field mode.
#include "campaign/country_select_dialog.h"

#include <cstdio>
#include <memory>

#include "campaign/roster_dialogs.h"
#include "data/data_path.h"
#include "framework/error.h"
#include "framework/file.h"
#include "framework/record_io.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "game/shared_art.h"
#include "resources/resource.h"

namespace {

/// The band under the country buttons that holds the description.
constexpr RECT kBand{0, 264, 640, 438};
constexpr RECT kTextArea{0, 284, 640, 434};

/// A country's picture button: faces in the right of "country.bmp", one row a country; its
/// selected state shows the pushed face.
class KVWCCountry128x88Button : public zkCSpriteButton {
public:
    // Row n of the sheet starts at 88 * n, so country 2 takes its faces from y 176 to 264. The
    // focus face repeats the normal one, as the button has no focus look of its own.
    KVWCCountry128x88Button(zkCWindow* parent, int row, UINT_PTR id, int x, int y)
        : zkCSpriteButton(parent, id, x, y, 128, 88)
    {
        zkSpriteCut cut = {};
        cut.strip = "country.bmp";
        cut.width = 128;
        cut.height = 88;
        const int top = 88 * row;
        cut.normal = {640, top, 768, top + 88};
        cut.focus = cut.normal;
        cut.pushed = {896, top, 1024, top + 88};
        cut.disabled = {768, top, 896, top + 88};
        cut.hasFocus = false;
        CutFaces(cut);
    }
};

// File names count from 1: country 0 reads "001.txt" and country 7 reads "008.txt". A missing file
// gives an empty text, not an error.
std::string ReadDescription(int country)
{
    char name[16];
    std::snprintf(name, sizeof name, "0%02d.txt", country + 1);
    std::string path;
    BuildDataPath(path, name, DATA_PATH_CHANGEFIELD);
    std::string text;
    if (!FileExists(path.c_str())) {
        return text;
    }
    try {
        zkCMemoryFile file(path.c_str());
        text.resize(RemainingBytes(file));
        file.ReadExact(text.data(), static_cast<uint32_t>(text.size()));
    } catch (zkCError* error) {
        delete error; // an unreadable description leaves the band empty
        // The string was already resized to the full file length before the read failed, so its
        // bytes must be dropped.
        text.clear();
    }
    return text;
}

} // namespace

// The vector starts with one empty line, so back() is valid from the first character on.
// "A\r\nB\n" gives A and B; an empty text gives no lines at all. Just one trailing empty line is
// removed, so blank lines in the middle keep their row.
std::vector<KVWCDescriptionLine> LayOutCountryDescription(const std::string& text)
{
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\r') {
            continue;
        }
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    if (lines.back().empty()) {
        lines.pop_back(); // a final LF ends the last line, it starts none
    }
    std::vector<KVWCDescriptionLine> out;
    for (size_t l = 0; l < lines.size(); ++l) {
        const int line = static_cast<int>(l);
        if (line == 0) {
            out.push_back({lines[l], RECT{20, 284, 620, 308}, 24});
        } else {
            out.push_back({lines[l], RECT{20, 293 + 27 * line, 620, 313 + 27 * line}, 20});
        }
    }
    return out;
}

KVWCCountrySelectDialog::KVWCCountrySelectDialog(zkCWindow* parent)
    : KVWCPictureDialog(parent, MAKEINTRESOURCEA(IDD_EMPTY_POPUP))
{
    m_dragByBody = false;
}

KVWCCountrySelectDialog::~KVWCCountrySelectDialog() = default;

int KVWCCountrySelectDialog::OnInitDialog()
{
    PlaceCentred(GetParentHandle(), kWidth, kHeight);
    const RECT page{0, 0, kWidth, kHeight};
    m_picture = LoadPicture("country.bmp", &page);
    m_clean = LoadPicture("country.bmp", &page);
    if (m_picture == nullptr) {
        m_picture = BlankPicture(kWidth, kHeight);
    }
    m_buttons.push_back(std::make_unique<KVWCEditBtn108x32Button>(this, 0, kConfirmId, 404, 440));
    m_buttons.push_back(std::make_unique<KVWCEditBtn108x32Button>(this, 1, kGiveUpId, 524, 440));
    for (int i = 0; i < 8; ++i) {
        // Four buttons a row: button 5 is column 1 of row 1, at x 188 and y 160.
        auto button = std::make_unique<KVWCCountry128x88Button>(
            this, i, kFirstCountryId + i, 44 + 144 * (i % 4), 56 + 104 * (i / 4));
        // The raw pointer is taken before the move; m_buttons owns the button, and m_countries
        // only borrows it so that Select can latch it.
        m_countries[i] = button.get();
        m_buttons.push_back(std::move(button));
    }
    // This comes last because Select touches all eight country buttons. It passes the guard there
    // because m_selected starts at -1.
    Select(0);
    return 1;
}

void KVWCCountrySelectDialog::Select(int country)
{
    if (country == m_selected || country < 0 || country > 7) {
        return;
    }
    m_selected = country;
    // The previous country's text is wiped from the picture first, or the new lines would be drawn
    // over it.
    RestoreFromClean(kBand);
    ++m_reads;
    const std::string text = ReadDescription(country);
    for (const KVWCDescriptionLine& line : LayOutCountryDescription(text)) {
        DrawTextOnPicture(line.text.c_str(), line.box,
                          g_game->GetFont(line.fontHeight == 24 ? FONT_24 : FONT_20),
                          RGB(255, 255, 255), DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    InvalidateRect(m_hwnd, &kTextArea, FALSE);
    for (int i = 0; i < 8; ++i) {
        m_countries[i]->SetLatched(i == country);
        InvalidateRect(m_countries[i]->GetHandle(), nullptr, FALSE);
    }
}

int KVWCCountrySelectDialog::OnCommand(zkCMessage* msg, uint16_t id, uint16_t code)
{
    if (id >= kFirstCountryId && id < kFirstCountryId + 8) {
        Select(id - kFirstCountryId);
        return 1;
    }
    switch (id) {
    case kConfirmId: {
        // The roster is built before the confirm dialog opens, since that dialog collects its rows
        // while it initialises. It gets this dialog twice, as its parent and as the dialog to end
        // on acceptance; when the user goes back, this one stays open for another choice.
        g_game->GetWorldTroopRoster().BuildFromWeaponList(m_selected);
        KVWCMyTroopConfirmDialog troops(this, this);
        troops.DoModal();
        return 1;
    }
    case kGiveUpId:
    case IDCANCEL:
        // An earlier confirmation that was turned back may have left a force in the roster, so
        // giving up empties it.
        g_game->GetWorldTroopRoster().Clear();
        SetResult(1);
        EndModal();
        return 1;
    default:
        return KVWCPictureDialog::OnCommand(msg, id, code);
    }
}
