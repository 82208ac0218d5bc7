// Pointer events on UI objects: down, up and click reach the nearest handler up from the object under the
// pointer; a button invokes every listener; drags, hovering and event-trigger entries.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/EventTrigger.h"
#include "tests/platform/ui/UITestSupport.h"

namespace {

/// Writes every pointer event it receives into a shared journal as "<name>:<event>".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
public:
    // Borrowed from the test and not owned. Several recorders may share one journal, which keeps
    // the order of events across objects; with null nothing is recorded.
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    // The click count becomes part of the entry, so a double click reads "click2".
    void OnPointerClick(PointerEventData& e) override { Note("click" + std::to_string(e.clickCount)); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    void Note(const std::string& what) {
        if (journal) journal->push_back(name() + ":" + what);
    }
};

// Records the stages of a drag without the object's name. Unlike PointerRecorder it does not check
// the journal for null, so the journal must be set before the first event arrives.
class DragRecorder : public Component,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    std::vector<std::string>* journal = nullptr;
    void OnInitializePotentialDrag(PointerEventData&) override { journal->push_back("potential"); }
    void OnBeginDrag(PointerEventData&) override { journal->push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        // The horizontal movement since the last event is cut to a whole number, which keeps the
        // expected strings exact.
        journal->push_back("drag " + std::to_string(int(e.delta.x)));
    }
    void OnEndDrag(PointerEventData&) override { journal->push_back("end"); }
};

// A component rather than a plain object, so that a test can destroy a listener's target through
// the engine.
class Counter : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

class EventSystemTest : public UITest {
protected:
    // The base set-up comes first, since the canvas and the event system are built on it. The
    // button is 300x120 around the screen's centre, so it covers x 390 to 690 and y 900 to 1020:
    // `centre` hits it and (100, 100) misses it.
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Canvas");
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Image* image = MakeImage(canvas->transform(), "Button", {0, 0}, {300, 120});
        button = image->gameObject()->AddComponent<Button>();
    }
    // Move, Down and Up each feed one event and run one frame, so a Down followed by an Up spans
    // two frames. A test that needs both in the same frame feeds Input directly.
    void Move(Vector2 p) {
        Input::FeedPointer(Input::PointerEvent::Move, p);
        Engine::Frame();
    }
    void Down(Vector2 p) {
        Input::FeedPointer(Input::PointerEvent::Down, p);
        Engine::Frame();
    }
    void Up(Vector2 p) {
        Input::FeedPointer(Input::PointerEvent::Up, p);
        Engine::Frame();
    }
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    const Vector2 centre{540, 960};
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(EventSystemTest, AClickInvokesEveryListenerEvenAfterOneThrows) {
    std::vector<int> calls;
    button->onClick().AddListener([&] { calls.push_back(1); });
    button->onClick().AddListener([&] {
        calls.push_back(2);
        throw std::runtime_error("listener broke");
    });
    int third = button->onClick().AddListener([&] { calls.push_back(3); });
    Tap(centre);
    // The third call shows that the exception is caught around each listener and not around the
    // whole Invoke; it ends up in the log instead of reaching the caller.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.Count(LogLevel::Exception, "listener broke"), 1);

    // Lambdas have no identity to compare, so removal goes by the number AddListener returned.
    button->onClick().RemoveListener(third);
    calls.clear();
    button->onClick().Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    // A member listener has an identity: the same target and method can be removed again, and a
    // destroyed target counts as a missing callback.
    auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(counter, &Counter::Hit);
    // Equal listeners are not merged: the counter is registered twice and one Invoke hits it
    // twice.
    button->onClick().AddListener(counter, &Counter::Hit);
    button->onClick().Invoke();
    EXPECT_EQ(counter->hits, 2);
    // A single removal takes out both equal entries, so the count drops to 0 and the hits stay at
    // 2.
    button->onClick().RemoveListener(counter, &Counter::Hit);
    button->onClick().Invoke();
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(button->onClick().listenerCount(), 0);
    button->onClick().AddListener(counter, &Counter::Hit);
    Object::Destroy(counter->gameObject());
    Engine::FlushDestroys();
    button->onClick().Invoke();  // must not touch the destroyed counter
    // The entry of the destroyed target is skipped by Invoke but stays in the list and is still
    // counted.
    EXPECT_EQ(button->onClick().listenerCount(), 1);
}

TEST_F(EventSystemTest, APressOverTheUiIsKnownForItsFrameEvenWhenItsClickHidesTheUi) {
    EventSystem* events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    button->onClick().AddListener([this] { button->gameObject()->SetActive(false); });
    Engine::Frame();
    // A mouse click: press and release read in one frame; the click hides what was pressed.
    Input::FeedPointer(Input::PointerEvent::Move, centre);
    // Both events wait for the same frame, so the press must be noted before the click's listener
    // deactivates the button. Asking for the object under the pointer afterwards would come too
    // late.
    Input::FeedPointer(Input::PointerEvent::Down, centre);
    Input::FeedPointer(Input::PointerEvent::Up, centre);
    Engine::Frame();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_FALSE(events->IsPointerOverGameObject()) << "nothing is under the pointer any more";
    EXPECT_TRUE(events->IsPressOverUI()) << "the press began over the button";
    Engine::Frame();
    EXPECT_FALSE(events->IsPressOverUI()) << "a frame without a press";

    const Vector2 empty{100, 100};
    Down(empty);
    EXPECT_FALSE(events->IsPressOverUI()) << "nothing under that press";
    Up(empty);
    button->gameObject()->SetActive(true);
    Down(centre);
    EXPECT_TRUE(events->IsPressOverUI());
    // The pointer is still held over the button, but this frame holds a move and no new press.
    Move({centre.x + 5, centre.y});
    EXPECT_FALSE(events->IsPressOverUI()) << "only the frame of the press";
}

TEST_F(EventSystemTest, AButtonThatIsNotInteractableIgnoresClicks) {
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    button->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors().disabledColor);

    button->SetInteractable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    // The button's own flag is true again, so only the group on its ancestor can block this tap.
    group->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(clicks, 0) << "a canvas group above that is not interactable";
    group->SetInteractable(true);

    button->SetEnabled(false);
    Tap(centre);
    EXPECT_EQ(clicks, 0) << "a disabled button";
    button->SetEnabled(true);
    Tap(centre);
    // With all three switches back on, the same tap counts, which shows that the zeros above came
    // from the switches and not from a tap that missed.
    EXPECT_EQ(clicks, 1);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1) << "a tap beside it";
}

TEST_F(EventSystemTest, DownUpAndClickGoToTheNearestHandlerUpFromTheHitObject) {
    // The recorder sits on the canvas object, and the image that gets hit has no handler, so each
    // event has to climb one level to be recorded.
    auto* recorder = canvas->gameObject()->AddComponent<PointerRecorder>();
    recorder->journal = &journal;
    Image* plain = MakeImage(canvas->transform(), "Plain", {0, 400}, {100, 100});
    // The image is placed 400 above the centre: 960 + 400 = 1360.
    Vector2 overPlain{540, 1360};
    Move(overPlain);
    journal.clear();  // the enter of the hover
    Down(overPlain);
    Up(overPlain);
    EXPECT_EQ(journal, (std::vector<std::string>{"Canvas:down", "Canvas:up", "Canvas:click1"}));

    // Released somewhere else: the pressed object still gets its up, but there is no click.
    journal.clear();
    Down(overPlain);
    Up({100, 100});
    // The exit precedes the up because the pointer has already left when the release is handled. A
    // click would need the release to lead to the same handler as the press.
    EXPECT_EQ(journal, (std::vector<std::string>{"Canvas:down", "Canvas:exit", "Canvas:up"}));

    // A raycast target over the button takes the press; one that is no target lets it through.
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    // Created after the button, the cover lies above it and takes the hit although it is half
    // transparent. It has no handler, so the event climbs to the canvas and never reaches the
    // button, which is a sibling.
    Image* cover = MakeImage(canvas->transform(), "Cover", {0, 0}, {400, 400}, Color(0, 0, 0, 0.5f));
    Tap(centre);
    EXPECT_EQ(clicks, 0) << "the canvas's recorder got it instead";
    cover->SetRaycastTarget(false);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    (void)plain;
}

TEST_F(EventSystemTest, QuickSecondClicksCountAsDoubleClicks) {
    auto* recorder = button->gameObject()->AddComponent<PointerRecorder>();
    recorder->journal = &journal;
    Tap(centre);
    Tap(centre);
    // The pause breaks the series, so the third tap starts again at 1 instead of reaching 3.
    Engine::Frames(30);  // half a second
    Tap(centre);
    std::vector<std::string> clicks;
    for (auto& j : journal)
        if (j.find("click") != std::string::npos) clicks.push_back(j);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button:click1", "Button:click2", "Button:click1"}));
}

TEST_F(EventSystemTest, DragsBeginPastTheThresholdAndCancelTheClick) {
    RectTransform* list = UIObject::CreateRect("List", canvas->transform());
    list->SetSizeDelta({600, 600});
    list->SetSiblingIndex(0);
    list->gameObject()->AddComponent<DragRecorder>()->journal = &journal;
    // Keeping the local placement leaves the button at the screen's centre. The list has no
    // graphic of its own, so it gets drag events only through the button inside it.
    button->transform()->SetParent(list, false);
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });

    Move(centre);
    Down(centre);
    Move({545, 960});  // 5 pixels: under the threshold
    // "potential" is already sent at the press, before it is known whether a drag will follow.
    EXPECT_EQ(journal, (std::vector<std::string>{"potential"}));
    EXPECT_TRUE(button->isPointerDown());
    // Now 20 pixels from the press, the drag begins and reports its first movement in the same
    // frame. The delta counts from the last position, not from the press: 560 - 545 = 15, then 580
    // - 560 = 20.
    Move({560, 960});
    Move({580, 960});
    // x 580 is still over the button, so the missing click is due to the drag and not to a release
    // elsewhere.
    Up({580, 960});
    EXPECT_EQ(journal, (std::vector<std::string>{"potential", "begin", "drag 15", "drag 20", "end"}));
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    EXPECT_FALSE(button->isPointerDown()) << "the button was released when the drag began";

    journal.clear();
    // Cancelling lasts for one press only: a tap without movement clicks again and begins no drag.
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"potential"}));
}

TEST_F(EventSystemTest, HoverEntersAndExitsTheObjectsBetweenTwoTargets) {
    auto* outer = canvas->gameObject()->AddComponent<PointerRecorder>();
    outer->journal = &journal;
    auto* inner = button->gameObject()->AddComponent<PointerRecorder>();
    inner->journal = &journal;
    Image* side = MakeImage(canvas->transform(), "Side", {0, 500}, {100, 100});
    side->gameObject()->AddComponent<PointerRecorder>()->journal = &journal;

    Move(centre);
    // Enter runs from the hit object outwards to its ancestors.
    EXPECT_EQ(journal, (std::vector<std::string>{"Button:enter", "Canvas:enter"}));
    journal.clear();
    // The side image is centred at y 960 + 500 = 1460. It shares the canvas with the button, so
    // only the objects below that common ancestor change.
    Move({540, 1460});
    EXPECT_EQ(journal, (std::vector<std::string>{"Button:exit", "Side:enter"})) << "the canvas stays entered";
    journal.clear();
    Move({5, 5});
    // Nothing lies under (5, 5), so the whole chain is left, the innermost object first.
    EXPECT_EQ(journal, (std::vector<std::string>{"Side:exit", "Canvas:exit"}));
    EXPECT_FALSE(button->isPointerInside());
}

TEST_F(EventSystemTest, EventTriggerEntriesRunTheirCallbacksByKind) {
    auto* trigger = button->gameObject()->AddComponent<EventTrigger>();
    auto add = [&](EventTriggerType type, std::string what) -> EventTrigger::Entry& {
        trigger->triggers().push_back({type, {}});
        EventTrigger::Entry& e = trigger->triggers().back();
        // `what` is captured by value because the callback runs long after `add` has returned.
        e.callback.AddListener([this, what](BaseEventData& data) {
            // Event data that is not pointer data would change the entry's text and so fail the
            // comparison below.
            journal.push_back(what + (dynamic_cast<PointerEventData*>(&data) ? "" : " (no pointer data)"));
        });
        return e;
    };
    EventTrigger::Entry& down = add(EventTriggerType::PointerDown, "down");
    add(EventTriggerType::PointerClick, "click A");
    add(EventTriggerType::PointerUp, "up");
    add(EventTriggerType::PointerClick, "click B");
    down.callback.AddListener([&](BaseEventData&) {
        // An entry appended while the trigger dispatches runs from the next event on.
        add(EventTriggerType::PointerDown, "late down");
    });
    Tap(centre);
    // Entries of one kind run in list order, and the kinds follow the pointer: down, up, click.
    // "late down" is absent because it was appended during the dispatch.
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "up", "click A", "click B"}));
    EXPECT_EQ(EnumName(EventTriggerType::BeginDrag), "BeginDrag");
    journal.clear();
    // Keeps only the first entry, which also drops the "late down" of the first tap. The next tap
    // appends a new one, and that again misses its own event.
    trigger->triggers().erase(trigger->triggers().begin() + 1, trigger->triggers().end());
    Tap(centre);
    EXPECT_EQ(journal, (std::vector<std::string>{"down"}));
}
