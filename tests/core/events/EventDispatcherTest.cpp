// The event bus: delivery order, throwers, re-entrant use, listener identity, dead targets and pruning.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "tests/support/EngineTest.h"

using namespace Loomkit::Assistants::DesignPattern;

namespace {

// The callbacks of Ear and the two free functions append to this in call order, so comparing one
// vector checks who ran, in which order and with what. It is global because the free functions
// have no object to keep it in. It therefore outlives a test, and the fixture has to empty it.
std::vector<std::string> g_heard;

// The listener used by most tests. Each callback leaves a different mark after the object's name:
// "<" for OnEvent, ".other" for OnOther, "!" for Fail and ".peek" for Peek. One expected string
// thus tells both which object ran and which of its methods.
class Ear : public MonoBehaviour {
    ORCHARD_TYPE(Ear, "Tests.Core.Ear")
public:
    std::function<void()> during;  // run inside OnEvent, after it was recorded
    // Writes the own name, "<", the sender's name or "none" for a null sender, then the text
    // arguments. Ear "b" hearing sender "sender" with the argument "Success Reward" records
    // "b<sender Success Reward".
    void OnEvent(Component* sender, const EventArgs& args) {
        std::string line = name() + "<" + (sender ? sender->name() : "none");
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so
        // arguments that are not std::string are passed over. A string literal would be held as
        // const char* and skipped too, which is why the posts wrap their text in std::string.
        for (const auto& a : args)
            if (auto* text = std::any_cast<std::string>(&a)) line += " " + *text;
        g_heard.push_back(line);
        // Runs last, so the call is on record even if the hook throws or changes the listener
        // list. An empty std::function would throw std::bad_function_call when called, hence the
        // test first.
        if (during) during();
    }
    void OnOther(Component*, const EventArgs&) { g_heard.push_back(name() + ".other"); }
    // Records before throwing, so a test can tell a listener that ran and threw from one that was
    // not called.
    void Fail(Component*, const EventArgs&) {
        g_heard.push_back(name() + "!");
        throw std::logic_error(name() + " failed");
    }
    // Const, so that a listener can be made from a pointer to const Ear; the identity test
    // compares it with one made from a plain pointer.
    void Peek(Component*, const EventArgs&) const { g_heard.push_back(name() + ".peek"); }
};

void FreeListener(Component*, const EventArgs&) {
    g_heard.push_back("free");
}
void OtherFreeListener(Component*, const EventArgs&) {
    g_heard.push_back("other free");
}

// The registrations are static state of EventDispatcher and not part of any object here. They are
// cleared both before and after a test, so none can leak in from an earlier test or out to a later
// one.
class EventDispatcherTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes after the base set-up and before the record is emptied, so a test begins with no
        // registrations and no lines.
        EventDispatcher::ClearAllListener();
        g_heard.clear();
    }
    void TearDown() override {
        // Done before the base tears down, so no registration is left pointing at this test's
        // objects.
        EventDispatcher::ClearAllListener();
        EngineTest::TearDown();
    }
    // Puts an Ear on a game object of its own. The component's name() is then the given name,
    // which is what the recorded lines start with.
    static Ear* MakeEar(const std::string& name) { return GameObject::Create(name)->AddComponent<Ear>(); }
};

}  // namespace

// An event without a list is an ordinary case for a post: nothing runs and nothing is logged.
// Removing from such an event is different and gives a warning.
TEST_F(EventDispatcherTest, PostingAnEventWithoutListenersDoesNothing) {
    EventDispatcher::PostEvent(EventID::UpdateData, MakeEar("sender"));
    EXPECT_TRUE(g_heard.empty());
    EXPECT_TRUE(log.Entries().empty());
}

// Registers b before a, so registration order differs from both creation order and alphabetical
// order, and the expected "b, a" can come from registration alone. One registration uses the
// dispatcher and the other the extension, which shows that both fill the same list.
TEST_F(EventDispatcherTest, ListenersRunInRegistrationOrderWithTheSenderAndArguments) {
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    Ear* sender = MakeEar("sender");
    EventDispatcher::RegisterListener(EventID::ShowToast, Listener(b, &Ear::OnEvent));
    EventDispatcherExtension::RegisterListener(a, EventID::ShowToast, Listener(a, &Ear::OnEvent));

    EventDispatcherExtension::PostEvent(sender, EventID::ShowToast, {std::string("Success Reward")});
    EXPECT_EQ(g_heard, (std::vector<std::string>{"b<sender Success Reward", "a<sender Success Reward"}));

    g_heard.clear();
    // Without arguments the line ends after the sender's name. The direct post that follows also
    // leaves out the sender, which reaches the listener as null and reads "none".
    EventDispatcherExtension::PostEvent(sender, EventID::ShowToast);
    EventDispatcher::PostEvent(EventID::ShowToast);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"b<sender", "a<sender", "b<none", "a<none"}));
    EXPECT_TRUE(log.Entries().empty());
}

// A thrower is logged and skipped, the others still run, and every registration survives, even when
// every listener of the post threw (the registrations of the event are never dropped by a post).
TEST_F(EventDispatcherTest, ThrowersAreLoggedAndSkippedAndAllStayRegistered) {
    // T stands for a listener that throws and O for one that returns. The patterns put the thrower
    // alone, first, last, next to another thrower and on both sides of a normal one, since a slip
    // in the loop over the listeners could show in just one of these positions.
    for (std::string pattern : {"T", "TO", "OT", "TT", "TOT"}) {
        SCOPED_TRACE(pattern);
        // The fixture cleans up once per test, but this loop needs a fresh list and log per
        // pattern. Without the clearing, the listeners and exceptions of "T" would be counted
        // again under "TO".
        EventDispatcher::ClearAllListener();
        log.Clear();
        std::vector<std::string> expected;
        for (size_t i = 0; i < pattern.size(); ++i) {
            // The name is the pattern plus the index, such as "TOT1", so a line left by another
            // pattern could not pass for one of this pattern.
            Ear* ear = MakeEar(pattern + std::to_string(i));
            bool throws = pattern[i] == 'T';
            EventDispatcher::RegisterListener(EventID::PlayerRevive,
                                              Listener(ear, throws ? &Ear::Fail : &Ear::OnEvent));
            expected.push_back(ear->name() + (throws ? "!" : "<none"));
        }
        // The second post is what shows that throwing did not cost a listener its registration: it
        // must give the same lines as the first.
        for (int post = 0; post < 2; ++post) {
            g_heard.clear();
            EventDispatcher::PostEvent(EventID::PlayerRevive);
            EXPECT_EQ(g_heard, expected) << "post " << post;
        }
        // Each thrower logs once per post, and there are two posts. For "TOT" that makes 2
        // throwers, 4 exceptions and 3 listeners still registered.
        int throwers = int(std::count(pattern.begin(), pattern.end(), 'T'));
        EXPECT_EQ(log.Count(LogLevel::Exception, "std::logic_error: "), 2 * throwers);
        EXPECT_EQ(EventDispatcher::ListenerCount(EventID::PlayerRevive), int(pattern.size()));
    }
    // Removing a whole event warns if the event has no list, so the absence of a warning proves
    // that the list of the last pattern, "TOT", survived its posts.
    EventDispatcher::RemoveListener(EventID::PlayerRevive);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "the list was still there";
}

// Here the list grows while it is being delivered and every listener of that delivery throws. Both
// facts must hold together: the new registration is kept, and the throws remove nothing.
TEST_F(EventDispatcherTest, AListenerAddedDuringAPostWhereEveryoneThrewIsKept) {
    Ear* thrower = MakeEar("thrower");
    Ear* late = MakeEar("late");
    Ear* adder = MakeEar("adder");
    // Registers first and throws afterwards, so the addition is already done when the exception
    // reaches the dispatcher. The lambda captures the local pointers by reference, which works
    // because the posts happen within this test.
    adder->during = [&] {
        EventDispatcher::RegisterListener(EventID::Lose, Listener(late, &Ear::OnEvent));
        throw std::runtime_error("adder failed after adding");
    };
    EventDispatcher::RegisterListener(EventID::Lose, Listener(thrower, &Ear::Fail));
    EventDispatcher::RegisterListener(EventID::Lose, Listener(adder, &Ear::OnEvent));

    EventDispatcher::PostEvent(EventID::Lose);
    // The late listener is missing although it was added during the post, and the adder's line is
    // there because OnEvent records before running the hook.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"thrower!", "adder<none"}));
    EXPECT_EQ(log.Count(LogLevel::Exception), 2);
    // Thrower, adder and the late one. The late listener was counted at once, though its first
    // call comes with the next post.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::Lose), 3);

    // Without this the second post would register the late listener once more and throw again.
    adder->during = nullptr;
    g_heard.clear();
    EventDispatcher::PostEvent(EventID::Lose);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"thrower!", "adder<none", "late<none"}));
}

// A post works through the listeners it had at its start. One listener removes itself, and the
// next removes a later one, adds another and posts a second event. The running delivery must be
// undisturbed by all of that.
TEST_F(EventDispatcherTest, ChangesMadeDuringAPostTakeEffectFromTheNextPost) {
    Ear* self = MakeEar("self");
    Ear* remover = MakeEar("remover");
    Ear* later = MakeEar("later");
    Ear* added = MakeEar("added");
    self->during = [&] {
        EventDispatcher::RemoveListener(EventID::UpdateBooster, Listener(self, &Ear::OnEvent));
    };
    remover->during = [&] {
        EventDispatcher::RemoveListener(EventID::UpdateBooster, Listener(later, &Ear::OnEvent));
        EventDispatcher::RegisterListener(EventID::UpdateBooster, Listener(added, &Ear::OnEvent));
        // The nested post is delivered in full before the outer one goes on, so "added.other"
        // stands between the lines of remover and later.
        EventDispatcher::PostEvent(EventID::ChangeSkin, remover);  // nested post of another event
    };
    // The same object listens to the second event with a different method, so its ".other" line
    // cannot be confused with an early delivery of the outer event.
    EventDispatcher::RegisterListener(EventID::ChangeSkin, Listener(added, &Ear::OnOther));
    for (Ear* e : {self, remover, later})
        EventDispatcher::RegisterListener(EventID::UpdateBooster, Listener(e, &Ear::OnEvent));

    EventDispatcher::PostEvent(EventID::UpdateBooster);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"self<none", "remover<none", "added.other", "later<none"}))
        << "a listener removed during the post still runs when it comes later; an added one waits";

    // The hook has to go before the second post, or it would add another registration and post the
    // nested event again. The hook of self may stay, because self is no longer registered.
    remover->during = nullptr;
    g_heard.clear();
    EventDispatcher::PostEvent(EventID::UpdateBooster);
    // Self and later are gone and added has joined at the end, leaving two of the three original
    // places filled differently.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"remover<none", "added<none"}));
    EXPECT_TRUE(log.Entries().empty());
}

// What matters is whether the event has a list, not whether the callback is in it. No list gives a
// warning with the event's name; a list without the callback gives silence and stays as it was.
TEST_F(EventDispatcherTest, RemovingFromAnEventWithoutAListWarnsWithTheEventName) {
    Ear* ear = MakeEar("ear");
    EventDispatcher::RemoveListener(EventID::Mute, Listener(ear, &Ear::OnEvent));
    EventDispatcherExtension::RemoveListener(ear, EventID::ShowToast);
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{"RemoveListener, event : Mute, no listener found",
                                        "RemoveListener, event : ShowToast, no listener found"}));

    log.Clear();
    // This registration gives Mute a list, so the next removal meets an existing list that holds
    // OnEvent but not OnOther.
    EventDispatcher::RegisterListener(EventID::Mute, Listener(ear, &Ear::OnEvent));
    EventDispatcherExtension::RemoveListener(ear, EventID::Mute, Listener(ear, &Ear::OnOther));
    EXPECT_TRUE(log.Entries().empty()) << "a callback absent from an existing list is removed silently";
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::Mute), 1);

    // The form without a callback drops the whole list, so the same call a moment later finds none
    // and warns.
    EventDispatcher::RemoveListener(EventID::Mute);
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::Mute), 0);
    EventDispatcher::RemoveListener(EventID::Mute);
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{"RemoveListener, event : Mute, no listener found"}));
}

// Registering the same callback twice makes two entries and two calls per post, and a removal
// takes away one entry. Code that registers twice must therefore remove twice.
TEST_F(EventDispatcherTest, LastRemovalDropsTheListAndOneRemovalTakesOneOfTwoRegistrations) {
    Ear* ear = MakeEar("ear");
    EventDispatcher::RegisterListener(EventID::UpdateData, Listener(ear, &Ear::OnEvent));
    EventDispatcher::RegisterListener(EventID::UpdateData, Listener(ear, &Ear::OnEvent));
    EventDispatcher::PostEvent(EventID::UpdateData);
    EXPECT_EQ(g_heard.size(), 2u);

    EventDispatcher::RemoveListener(EventID::UpdateData, Listener(ear, &Ear::OnEvent));
    g_heard.clear();
    EventDispatcher::PostEvent(EventID::UpdateData);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"ear<none"}));

    EventDispatcher::RemoveListener(EventID::UpdateData, Listener(ear, &Ear::OnEvent));
    // The third removal for two registrations. Its warning, rather than silence, shows that the
    // list itself disappeared with its last entry.
    EventDispatcher::RemoveListener(EventID::UpdateData, Listener(ear, &Ear::OnEvent));
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{"RemoveListener, event : UpdateData, no listener found"}))
        << "the emptied list was dropped";
}

// Removal finds a registration by comparing listeners built anew at the call, so equality must
// depend on target and method and not on the Listener object. The table fixes that rule, including
// empty listeners, which equal each other and no function.
TEST_F(EventDispatcherTest, ListenersAreEqualForTheSameTargetAndMethodOrTheSameFunction) {
    Ear* a = MakeEar("a");
    Ear* b = MakeEar("b");
    const Ear* constA = a;
    struct Case {
        const char* what;
        Listener left, right;
        bool equal;
    };
    const std::vector<Case> cases{
        {"same target and method", Listener(a, &Ear::OnEvent), Listener(a, &Ear::OnEvent), true},
        {"other target", Listener(a, &Ear::OnEvent), Listener(b, &Ear::OnEvent), false},
        {"other method", Listener(a, &Ear::OnEvent), Listener(a, &Ear::OnOther), false},
        {"const method", Listener(a, &Ear::Peek), Listener(constA, &Ear::Peek), true},
        {"target seen through a base", Listener(a, &Ear::OnEvent),
         Listener(static_cast<Ear*>(static_cast<MonoBehaviour*>(a)), &Ear::OnEvent), true},
        {"same function", Listener(&FreeListener), Listener(&FreeListener), true},
        {"other function", Listener(&FreeListener), Listener(&OtherFreeListener), false},
        {"function and method", Listener(&FreeListener), Listener(a, &Ear::OnEvent), false},
        {"empty and empty", Listener(), Listener(), true},
        {"empty and function", Listener(), Listener(&FreeListener), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.what;
        // Compared in both directions, since an equality that checked just the left side's kind
        // could pass one way and fail the other.
        EXPECT_EQ(c.right == c.left, c.equal) << c.what;
    }
}

// A registration does not keep its target alive. Posting to a dead target logs an exception in
// place of the call, goes on to the next listener and leaves the entry in the list until it is
// pruned or cleared.
TEST_F(EventDispatcherTest, AListenerWhoseTargetWasDestroyedIsNeverCalled) {
    Ear* gone = MakeEar("gone");
    Ear* kept = MakeEar("kept");
    EventDispatcher::RegisterListener(EventID::ChangeCamera, Listener(gone, &Ear::OnEvent));
    EventDispatcher::RegisterListener(EventID::ChangeCamera, Listener(kept, &Ear::OnEvent));
    Object::Destroy(gone->gameObject());
    // Destroy merely queues the object. The flush makes it really gone, so the post below meets a
    // dead target and not one waiting to die.
    Engine::FlushDestroys();

    EventDispatcher::PostEvent(EventID::ChangeCamera);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"kept<none"}));
    EXPECT_EQ(log.Lines(LogLevel::Exception),
              (std::vector<std::string>{"std::runtime_error: The listener's target was destroyed"}));
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::ChangeCamera), 2) << "it counts as a thrower";

    // A fresh object of the same type is another target: the dead registration is not mistaken for it.
    Ear* fresh = MakeEar("fresh");
    // The list exists but holds no entry for the fresh object, so nothing is removed and the count
    // stays 2.
    EventDispatcher::RemoveListener(EventID::ChangeCamera, Listener(fresh, &Ear::OnEvent));
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::ChangeCamera), 2);
}

// SafeAreaChange gets five registrations: two dead targets, a free function, an empty listener and
// a live target. Pruning must leave the free function, which has no target that could die, and the
// live one.
TEST_F(EventDispatcherTest, RemoveRedundanciesPrunesDeadAndEmptyListenersAndEmptiedLists) {
    Ear* dead1 = MakeEar("dead1");
    Ear* dead2 = MakeEar("dead2");
    Ear* live = MakeEar("live");
    for (Ear* e : {dead1, dead2})
        EventDispatcher::RegisterListener(EventID::SafeAreaChange, Listener(e, &Ear::OnEvent));
    EventDispatcher::RegisterListener(EventID::SafeAreaChange, Listener(&FreeListener));
    EventDispatcher::RegisterListener(EventID::SafeAreaChange, Listener());
    EventDispatcher::RegisterListener(EventID::SafeAreaChange, Listener(live, &Ear::OnEvent));
    EventDispatcher::RegisterListener(EventID::BannerShowing, Listener(dead1, &Ear::OnEvent));
    EventDispatcher::RegisterListener(EventID::BannerShowing, Listener(dead2, &Ear::OnOther));
    Object::Destroy(dead1->gameObject());
    Object::Destroy(dead2->gameObject());
    Engine::FlushDestroys();

    EventDispatcher::RemoveRedundancies();
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::SafeAreaChange), 2);
    // Both entries of this event had dead targets, so pruning leaves nothing registered for it.
    EXPECT_EQ(EventDispatcher::ListenerCount(EventID::BannerShowing), 0);
    EventDispatcher::PostEvent(EventID::SafeAreaChange);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"free", "live<none"}));
    // A dead listener would have logged an exception when posted to, so an empty log confirms that
    // they were gone before the post.
    EXPECT_TRUE(log.Entries().empty());

    EventDispatcher::ClearAllListener();
    EventDispatcher::PostEvent(EventID::SafeAreaChange);
    // Still the two lines from the post before the clearing; the later post added none.
    EXPECT_EQ(g_heard.size(), 2u);
}

// Covers the three outcomes of reading argument 0 as bool: present and right, absent, and present
// as a string. The last two throw inside the listener, and the dispatcher logs them as it does any
// listener's exception.
TEST_F(EventDispatcherTest, ReadingAMissingOrMistypedArgumentThrowsIntoTheExceptionLog) {
    bool shown = false;
    // A static local can be used in a lambda without being captured, so the lambda stays
    // convertible to a plain function pointer. The pointer is set anew on every run because the
    // variable it points to lives on the stack.
    static bool* s_shown;
    s_shown = &shown;
    EventDispatcher::RegisterListener(EventID::BannerShowing, Listener([](Component*, const EventArgs& args) {
                                          *s_shown = EventArg<bool>(args, 0);
                                      }));
    EventDispatcher::PostEvent(EventID::BannerShowing, nullptr, {true});
    EXPECT_TRUE(shown);
    EventDispatcher::PostEvent(EventID::BannerShowing);
    EventDispatcher::PostEvent(EventID::BannerShowing, nullptr, {std::string("yes")});
    EXPECT_EQ(log.Lines(LogLevel::Exception),
              (std::vector<std::string>{"std::out_of_range: event argument 0 is missing",
                                        "std::bad_any_cast: bad any_cast"}));
}

// Pins the numbers as well as the names, so that reordering or inserting an enumerator is noticed.
// The last entry shows that a value without a name is written as its number.
TEST(EventID, ValuesAndNames) {
    using LoomkitSample::Scripts::Enum::EventID;
    const std::vector<std::pair<int, std::string>> table{
        {0, "UpdateData"},   {2, "BannerShowing"},   {3, "PauseGame"},
        {5, "PlayerRevive"}, {10, "ShowToast"},      {11, "ShowSpendItemUI"},
        {12, "Mute"},        {14, "SafeAreaChange"}, {18, "UpdateBooster"},
        {21, "Lose"},        {22, "ChangeSkin"},     {1, "1"},  // 1 is reserved
    };
    for (auto& [value, name] : table)
        EXPECT_EQ(EnumName(static_cast<EventID>(value)), name) << value;
    auto values = EnumValues<EventID>();
    // The values are 0 and then 2 to 22 without a gap, which makes 22. So index 0 holds 0 and
    // index i holds i + 1: index 1 holds 2 and index 21 holds 22.
    ASSERT_EQ(values.size(), 22u);
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(int(values[i]), i == 0 ? 0 : int(i) + 1);
    // Starts at value 0, which is UpdateData, so finding Unmute afterwards proves that the parse
    // wrote its result.
    EventID parsed{};
    EXPECT_TRUE(EnumParse("Unmute", parsed));
    EXPECT_EQ(parsed, EventID::Unmute);
}
