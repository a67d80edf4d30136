// Reinforcements arriving on the map: the placement within ten hexes, waiting while every hex is
// taken, buildings for stored troops, cargo brought along, the history and the production
// counts; and the visible arrival's requests to the map window, answered at once by a fake map
// window, or never, released by abandoning the game.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/thread.h"
#include "game/history.h"
#include "game/sight_map.h"
#include "rules/requests.h"
#include "rules/window_requests.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

constexpr int kTank = 301;
constexpr int kInfantry = 320;
constexpr int kApc = 305;

/// A map window and main window that answer every request at once and note what was asked.
class ImmediateWindows : public KVWCWindowRequests {
public:
    struct Request {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Request> mapRequests;
    std::vector<UINT> mainRequests;
    std::vector<int> scenarioEvents;
    std::vector<std::vector<int32_t>> popups;
    bool answer = true; ///< false: the map window never answers

    bool PostToMainWindow(UINT message, WPARAM, LPARAM) override
    {
        mainRequests.push_back(message);
        return true;
    }
    bool PostToMapWindow(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            mapRequests.push_back(Request{message, wParam, lParam});
        }
        if (answer) {
            if (message == WMU_MAP_UPDATE) {
                SetEvent(reinterpret_cast<zkCEvent*>(wParam)->GetHandle());
            } else {
                g_game->SignalMapEventDone();
            }
        }
        return true;
    }
    void ShowEventPopup(int kind, const std::vector<int32_t>& entries) override
    {
        EXPECT_EQ(kind, 1);
        popups.push_back(entries);
    }
    void ShowScenarioEvent(int index) override { scenarioEvents.push_back(index); }

    size_t CountMapRequests()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return mapRequests.size();
    }

private:
    std::mutex m_lock;
};

class ReinforcementTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(9, 9);
        FillTerrain(TERRAIN_PLAIN);
        SetRule(RULE_STACK, 1);
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        Game().GetProgress().turn = 3;
        Game().GetProgress().displayedCamp = 0;
        Game().SetWindowRequests(&m_windows);
    }
    void TearDown() override
    {
        Game().SetWindowRequests(nullptr);
        GameTest::TearDown();
    }

    /// A reinforcement of @p owner arriving on turn @p turn at (@p column, @p row).
    KVWCTroop& Reinforcement(int owner, int index, int weapon, int column, int row, int turn)
    {
        KVWCTroop& troop = AddWeaponTroop(owner, index, weapon, column, row);
        troop.SetState(turn);
        return troop;
    }

    ImmediateWindows m_windows;
};

int32_t Arrival(int owner, int index)
{
    return index << 16 | owner;
}

} // namespace

TEST_F(ReinforcementTest, TroopsArriveOnTheirTurnAtTheNearestFreeHex)
{
    KVWCTroop& early = Reinforcement(1, 0, kTank, 4, 4, 3);
    KVWCTroop& late = Reinforcement(1, 1, kTank, 6, 6, 4);
    PlaceTroop(1, 2, kTank, 4, 4); // the first one's recorded hex is taken in its layer
    Game().ArriveReinforcements(1);
    EXPECT_EQ(early.GetState(), TROOP_STATE_ON_MAP);
    EXPECT_EQ(early.column, 3) << "W, the first hex of ring 1";
    EXPECT_EQ(early.row, 4);
    EXPECT_TRUE(Game().IsSlotTroop(3, 4, LAYER_GROUND, 1, 0));
    EXPECT_EQ(late.GetState(), 4) << "its turn has not come";
    EXPECT_EQ(Game().GetCamp(1).unitsProduced, 10);
    ASSERT_EQ(Game().GetHistoryCount(), 1);
    EXPECT_EQ(Game().GetHistoryEntry(0).code, HIST_REINFORCEMENT);
    EXPECT_EQ(Game().GetHistoryEntry(0).column, 3);
    // BLUE, the viewing camp, sees the tank arrive without fog: its coverage is marked with a
    // refresh, and the windows refresh once more after all arrivals.
    EXPECT_EQ(m_windows.mainRequests,
              (std::vector<UINT>{WMU_UPDATE_CHILD_WINDOWS, WMU_UPDATE_CHILD_WINDOWS}));
    EXPECT_EQ(Game().GetCoverageMap().GetCamps(2, 4, LAYER_GROUND), 0b10);
}

TEST_F(ReinforcementTest, ATroopWithNoFreeHexWithinTenKeepsWaiting)
{
    SetMapSize(3, 3);
    KVWCTroop& waiting = Reinforcement(1, 0, kTank, 1, 1, 2);
    for (int i = 0; i < 9; ++i) {
        PlaceTroop(0, i, kTank, i % 3, i / 3);
    }
    Game().ArriveReinforcements(1);
    EXPECT_EQ(waiting.GetState(), 2);
    EXPECT_EQ(Game().GetHistoryCount(), 0);
    EXPECT_TRUE(m_windows.mainRequests.empty()) << "nothing arrived, nothing refreshed";

    Game().SetStackSlot(2, 2, LAYER_GROUND, 0, 0);
    Game().ArriveReinforcements(1);
    EXPECT_EQ(waiting.GetState(), TROOP_STATE_ON_MAP) << "tried again at the next call";
    EXPECT_EQ(waiting.column, 2);
    EXPECT_EQ(waiting.row, 2);
}

TEST_F(ReinforcementTest, StoredTroopsEnterTheirCampsBuilding)
{
    SetMapSize(3, 3);
    const int city = AddBuilding(TERRAIN_MID_CITY, 2, 1, 1); // RED's
    KVWCTroop& stored = Reinforcement(1, 0, kTank, 1, 1, 2);
    stored.flags |= TROOP_FLAG_STORED;
    for (int i = 0; i < 9; ++i) {
        PlaceTroop(0, i, kTank, i % 3, i / 3);
    }
    Game().ArriveReinforcements(1);
    EXPECT_EQ(stored.GetState(), TROOP_STATE_ON_MAP);
    EXPECT_TRUE(stored.HasFlag(TROOP_FLAG_STORED));
    EXPECT_EQ(Game().GetBuilding(city).stationed[0].camp, 2);
    EXPECT_EQ(Game().GetBuilding(city).stationed[0].index, 0);
    EXPECT_FALSE(Game().IsSlotTroop(1, 1, LAYER_GROUND, 1, 0));

    // Taking a free hex, a stored troop loses the stored bit and stands on the map.
    Game().SetStackSlot(0, 0, LAYER_GROUND, 0, 0);
    KVWCTroop& second = Reinforcement(1, 1, kTank, 0, 0, 2);
    second.flags |= TROOP_FLAG_STORED;
    Game().ArriveReinforcements(1);
    EXPECT_FALSE(second.HasFlag(TROOP_FLAG_STORED));
    EXPECT_TRUE(Game().IsSlotTroop(0, 0, LAYER_GROUND, 1, 1));
}

TEST_F(ReinforcementTest, CarriersBringTheirCargo)
{
    KVWCTroop& carrier = Reinforcement(1, 0, kApc, 2, 2, 3);
    KVWCTroop& cargo = Reinforcement(1, 1, kInfantry, 0, 0, 3);
    Hold(1, 0, 1, 1);
    Game().ArriveReinforcements(1);
    EXPECT_EQ(carrier.GetState(), TROOP_STATE_ON_MAP);
    EXPECT_EQ(cargo.GetState(), TROOP_STATE_ON_MAP);
    EXPECT_EQ(cargo.column, 2) << "at the carrier's hex";
    EXPECT_FALSE(Game().IsSlotTroop(2, 2, LAYER_GROUND, 1, 1)) << "carried, not in the stack";
    EXPECT_EQ(Game().GetHistoryCount(), 2);
    EXPECT_EQ(Game().GetCamp(1).unitsProduced, 20);
}

TEST_F(ReinforcementTest, ACyclicCargoEnds)
{
    KVWCTroop& a = Reinforcement(1, 0, kApc, 2, 2, 3);
    AddWeaponTroop(1, 1, kApc, 2, 2);
    Hold(1, 0, 1, 1);
    Hold(1, 1, 1, 0); // a corrupt file: each carries the other
    a.flags = static_cast<uint16_t>(a.flags & ~TROOP_FLAG_CARRIED);
    Game().ArriveReinforcements(1);
    EXPECT_EQ(Game().GetTroop(1, 1).GetState(), TROOP_STATE_ON_MAP);
    EXPECT_LE(Game().GetHistoryCount(), 3);
}

TEST_F(ReinforcementTest, AVisibleArrivalIsShownAndWaitedFor)
{
    Game().SetGameInProgress(true);
    KVWCScenarioEvent& event = Game().GetScenarioEvents().Get(4);
    std::strcpy(event.text, "援軍到着");
    event.camp = 0;
    event.arrivalKey = 3 + 1; // bound to BLUE's arrivals of turn 3
    Reinforcement(0, 0, kTank, 4, 4, 3);
    Reinforcement(0, 1, kTank, 6, 6, 3);
    Game().ArriveReinforcements(0);
    // Per arrival: the map shows it, blinks it and redraws, each waited for.
    ASSERT_EQ(m_windows.mapRequests.size(), 6u);
    EXPECT_EQ(m_windows.mapRequests[0].message, WMU_MAP_SCROLL_TO_HEX);
    EXPECT_EQ(m_windows.mapRequests[0].wParam, 4u);
    EXPECT_EQ(m_windows.mapRequests[0].lParam, 4);
    EXPECT_EQ(m_windows.mapRequests[1].message, WMU_MAP_BLINK_HEX);
    EXPECT_EQ(m_windows.mapRequests[1].wParam, static_cast<WPARAM>(4 << 16 | 4));
    EXPECT_EQ(m_windows.mapRequests[2].message, WMU_MAP_UPDATE);
    EXPECT_EQ(m_windows.mapRequests[4].wParam, static_cast<WPARAM>(6 << 16 | 6));
    EXPECT_EQ(m_windows.scenarioEvents, (std::vector<int>{4})) << "once per call";
    EXPECT_EQ(m_windows.popups,
              (std::vector<std::vector<int32_t>>{{Arrival(0, 0)}, {Arrival(0, 0), Arrival(0, 1)}}))
        << "the notice lists the arrivals so far";
    // A tank can attack: its coverage is marked at once, with a refresh.
    EXPECT_EQ(Game().GetCoverageMap().GetCamps(5, 4, LAYER_GROUND), 0b01);
    EXPECT_EQ(m_windows.mainRequests.size(), 3u);
    Game().SetGameInProgress(false);
}

TEST_F(ReinforcementTest, AnArrivalNobodySeesIsNotShown)
{
    SetRule(RULE_RECON, 1);
    Game().ResetSightMaps();
    Game().SetGameInProgress(true);
    Reinforcement(1, 0, kTank, 4, 4, 3); // RED, a computer camp BLUE does not see
    Game().ArriveReinforcements(1);
    ASSERT_EQ(m_windows.mapRequests.size(), 1u) << "only the map's own arrival event";
    EXPECT_EQ(m_windows.mapRequests[0].message, WMU_MAP_SCROLL_TO_HEX);
    EXPECT_TRUE(m_windows.popups.empty());
    Game().SetGameInProgress(false);
}

TEST_F(ReinforcementTest, WithoutARunningGameNothingIsWaitedFor)
{
    Reinforcement(0, 0, kTank, 4, 4, 3);
    m_windows.answer = false; // would never answer
    Game().ArriveReinforcements(0);
    EXPECT_EQ(Game().GetTroop(0, 0).GetState(), TROOP_STATE_ON_MAP);
    ASSERT_EQ(m_windows.mapRequests.size(), 1u) << "only the redraw is posted";
    EXPECT_EQ(m_windows.mapRequests[0].message, WMU_MAP_UPDATE);
}

TEST_F(ReinforcementTest, AbandoningTheGameReleasesAPendingWait)
{
    Reinforcement(0, 0, kTank, 4, 4, 3);
    m_windows.answer = false;
    Game().SetGameInProgress(true);
    std::atomic<bool> returned{false};
    std::thread gameThread([&] {
        Game().ArriveReinforcements(0);
        returned = true;
    });
    for (int i = 0; i < 3000 && m_windows.CountMapRequests() == 0; ++i) {
        Sleep(10);
    }
    Sleep(50);
    EXPECT_FALSE(returned) << "waiting for the map window";
    Game().AbortWaits();
    for (int i = 0; i < 3000 && !returned; ++i) {
        Sleep(10);
    }
    EXPECT_TRUE(returned) << "released";
    gameThread.join();
    EXPECT_EQ(Game().GetTroop(0, 0).GetState(), TROOP_STATE_ON_MAP);
}

TEST_F(ReinforcementTest, TheMapEventSlotIsSetOnce)
{
    zkCEvent done(0, false);
    Game().SetGameInProgress(true);
    m_windows.answer = false;
    Game().PostMapScroll(2, 3, &done);
    EXPECT_EQ(WaitForSingleObject(done.GetHandle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    Game().SignalMapEventDone();
    EXPECT_EQ(WaitForSingleObject(done.GetHandle(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
    Game().SignalMapEventDone(); // the slot is empty now: nothing happens
    EXPECT_EQ(WaitForSingleObject(done.GetHandle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

    Game().SetWindowRequests(nullptr); // the program's own: no map window exists yet
    Game().PostMapEvent(2, 3, &done);
    EXPECT_EQ(WaitForSingleObject(done.GetHandle(), 0), static_cast<DWORD>(WAIT_OBJECT_0))
        << "without a map window nobody would answer, so the event is set at once";
    Game().SetGameInProgress(false);
}
