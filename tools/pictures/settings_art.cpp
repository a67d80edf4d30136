/// @file
/// The pictures of the settings dialogs and the terrain windows:
///   "env.bmp" (456 × 600): the environment dialog's face. Every caption is part of the picture,
///     set beside the place of its check box, radio button, trackbar or edit; the controls sit
///     on it without texts. Pixel (0, 0) is the trackbars' ground, and the wells behind them are
///     of that colour. The body is 448 × 592; the eight pixels right and below are its shadow.
///   "list_land.bmp" (820 × 38): the terrain list's header (y 0-19: 95 pixels of icon and name,
///     then the sixteen column slices at their widths, then one closing pixel) and its row
///     background (y 20-37), column for column.
///   "list_move.bmp", "list_avoid.bmp", "list_carry.bmp" (84 × 116): the terrain tables' parts:
///     (0, 0)-(64, 96) label head, (0, 96)-(64, 116) label row, (64, 0)-(84, 96) column head,
///     (64, 96)-(84, 116) cell.
#include "tools/pictures/settings_art.h"

#include <string>

#include "tools/pictures/canvas.h"
#include "tools/pictures/draw.h"
#include "tools/pictures/face_parts.h"

namespace wgpic {

namespace {

constexpr int kEnvWidth = 456;
constexpr int kEnvHeight = 600;
constexpr int kEnvBodyWidth = 448;
constexpr int kEnvBodyHeight = 592;
/// Pixel (0, 0) and the trackbar wells.
constexpr Colour kTrackGround = 0x0A0E14;
const Rgba kLabel = Hex(0xE6ECF4);
const Rgba kSubLabel = Hex(0x9CB0C8);

/// A section's title band across a column.
void Band(Canvas& c, float x, float y, float w, const std::string& title)
{
    c.Paint(x, y, x + w, y + 18, [&](float, float py, Rgba& out) {
        out = Mix(Hex(0x34506E), Hex(0x1C2C40), (py - y) / 18);
        return true;
    });
    c.Rect(x, y + 17, w, 1, Hex(0x6C8CB0));
    c.Rect(x, y, 3, 18, Hex(0xE0B040));
    PaintText(c, x + 9, y + 3, 12, title, kCaption);
}

/// The caption of a check box or radio button whose control lies at (@p x, @p y): right of the
/// box the system draws.
void Caption(Canvas& c, int x, int y, const std::string& text)
{
    PaintText(c, static_cast<float>(x + 16), static_cast<float>(y + 1), 12, text, kLabel);
}

void Note(Canvas& c, int x, int y, const std::string& text)
{
    PaintText(c, static_cast<float>(x), static_cast<float>(y + 1), 12, text, kSubLabel);
}

/// The well a trackbar sits in, in the trackbars' ground.
void TrackWell(Canvas& c, int x, int y, int w)
{
    Recess(c, static_cast<float>(x - 3), static_cast<float>(y - 2), static_cast<float>(w + 6), 18,
           Hex(kTrackGround));
}

/// The light ground of the terrain windows' cells, where black text reads.
const Rgba kPaper = Hex(0xECE6D6);
const Rgba kPaperDark = Hex(0xD8D0BC);
const Rgba kHeadTop = Hex(0x3A5678);
const Rgba kHeadBottom = Hex(0x22354E);
const Rgba kRule = Hex(0x8C8470);

/// A header cell: a dark bevelled band with its caption centred.
void HeaderCell(Canvas& c, float x, float y, float w, float h, const std::string& caption,
                int size)
{
    c.Paint(x, y, x + w, y + h, [&](float, float py, Rgba& out) {
        out = Mix(kHeadTop, kHeadBottom, (py - y) / h);
        return true;
    });
    c.Rect(x, y, w, 1, Hex(0x7A96B8));
    c.Rect(x, y, 1, h, Hex(0x6A86A8));
    c.Rect(x + w - 1, y, 1, h, Hex(0x101A26));
    c.Rect(x, y + h - 1, w, 1, Hex(0x101A26));
    if (!caption.empty()) {
        const float tw = static_cast<float>(TextWidth(size, caption));
        PaintText(c, x + (w - tw) / 2, y + (h - size) / 2 - 1, size, caption, kCaption);
    }
}

/// A body cell on paper with its right rule, shaded a little toward the bottom.
void PaperCell(Canvas& c, float x, float y, float w, float h)
{
    c.Paint(x, y, x + w, y + h, [&](float, float py, Rgba& out) {
        out = Mix(kPaper, kPaperDark, 0.6f * (py - y) / h);
        return true;
    });
    c.Rect(x + w - 1, y, 1, h, kRule);
    c.Rect(x, y + h - 1, w, 1, kRule);
}

/// "list_land.bmp": the header captions over each column, and the row under them.
Image LandListStrip()
{
    static const struct {
        const char* caption;
        int width;
    } kColumns[16] = {{"収入", 44}, {"視界", 76},     {"占領耐久", 64}, {"破壊耐久", 64},
                      {"収納", 32}, {"補充", 32},     {"修理", 32},     {"弾薬補給", 52},
                      {"燃料補給", 52}, {"隠蔽", 32}, {"空挺", 32},     {"ヘリ着陸", 52},
                      {"VTOL着陸", 52}, {"架橋", 32}, {"トーチカ", 44}, {"道路", 32}};
    const int width = 95 + 724 + 1;
    Canvas c(width, 38, 3);
    HeaderCell(c, 0, 0, 95, 20, "地形", 12);
    PaperCell(c, 0, 20, 95, 18);
    c.Rect(19, 20, 1, 18, kRule);
    int x = 95;
    for (const auto& column : kColumns) {
        HeaderCell(c, static_cast<float>(x), 0, static_cast<float>(column.width), 20,
                   column.caption, 10);
        PaperCell(c, static_cast<float>(x), 20, static_cast<float>(column.width), 18);
        x += column.width;
    }
    HeaderCell(c, static_cast<float>(x), 0, 1, 20, "", 10);
    c.Rect(static_cast<float>(x), 20, 1, 18, kRule);
    Image image(width, 38, 0);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

/// The terrain tables' parts: the label head with the table's title, a label row, a column head
/// (the name written down it, the icon at y 76) and a cell.
Image TableStrip(const std::string& title, const std::string& rows)
{
    Canvas c(84, 116, 3);
    HeaderCell(c, 0, 0, 64, 96, "", 12);
    // The title across the head and, under a diagonal, what its rows are.
    PaintText(c, 5, 8, 10, title, kCaption);
    c.Line(4, 30, 60, 88, 1, Hex(0x7A96B8));
    PaintText(c, 6, 76, 10, rows, kHeading);
    PaintText(c, 36, 40, 10, "地形", kHeading);
    PaperCell(c, 0, 96, 64, 20);
    c.Rect(0, 96, 3, 20, Hex(0xC0B494));
    HeaderCell(c, 64, 0, 20, 96, "", 12);
    c.Paint(65, 1, 83, 73, [&](float, float py, Rgba& out) {
        out = Mix(kPaper, kPaperDark, py / 73);
        return true;
    });
    c.Rect(65, 74, 18, 20, Hex(0x101A26));
    PaperCell(c, 64, 96, 20, 20);
    Image image(84, 116, 0);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    return image;
}

Image EnvironmentFace()
{
    Canvas c(kEnvWidth, kEnvHeight, 3);
    // The shadow, of which the window shows every other pixel.
    c.Rect(0, 0, kEnvWidth, kEnvHeight, Hex(0x06080C));
    Backdrop(c, 0, 0, kEnvBodyWidth, kEnvBodyHeight, Hex(0x22324A), Hex(0x141E2C), 91);
    // Two columns on slightly lighter plates.
    c.RoundRect(6, 22, 212, 530, 4, Hex(0x1A2638, 0.85f));
    c.RoundRect(222, 6, 220, 514, 4, Hex(0x1A2638, 0.85f));
    Rim(c, 0, 0, kEnvBodyWidth, kEnvBodyHeight);

    PaintText(c, 10, 4, 14, "環境設定", Hex(0xFFD870));

    Band(c, 8, 26, 208, "マップ表示");
    Note(c, 14, 49, "部隊");
    Caption(c, 52, 49, "アイコン");
    Caption(c, 124, 49, "シンボル");
    Caption(c, 24, 67, "部隊の機数を表示");
    Caption(c, 24, 85, "爆撃・爆発のアニメーション");
    Caption(c, 24, 103, "地形ラベルを表示");
    Note(c, 66, 119, "大きさ");
    Caption(c, 124, 119, "小");
    Caption(c, 172, 119, "大");
    Caption(c, 24, 137, "勝敗条件ラベルを表示");
    Note(c, 66, 153, "大きさ");
    Caption(c, 124, 153, "小");
    Caption(c, 172, 153, "大");
    Caption(c, 24, 171, "補給線を表示");
    Caption(c, 24, 189, "夜は画面を暗く");
    Caption(c, 24, 207, "移動中の戦闘を表示");
    Caption(c, 24, 225, "レベル変化の演出");

    Band(c, 8, 252, 208, "通知");
    Caption(c, 24, 278, "収入報告を表示");
    Caption(c, 24, 296, "建設の確認を表示");
    Caption(c, 24, 314, "回避の表示");
    Caption(c, 24, 332, "ターン終了の確認");
    Caption(c, 24, 350, "補給報告を表示");

    Band(c, 8, 364, 208, "戦闘");
    Caption(c, 14, 382, "戦闘画面を表示する");
    Note(c, 36, 399, "表示方法");
    Caption(c, 52, 415, "リアル戦闘");
    Caption(c, 52, 433, "簡易戦闘");
    Note(c, 36, 451, "表示する戦闘");
    Caption(c, 52, 469, "自陣営の戦闘");
    Caption(c, 52, 487, "すべての戦闘");
    Caption(c, 14, 508, "攻撃前に兵装を選択する");
    Caption(c, 14, 532, "迎撃の前に確認する");

    Band(c, 224, 10, 216, "サウンド");
    Caption(c, 232, 31, "BGMを鳴らす");
    Caption(c, 232, 49, "効果音を鳴らす");
    Caption(c, 232, 67, "チャイムを鳴らす");
    Caption(c, 232, 87, "資金アラームを鳴らす");
    Note(c, 250, 109, "資金が");
    Note(c, 390, 109, "以下");
    Note(c, 232, 133, "音量");
    Note(c, 240, 152, "BGM");
    Note(c, 240, 170, "効果音");
    TrackWell(c, 288, 152, 138);
    TrackWell(c, 288, 170, 138);

    Band(c, 224, 190, 216, "操作");
    Note(c, 232, 208, "行動ウィンドウ");
    Caption(c, 248, 224, "追従");
    Caption(c, 312, 224, "固定");
    Note(c, 232, 247, "部隊の移動");
    Caption(c, 248, 264, "通常");
    Caption(c, 312, 264, "高速");
    Caption(c, 376, 264, "なし");
    Caption(c, 222, 286, "表示方法の変更");

    Band(c, 224, 314, 216, "オートセーブ");
    Caption(c, 232, 339, "自動保存");
    Caption(c, 338, 339, "陣営毎");
    Caption(c, 232, 359, "履歴も書き出す");

    Band(c, 224, 378, 216, "情報パネル");
    Note(c, 240, 398, "配置");
    Caption(c, 320, 398, "固定");
    Caption(c, 384, 398, "浮動");
    Note(c, 240, 418, "位置");
    Caption(c, 320, 418, "左");
    Caption(c, 384, 418, "右");
    Caption(c, 232, 440, "クイック情報に部隊");
    Caption(c, 232, 460, "クイック情報に地形");
    Caption(c, 232, 480, "クイック情報にラベル");
    Note(c, 232, 500, "表示待ち");
    TrackWell(c, 288, 500, 138);

    // The tray of the three buttons.
    Recess(c, 20, 556, 168, 32, Hex(0x101822));
    Recess(c, 248, 556, 180, 32, Hex(0x101822));
    Image image(kEnvWidth, kEnvHeight, kTrackGround);
    c.Resolve(image, 0, 0, {}, Image::kNoKey);
    // The trackbars' ground is the picture's first pixel.
    image.Fill(0, 0, 1, 1, kTrackGround);
    return image;
}

} // namespace

std::vector<Picture> SettingsPictures()
{
    std::vector<Picture> pictures;
    pictures.push_back({"qvbmp", "env.bmp", EnvironmentFace(), false});
    pictures.push_back({"qvbmp", "list_land.bmp", LandListStrip(), false});
    pictures.push_back({"qvbmp", "list_move.bmp", TableStrip("移動コスト", "移動タイプ"), false});
    pictures.push_back({"qvbmp", "list_avoid.bmp", TableStrip("回避率", "移動タイプ"), false});
    pictures.push_back({"qvbmp", "list_carry.bmp", TableStrip("輸送", "輸送部隊"), false});
    return pictures;
}

} // namespace wgpic
