// A long scripted game: 300 drops at seeded places through revives and replays. Afterwards every fruit in
// the box has an id from 1 to 12, the pool neither lost nor duplicated a fruit, and each game's score is
// the sum the merges seen on the board should give.
#include <random>
#include <set>

#include "game/ui/LosePopup.h"
#include "game/ui/RevivePopup.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace GameplayTesting {
namespace {

using Loomkit::ObjectPool::Scripts::PoolingManager;
using Loomkit::ObjectPool::Scripts::ePoolKey;

class ScriptedPlayTest : public GameplayTest {
protected:
    /// The fruits listed on the board, by object and use.
    std::set<std::pair<FruitController*, uint64_t>> Listed() const {
        std::set<std::pair<FruitController*, uint64_t>> out;
        for (FruitController* f : Fruits()) out.insert({f, f->Generation()});
        return out;
    }
    /// Every fruit object the pool made, of every id.
    std::vector<FruitController*> AllFruitObjects() const {
        std::vector<FruitController*> out;
        auto* pool = PoolingManager::Instance();
        for (int id = 1; id <= 12; ++id)
            for (auto* item : pool->Objects(ePoolKey(int(ePoolKey::Fruit1) + id - 1)))
                if (auto* f = item->gameObject()->GetComponent<FruitController>()) out.push_back(f);
        return out;
    }
    /// The pool hands out each fruit once: the board's fruits and the holder fruit are the only ones in
    /// use, each once, each alive, and every other fruit object waits idle in its queue.
    void ExpectPoolConsistent() {
        std::vector<FruitController*> listed = Fruits();
        std::set<FruitController*> unique(listed.begin(), listed.end());
        ASSERT_EQ(unique.size(), listed.size()) << "a fruit is listed twice";
        FruitController* holder = board->CurrentFruit();
        for (FruitController* f : listed) {
            EXPECT_GE(f->IdFruit(), 1);
            EXPECT_LE(f->IdFruit(), 12);
            EXPECT_FALSE(f->IsInPool());
            EXPECT_TRUE(f->gameObject()->activeSelf());
            EXPECT_NE(f, holder);
        }
        int inUse = 0;
        for (FruitController* f : AllFruitObjects()) {
            if (f->IsInPool()) {
                EXPECT_FALSE(f->gameObject()->activeSelf()) << "an idle fruit is showing";
                continue;
            }
            if (!f->gameObject()->activeSelf()) continue;  // never taken yet
            ++inUse;
            EXPECT_TRUE(unique.count(f) || f == holder) << "a fruit in use is neither in the box nor held";
        }
        EXPECT_EQ(inUse, int(listed.size()) + (holder ? 1 : 0));
    }
};

TEST_F(ScriptedPlayTest, ThreeHundredDropsThroughRevivesAndReplays) {
    Launch(false);  // the first launch goes straight into a game
    ASSERT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing));
    std::mt19937 random(20261226u);
    std::uniform_real_distribution<float> place(-3.2f, 3.2f);
    // A clumsy player: of a few seeded places, the one where the held fruit lands highest, away from any
    // fruit like it, so that the box fills up and the game goes through revive offers and lost games.
    auto choose = [&] {
        FruitController* held = board->CurrentFruit();
        const int id = held ? held->IdFruit() : 1;
        const float r = LoomkitSample::Art::FruitRadius(id);
        float best = place(random), bestScore = -1000;
        for (int k = 0; k < 10; ++k) {
            const float x = k == 0 ? best : place(random);
            float landing = 0, score = 0;
            for (FruitController* f : Fruits()) {
                const Vector3 p = f->transform()->position();
                const float rf = LoomkitSample::Art::FruitRadius(f->IdFruit());
                if (std::abs(p.x - x) < rf + r) landing = std::max(landing, p.y + rf);
                if (f->IdFruit() == id && std::abs(p.x - x) < 1.5f) score -= 100;
            }
            score += landing;
            if (score > bestScore) {
                bestScore = score;
                best = x;
            }
        }
        return best;
    };

    int expected = 0;  // the score the merges seen so far should give
    auto seen = Listed();
    FruitController* dropped = nullptr;
    uint64_t droppedUse = 0;
    int revives = 0, replays = 0;
    auto watch = [&] {
        auto now = Listed();
        for (const auto& entry : now) {
            if (seen.count(entry)) continue;
            if (entry.first == dropped && entry.second == droppedUse) continue;
            expected += entry.first->IdFruit() - 1;  // born of a merge of two fruits of the id below
        }
        seen = std::move(now);
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Engine::Frame();
            watch();
        }
    };
    auto* canvas = CanvasManager::Instance();
    // Each game starts from a half-full box of mixed fruits (as if it had been played for a while), so
    // that 300 drops see several crowded boxes.
    auto prefill = [&] {
        for (int i = 0; i < 36; ++i) {
            const int row = i / 6, col = i % 6;
            Place(4 + (col + 2 * row) % 5, {-3.0f + 1.2f * float(col) + 0.3f * float(row % 2), 0.8f + 1.0f * float(row)});
        }
        seen = Listed();  // placed, not born: merges while the box settles count as usual
        frames(120);
    };
    prefill();

    for (int drop = 0; drop < 300; ++drop) {
        // Answer the revive offer: take it on odd offers, let it run out on even ones (then replay).
        for (int guard = 0; guard < 2000 && !GameManager::Instance()->IsGamePlayStatus(State::playing); ++guard) {
            if (auto* revive = canvas->FindEnabling(eUIName::RevivePopup)) {
                auto* popup = static_cast<UI::RevivePopup*>(revive);
                if (revives % 2 == 0) {
                    ++revives;
                    popup->continueBtn->onClick().Invoke();
                } else if (GameManager::Instance()->IsGamePlayStatus(State::revive)) {
                    frames(1);  // waits out its countdown
                    continue;
                }
            }
            if (auto* lose = canvas->FindEnabling(eUIName::LosePopup)) {
                EXPECT_EQ(Score(), expected) << "the score of a lost game";
                ++revives;
                ++replays;
                static_cast<UI::LosePopup*>(lose)->replayButton->onClick().Invoke();
                frames(1);
                expected = 0;
                seen = Listed();
                prefill();
            }
            frames(1);
        }
        ASSERT_TRUE(GameManager::Instance()->IsGamePlayStatus(State::playing)) << "stuck at drop " << drop;
        for (int guard = 0; guard < 120 && !board->CanDropFruit(); ++guard) frames(1);
        dropped = board->CurrentFruit();
        droppedUse = dropped ? dropped->Generation() : 0;
        Vector2 at = Screen({choose(), 11.0f});
        Input::FeedPointer(Input::PointerEvent::Move, at);
        Input::FeedPointer(Input::PointerEvent::Down, at);
        frames(1);
        Input::FeedPointer(Input::PointerEvent::Up, at);
        frames(30);
    }
    frames(300);  // let the last merges finish
    EXPECT_GT(revives + replays, 0) << "the script went through no revive";
    EXPECT_GT(data->CountFruitDroped(), 0);
    EXPECT_EQ(Score(), expected);
    ExpectPoolConsistent();
}

}  // namespace
}  // namespace GameplayTesting
