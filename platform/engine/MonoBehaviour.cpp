/*
 * Starts, counts and stops the routines a component hosts. A started routine's state is shared by
 * the World's list, the host's list and the returned handle.
 */
#include "platform/engine/MonoBehaviour.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

MonoBehaviour::~MonoBehaviour() {
    StopAllRoutines();
}

RoutineHandle MonoBehaviour::StartRoutine(Routine routine) {
    if (!routine.handle()) return {};
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (gameObject() ? gameObject()->name() : std::string()) + "' is inactive!");
        return {};
    }
    auto st = std::make_shared<RoutineState>();
    st->host = this;
    st->top = routine.Release();
    // A plain pointer; the shared pointers own the state.
    st->top.promise().state = st.get();
    st->leaf = st->top;
    // Both lists are filled before the first segment runs, so code in that segment can already
    // stop it through the host.
    World::Get().routines.push_back(st);
    _routines.push_back(st);
    st->Resume();
    return RoutineHandle(st);
}

void MonoBehaviour::StopRoutine(const RoutineHandle& handle) {
    RoutineHandle h = handle;
    h.Stop();
}

void MonoBehaviour::StopAllRoutines() {
    // Iterates over a copy, so changes to _routines during Stop can't disturb the loop.
    auto list = _routines;
    for (auto& s : list)
        s->Stop();
}

int MonoBehaviour::RunningRoutineCount() const {
    int n = 0;
    for (auto& s : _routines)
        if (!s->finished) ++n;
    return n;
}
