// A person's turn played on the real windows through their messages: a click selects a troop and
// shows its range, the next clicks plan the move and open the troop command window with the
// commands the rules allow, the attack opens the confirmation with its prediction, and the fight
// and the move show on the map afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

#include "battle/sel_attack_arms_dialog.h"
#include "data/rule_block.h"
#include "data/weapon.h"
#include "framework/app.h"
#include "framework/direct_draw.h"
#include "game/game.h"
#include "game/history.h"
#include "resources/resource.h"
#include "rules/command_codes.h"
#include "rules/engagement.h"
#include "rules/game_thread.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/message_pump.h"
#include "tests/ui/dialog_driver.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "windows/troop_command_window.h"

namespace {

constexpr int kTank = 301;
constexpr int kMissileLauncher = 311; // slot 0 fires missile 601
constexpr int kSiteLauncher = 4001;    // a missile site's launcher: slot 0 launches 602
constexpr int kSuicideDrone = 114;     // one self-destruct slot
constexpr int kTransportPlane = 110;
constexpr int kParatroopers = 321;
constexpr int kAttackPlane = 103; // two packs

/// Runs the thread's messages until @p done holds or @p ms have passed.
bool PumpUntil(const std::function<bool()>& done, int ms = 30000)
{
    return wgtest::PumpUntil(done, ms);
}

/// What the attack confirmation showed before the test confirmed it.
struct Confirmation {
    bool seen = false;
    int predictedLosses = -1;
    int hit = -1;            ///< the attacker's predicted chance to hit
    bool slotUsable = false; ///< the slot the rules chose has its button
};
Confirmation g_confirmation;

BOOL CALLBACK ConfirmIfAttackDialog(HWND hwnd, LPARAM)
{
    auto* dialog = dynamic_cast<KVWCSelAttackArmsDialog*>(zkCWindow::FromHandle(hwnd));
    if (dialog == nullptr || !IsWindowVisible(hwnd)) {
        return TRUE;
    }
    g_confirmation.seen = true;
    g_confirmation.predictedLosses = dialog->GetPredictedLosses(1);
    const KVWCEngagementSide& attacker = dialog->GetEngagement().sides[0];
    g_confirmation.hit = attacker.hit;
    g_confirmation.slotUsable = attacker.slot >= 0 && dialog->IsSlotEligible(0, attacker.slot);
    SendMessageA(GetDlgItem(hwnd, 1000), BM_CLICK, 0, 0);
    return FALSE;
}

void CALLBACK LookForAttackDialog(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), &ConfirmIfAttackDialog, 0);
}

class MapPlayTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        SetMapSize(16, 10);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        KVWCSettings& s = Game().settings;
        s.fixedInfoPanel = 0;
        s.showFight = 0; // no battle scene: the fight is resolved at once
        s.selArms = 0;
        s.mapOnBombAnim = 0;
        s.movingFight = 0;
        s.showQuickTroop = s.showQuickLand = s.showQuickLabelBitmap = 0;
        Game().GetProgress().actingCamp = 0;
        Game().GetProgress().displayedCamp = 0;
        Game().GetProgress().phase = PHASE_ACTION;
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
        m_map = m_window->GetMapWindow();
        ASSERT_NE(m_map, nullptr);
    }
    void TearDown() override
    {
        if (m_gameThread.joinable()) {
            Game().SignalActionPhaseDone(0);
            m_gameThread.join();
        }
        Game().SetGameInProgress(false);
        DestroyWindow(m_window->GetHandle());
        delete m_window;
        wgtest::GameTest::TearDown();
    }

    /// Shows the map at 32 pixels and lets a game thread wait for the person's action phase.
    void StartTurn()
    {
        Game().ResetSightMaps();
        Game().RebuildSight();
        Game().SetGameInProgress(true);
        SendMessageA(m_map->GetHandle(), WMU_MAP_RESET, 0, 0);
        m_map->SetHexSize(32);
        m_gameThread = std::thread([this] { m_phaseEnded = Game().WaitActionPhaseDone() ? 1 : 0; });
        ASSERT_TRUE(PumpUntil([this] { return Game().IsUiPhaseWaitPending(); }));
    }
    void Click(int column, int row)
    {
        int x = 0;
        int y = 0;
        m_map->HexToPixel(column, row, x, y);
        SendMessageA(m_map->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + 16, y + 16));
        SendMessageA(m_map->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(x + 16, y + 16));
        PumpUntil([] { return false; }, 100); // the redraws it asked for
    }
    /// The hex's centre pixel in the composed picture, 0xRRGGBB.
    uint32_t CentrePixel(int column, int row)
    {
        int x = 0;
        int y = 0;
        m_map->HexToPixel(column, row, x, y);
        HDC dc = m_map->GetSurfaces()->GetScreenDC();
        const COLORREF c = GetPixel(dc, x + 16, y + 16);
        m_map->GetSurfaces()->ReleaseScreenDC(dc);
        return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }

    KVWCMainWindow* m_window = nullptr;
    KVWCMapWindow* m_map = nullptr;
    std::thread m_gameThread;
    std::atomic<int> m_phaseEnded{-1};
};

TEST_F(MapPlayTest, SelectMoveAndAttackThroughTheWindows)
{
    PlaceTroop(0, 0, kTank, 3, 4);
    PlaceTroop(1, 0, kTank, 7, 4);
    StartTurn();
    const uint32_t emptyBefore = CentrePixel(5, 4);
    const uint32_t emptyFar = CentrePixel(3, 8); // same parity of row as (3, 4), never touched

    // The first click selects the troop and shows how far it can go.
    Click(3, 4);
    ASSERT_TRUE(m_map->IsSelected());
    EXPECT_EQ(Game().GetSelection().owner, 0);
    EXPECT_EQ(Game().GetSelection().index, 0);
    EXPECT_NE(Game().GetMarkWord(5, 4) & 1, 0) << "in reach";
    EXPECT_NE(CentrePixel(5, 4), emptyBefore) << "the range is drawn";

    // A click in the range plans the move there, a second one on its end opens the commands.
    Click(6, 4);
    ASSERT_EQ(Game().GetSelection().wayPoints.size(), 1u);
    Click(6, 4);
    ASSERT_EQ(m_map->GetCommandMode(), MODE_COMMAND_WINDOW);
    KVWCTroopCommandWindow* commands = m_map->GetCommandWindow();
    ASSERT_NE(commands, nullptr);
    EXPECT_TRUE(IsWindowVisible(commands->GetHandle()));
    const uint32_t mask = CommandWindowMask(0, 0, 6, 4, true, false);
    EXPECT_NE(mask & (1u << CMD_ATTACK), 0u) << "the enemy is next to the end of the move";
    EXPECT_EQ(mask & (1u << CMD_CAPTURE), 0u) << "no building to capture";
    for (const KVWCCommandButton& button :
         LayOutCommandButtons(true, true, true, false, false, true, true)) {
        HWND control = GetDlgItem(commands->GetHandle(), button.id);
        if (control != nullptr && button.bit >= 0) {
            EXPECT_EQ(IsWindowEnabled(control) != 0, (mask & (1u << button.bit)) != 0)
                << button.tooltip;
        }
    }

    // The attack button marks the targets; the click on the enemy asks for the confirmation.
    SendMessageA(GetDlgItem(commands->GetHandle(), 1000), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([this] { return m_map->GetCommandMode() == MODE_ATTACK; }));
    EXPECT_NE(Game().GetMarkWord(7, 4) & 0x0004, 0) << "the enemy is a target";
    const int historyBefore = Game().GetHistory().GetCount();
    const int strengthBefore = Game().GetTroop(1, 0).SumMemberValues();
    g_confirmation = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &LookForAttackDialog);
    Click(7, 4);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(g_confirmation.seen) << "the attack confirmation opened";
    EXPECT_GT(g_confirmation.hit, 0) << "with the prediction of the fight";
    EXPECT_GE(g_confirmation.predictedLosses, 0);
    EXPECT_TRUE(g_confirmation.slotUsable);

    // The troop moved and fought; the map shows it at its new hex and the old one empty.
    EXPECT_EQ(Game().GetTroop(0, 0).column, 6);
    EXPECT_EQ(Game().GetTroop(0, 0).row, 4);
    EXPECT_GT(Game().GetHistory().GetCount(), historyBefore) << "the fight is in the history";
    EXPECT_LE(Game().GetTroop(1, 0).SumMemberValues(), strengthBefore);
    EXPECT_FALSE(m_map->IsSelected());
    EXPECT_EQ(CentrePixel(3, 4), emptyFar) << "the old hex is empty";
    EXPECT_NE(CentrePixel(6, 4), emptyBefore) << "the troop stands at its new hex";
}

TEST_F(MapPlayTest, ASelectionLeftAtTheEndOfThePhaseDoesNotHoldTheNextTurn)
{
    PlaceTroop(0, 0, kTank, 3, 4);
    PlaceTroop(1, 0, kTank, 12, 4);
    wgtest::MessageBoxRecorder boxes(IDYES); // "ターンを終了します。よろしいですか？"
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        StartTurn();
        Click(3, 4);
        ASSERT_TRUE(m_map->IsSelected()) << "the click selects the tank";
        // The person ends the phase with the tank still selected.
        m_window->OnCommand(nullptr, IDM_END_ACTION_PHASE, 0);
        ASSERT_TRUE(PumpUntil([this] { return m_phaseEnded.load() == 1; }));
        m_gameThread.join();
        EXPECT_FALSE(m_map->IsSelected());
        EXPECT_EQ(m_map->GetCommandMode(), 0);
        // The civilians' moves at the end of the turn leave the game's selection at one of
        // theirs: cancelling a selection of it would end the person's phase.
        Game().GetSelection().owner = 8;
        Game().GetSelection().index = 0;
        m_phaseEnded = -1;
    }
    // A right click now ends nothing: the next phase is the person's to end.
    StartTurn();
    SendMessageA(m_map->GetHandle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 40));
    SendMessageA(m_map->GetHandle(), WM_RBUTTONUP, 0, MAKELPARAM(40, 40));
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(Game().IsUiPhaseWaitPending());
    EXPECT_EQ(m_phaseEnded.load(), -1);
}

TEST_F(MapPlayTest, AMergeMovesTheMembersChosenInItsDialog)
{
    KVWCTroop& mover = PlaceTroop(0, 0, kTank, 3, 4);
    KVWCTroop& partner = PlaceTroop(0, 1, kTank, 4, 4);
    for (int i = 3; i < 10; ++i) {
        mover.members[i] = 0;
    }
    for (int i = 4; i < 10; ++i) {
        partner.members[i] = 0;
    }
    StartTurn();
    Click(3, 4);
    ASSERT_TRUE(m_map->IsSelected());
    Click(3, 4); // the commands at the troop's own hex
    ASSERT_EQ(m_map->GetCommandMode(), MODE_COMMAND_WINDOW);
    m_map->RunTroopCommand(CMD_MERGE);
    ASSERT_TRUE(PumpUntil([this] { return m_map->GetCommandMode() == MODE_MERGE; }));
    // Two of the three members go over; OK issues the order with the partner's new count.
    const size_t steps = wgtest::DriveModal(
        [&] { Click(4, 4); }, {wgtest::Click(1003), wgtest::Click(1003), wgtest::Click(1000)});
    EXPECT_EQ(steps, 3u) << "the merge dialog opened";
    ASSERT_TRUE(PumpUntil([&] { return Game().GetTroop(0, 1).CountMembers() != 4; }));
    EXPECT_EQ(Game().GetTroop(0, 1).CountMembers(), 6);
    EXPECT_EQ(Game().GetTroop(0, 0).CountMembers(), 1);
}

TEST_F(MapPlayTest, AShotChosenOnTheMapLaunchesItsMissile)
{
    KVWCTroop& launcher = PlaceTroop(0, 0, kMissileLauncher, 3, 4);
    PlaceTroop(1, 0, kTank, 7, 4);
    const int ammo = launcher.ammo[0];
    StartTurn();
    Click(3, 4);
    ASSERT_TRUE(m_map->IsSelected());
    Click(3, 4); // the commands at the troop's own hex
    ASSERT_EQ(m_map->GetCommandMode(), MODE_COMMAND_WINDOW);
    m_map->RunTroopCommand(CMD_SHOOT); // one usable slot: its targets are marked at once
    ASSERT_EQ(m_map->GetCommandMode(), MODE_SHOOT);
    m_map->ConfirmShoot(7, 4);
    ASSERT_TRUE(PumpUntil([&] { return launcher.ammo[0] != ammo; }));
    EXPECT_EQ(launcher.ammo[0], ammo - 1);
    EXPECT_NE(launcher.slotWait[0], 0) << "fired this turn";
}

TEST_F(MapPlayTest, ASplitFormsTheTroopChosenInItsDialog)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kTank, 3, 4);
    for (int i = 5; i < 10; ++i) {
        troop.members[i] = 0;
    }
    Game().GetCamp(0).troopLimit = 20; // numbers for the new troop
    StartTurn();
    Click(3, 4);
    Click(3, 4);
    ASSERT_EQ(m_map->GetCommandMode(), MODE_COMMAND_WINDOW);
    m_map->RunTroopCommand(CMD_SPLIT);
    ASSERT_TRUE(PumpUntil([this] { return m_map->GetCommandMode() == MODE_SPLIT; }));
    // The new troop starts with three of the five; one more goes over.
    const size_t steps =
        wgtest::DriveModal([&] { Click(4, 4); }, {wgtest::Click(1003), wgtest::Click(1000)});
    EXPECT_EQ(steps, 2u) << "the split dialog opened";
    ASSERT_TRUE(PumpUntil([&] { return Game().GetTroop(0, 0).CountMembers() != 5; }));
    EXPECT_EQ(Game().GetTroop(0, 0).CountMembers(), 1);
    int split = -1;
    for (int i = 1; i < Game().GetTroopCount(0); ++i) {
        const KVWCTroop& formed = Game().GetTroop(0, i);
        if (formed.column == 4 && formed.row == 4) {
            split = formed.CountMembers();
        }
    }
    EXPECT_EQ(split, 4);
}

TEST_F(MapPlayTest, APersonsMissileSiteLaunchesAtTheChosenHex)
{
    const int site = AddBuilding(TERRAIN_MISSILE_SITE, 1, 2, 4);
    Game().GetBuilding(site).builtInWeapon = kSiteLauncher;
    SetRule(RULE_MISSILE_PHASE, 1); // the missile stays in the air where it can be seen
    SetRule(RULE_BOMBING, 1);       // sites strike buildings
    const int city = AddBuilding(TERRAIN_SMALL_CITY, 2, 9, 4);
    Game().GetBuilding(city).damage = 50;
    StartTurn();
    ASSERT_TRUE(m_map->BeginBuildingShoot(site)) << "the site has targets in reach";
    EXPECT_EQ(m_map->GetCommandMode(), MODE_BUILDING_SHOOT);
    m_map->ConfirmShoot(9, 4);
    ASSERT_GT(Game().GetTroopCount(OWNER_SECOND), 0) << "a missile was launched";
    const KVWCTroop& missile = Game().GetTroop(OWNER_SECOND, 0);
    EXPECT_EQ(missile.weaponId, Game().GetBuildingMissile(site));
    EXPECT_EQ(missile.GetMissileTargetColumn(), 9);
    EXPECT_EQ(missile.GetMissileTargetRow(), 4);
    EXPECT_GT(Game().GetBuilding(site).launchCountdown, 0) << "it must reload";
    EXPECT_FALSE(m_map->IsSelected());
}

/// Ends the open popup menu and chooses its item @p id, as a click on it would.
UINT g_menuChoice = 0;
HWND g_menuOwner = nullptr;
void CALLBACK ChooseMenuItem(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    EndMenu();
    PostMessageA(g_menuOwner, WM_COMMAND, g_menuChoice, 0);
}

TEST_F(MapPlayTest, SelfDestructHitsTheChosenTroopWithTheChosenSlot)
{
    // A second self-destruct slot, so that the slot menu opens.
    auto& drone = const_cast<KVWCWeapon&>(*Game().GetWeapon(kSuicideDrone));
    int own = -1;
    for (int s = 0; s < kWeaponSlotCount && own < 0; ++s) {
        own = drone.GetSlotArmamentKind(s) == ARMAMENT_KIND_SELF_DESTRUCT ? s : -1;
    }
    ASSERT_GE(own, 0);
    const int second = own == 0 ? 1 : 0;
    drone.slots[second] = drone.slots[own];
    KVWCTroop& attacker = PlaceTroop(0, 0, kSuicideDrone, 3, 4);
    attacker.ammo[second] = attacker.ammo[own];
    PlaceTroop(0, 1, kTank, 1, 1); // a second troop: the last one asks another question
    // The target is troop 2 of camp 1; its hex (4, 4) read as a troop would be camp 4's No. 5.
    PlaceTroop(1, 0, kTank, 12, 8);
    PlaceTroop(1, 1, kTank, 12, 9);
    PlaceTroop(1, 2, kTank, 4, 4);
    Game().GetCamp(0).pactMask |= 1 << 1;
    Game().GetCamp(1).pactMask |= 1 << 0;
    StartTurn();
    ASSERT_TRUE(Game().IsCampNeutralTo(0, 1));
    Click(3, 4);
    Click(3, 4);
    ASSERT_EQ(m_map->GetCommandMode(), MODE_COMMAND_WINDOW);
    m_map->RunTroopCommand(CMD_SELF_DESTRUCT);
    ASSERT_EQ(m_map->GetCommandMode(), MODE_SELF_DESTRUCT);
    wgtest::MessageBoxRecorder boxes(IDYES);
    g_menuOwner = m_map->GetHandle();
    g_menuChoice = 40201; // the second slot's row
    SetTimer(nullptr, 0, 200, &ChooseMenuItem);
    m_map->ChooseSelfDestructSlot(1, 2);
    PumpUntil([&] { return !boxes.Boxes().empty(); });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(wgtest::Utf8(boxes.Boxes()[0].text).rfind(wgtest::Utf8(Game().GetCamp(1).name), 0),
              0u)
        << "the pact question names the target's camp: " << wgtest::Utf8(boxes.Boxes()[0].text);
    // The fight went against the chosen troop with the chosen slot (whether it hits is the
    // dice's).
    ASSERT_TRUE(PumpUntil([&] { return !m_map->IsSelected(); })) << "the order went out";
    const KVWCEngagement& fight = Game().GetEngagement();
    EXPECT_EQ(fight.sides[1].owner, 1);
    EXPECT_EQ(fight.sides[1].index, 2);
    EXPECT_EQ(fight.sides[0].slot, second);
    EXPECT_EQ(Game().GetTroop(1, 0).SumMemberValues(), Game().GetTroop(1, 1).SumMemberValues())
        << "the others were not hit";
}

TEST_F(MapPlayTest, AShotBreaksAnAllianceAtItsYesEvenWhenTheNextQuestionStopsIt)
{
    KVWCTroop& launcher = PlaceTroop(0, 0, kMissileLauncher, 3, 4);
    SetCamp(0, PARTICIPATION_PERSON, 1 << 1, 1 << 2).inPlay = 1;
    SetCamp(1, PARTICIPATION_COMPUTER, 1 << 0).inPlay = 1;
    SetCamp(2, PARTICIPATION_COMPUTER, 0, 1 << 0).inPlay = 1;
    AddBuilding(TERRAIN_SMALL_CITY, 2, 7, 4); // the ally's
    PlaceTroop(2, 0, kTank, 7, 4);            // a troop of the camp in a pact
    const int ammo = launcher.ammo[0];
    StartTurn();
    ASSERT_TRUE(Game().IsFriendlyCamp(0, 1));
    ASSERT_TRUE(Game().IsCampNeutralTo(0, 2));
    Click(3, 4);
    Click(3, 4);
    m_map->RunTroopCommand(CMD_SHOOT);
    ASSERT_EQ(m_map->GetCommandMode(), MODE_SHOOT);
    wgtest::MessageBoxRecorder boxes;
    boxes.Answer(IDYES); // the allied building
    boxes.Answer(IDNO);  // the troop of the pact: the shot does not go out
    m_map->ConfirmShoot(7, 4);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_FALSE(Game().IsFriendlyCamp(0, 1)) << "the alliance broke at its yes";
    EXPECT_TRUE(Game().IsCampNeutralTo(0, 2)) << "the pact asked about and declined holds";
    EXPECT_EQ(m_map->GetCommandMode(), MODE_SHOOT) << "the shoot mode stays";
    EXPECT_EQ(launcher.ammo[0], ammo);
}

TEST_F(MapPlayTest, ParatroopersJumpFromTheirAircraftOntoTheChosenHex)
{
    KVWCTroop& plane = PlaceTroop(0, 0, kTransportPlane, 3, 4);
    AddWeaponTroop(0, 1, kParatroopers, 3, 4);
    Hold(0, 0, 0, 1);
    StartTurn();
    m_map->OnPopupChoice(0, 1); // the paratroopers chosen from the hex popup
    ASSERT_EQ(m_map->GetCommandMode(), MODE_ROUTE);
    Click(3, 4); // the troop's own hex: the commands of a carried troop
    ASSERT_EQ(m_map->GetCommandMode(), MODE_COMMAND_WINDOW);
    m_map->RunTroopCommand(CMD_AIRBORNE);
    ASSERT_EQ(m_map->GetCommandMode(), MODE_DROP);
    ASSERT_NE(Game().GetMarkWord(4, 4) & 0x0800, 0) << "a hex to jump to";
    Click(4, 4);
    ASSERT_EQ(m_map->GetCommandMode(), MODE_DROP_COMMAND_WINDOW);
    Click(4, 4);
    const KVWCTroop& jumped = Game().GetTroop(0, 1);
    EXPECT_EQ(jumped.flags & TROOP_FLAG_CARRIED, 0) << "out of the aircraft";
    EXPECT_EQ(jumped.column, 4);
    EXPECT_EQ(jumped.row, 4);
    EXPECT_EQ(plane.flags & TROOP_FLAG_CARRYING, 0);
    EXPECT_FALSE(m_map->IsSelected());
}

TEST_F(MapPlayTest, TheArmsChangeChoosesTheNewPackInItsDialog)
{
    AddBuilding(TERRAIN_AIRPORT, 1, 3, 4);
    KVWCTroop& plane = PlaceTroop(0, 0, kAttackPlane, 3, 4);
    const KVWCWeapon* weapon = Game().GetWeapon(kAttackPlane);
    ASSERT_NE(weapon, nullptr);
    int other = -1;
    for (int pack = 0; pack < 4 && other < 0; ++pack) {
        other = pack != plane.pack && weapon->HasPack(pack) ? pack : -1;
    }
    ASSERT_GE(other, 0) << "the attack plane carries a second pack";
    Game().GetCamp(0).funds = 1000000;
    StartTurn();
    ASSERT_NE(Game().GetCommandMask(0, 0, 3, 4, false) & CommandBit(CMD_WEAPON_EXCHANGE), 0u)
        << "the rules allow it here";
    Click(3, 4);
    Click(3, 4);
    ASSERT_EQ(m_map->GetCommandMode(), MODE_COMMAND_WINDOW);
    HWND button = GetDlgItem(m_map->GetCommandWindow()->GetHandle(), 1011);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(IsWindowEnabled(button));
    const size_t steps = wgtest::DriveModal(
        [&] { m_map->RunTroopCommand(CMD_WEAPON_EXCHANGE); },
        {wgtest::Shot("dialog_arms_change"), wgtest::Click(1004 + other), wgtest::Click(1001)});
    EXPECT_EQ(steps, 3u) << "the arms-change dialog opened";
    ASSERT_TRUE(PumpUntil([&] { return plane.pack == other; })) << "the exchange order went out";
}

TEST_F(MapPlayTest, AnAutoMovePickGivesTheGroupItsStandingOrders)
{
    PlaceTroop(0, 0, kTank, 3, 4);
    PlaceTroop(0, 1, kTank, 3, 5);
    PlaceTroop(0, 2, kTank, 7, 4); // the troop the group follows
    StartTurn();
    Game().GetSelection().owner = 0;
    Game().GetSelection().groupTroops = {0, 1};
    Game().SetCellMark(7, 4, 0x0004);
    SendMessageA(m_map->GetHandle(), WMU_MAP_END_PICK, 1, MAKELPARAM(7, 4));
    for (int i : {0, 1}) {
        const KVWCTroop& troop = Game().GetTroop(0, i);
        EXPECT_EQ(troop.standingOrder, 1) << i;
        EXPECT_EQ(troop.GetStandingOrder().follow, 1) << i;
        EXPECT_EQ(troop.GetStandingOrder().destinationColumn, 7) << i;
        EXPECT_EQ(troop.GetStandingOrder().destinationRow, 4) << i;
    }
    EXPECT_EQ(Game().GetTroop(0, 2).standingOrder, 0) << "the followed troop has none";
    EXPECT_EQ(Game().GetMarkWord(7, 4) & 0x0004, 0) << "the target marks are cleared";
    EXPECT_FALSE(m_map->IsSelected());
}

} // namespace

TEST_F(MapPlayTest, AGroundPointChosenOnTheMapTakesTheSalvo)
{
    constexpr int kRocketLauncher = 310; // an area-effect salvo, range 5 in place
    constexpr int kInfantry = 320;
    SetRule(RULE_GROUND_TARGET_ATTACK, 1);
    PlaceTroop(0, 0, kRocketLauncher, 3, 4);
    PlaceTroop(1, 0, kInfantry, 7, 4);
    PlaceTroop(1, 1, kInfantry, 7, 5);
    StartTurn();
    const int strengthBefore =
        Game().GetTroop(1, 0).SumMemberValues() + Game().GetTroop(1, 1).SumMemberValues();

    // Select the launcher and open its commands where it stands.
    Click(3, 4);
    ASSERT_TRUE(m_map->IsSelected());
    Click(3, 4);
    ASSERT_EQ(m_map->GetCommandMode(), MODE_COMMAND_WINDOW);
    KVWCTroopCommandWindow* commands = m_map->GetCommandWindow();
    ASSERT_NE(commands, nullptr);
    SendMessageA(GetDlgItem(commands->GetHandle(), 1000), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([this] { return m_map->GetCommandMode() == MODE_ATTACK; }));
    ASSERT_NE(Game().GetMarkWord(6, 4) & 0x0004, 0) << "the open ground beside the enemy";

    // The click on the ground point asks for the confirmation; the salvo falls there.
    const int historyBefore = Game().GetHistory().GetCount();
    g_confirmation = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &LookForAttackDialog);
    Click(6, 4);
    KillTimer(nullptr, timer);
    ASSERT_TRUE(g_confirmation.seen) << "the attack confirmation opened";
    EXPECT_TRUE(g_confirmation.slotUsable);
    bool salvo = false;
    for (int i = historyBefore; i < Game().GetHistory().GetCount(); ++i) {
        salvo = salvo || Game().GetHistoryEntry(i).code == HIST_GROUND_ATTACK;
    }
    EXPECT_TRUE(salvo) << "the ground attack is in the history";
    EXPECT_LT(Game().GetTroop(1, 0).SumMemberValues() + Game().GetTroop(1, 1).SumMemberValues(),
              strengthBefore)
        << "the salvo hit the troops around the point";
    EXPECT_EQ(Game().GetTroop(0, 0).column, 3) << "it fired from where it stood";
    EXPECT_FALSE(m_map->IsSelected());
}
