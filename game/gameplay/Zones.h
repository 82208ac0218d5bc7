// The three trigger zones of the box. The lose zone counts the fruits lying in it and asks the game
// manager for the revive check when too many stay too long; the warning zone makes the warning line pulse
// while a fruit is in it; the revive box, switched on for a moment after a revive, removes every fruit it
// touches. A fruit may carry several colliders: it counts as inside while any of them is.
#pragma once

#include <any>
#include <map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace LoomkitSample::GamePlay {

class FruitController;

class LoseArea : public MonoBehaviour {
    ORCHARD_TYPE(LoseArea, "LoomkitSample.GamePlay.LoseArea")
public:
    /// Seconds the crowding has lasted (counted only while a game is being played).
    float TimeCheck() const { return _timeCheck; }
    /// Whether enough counted fruits are inside.
    bool CanCheckLose() const { return _canCheckLose; }
    /// The fruits counted inside, in the order they came in.
    std::vector<FruitController*> ListFruitCollider() const;

    /// The revive event: the timer starts again.
    void HandleRevive(Component* sender, const std::vector<std::any>& args);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    int CountCheckLose() const;
    float _timeCheck = 0;
    bool _canCheckLose = false;
    std::vector<Ref<FruitController>> _listFruitCollider;
    std::map<const FruitController*, int> _inside;  // colliders of each counted fruit inside
};

class WarningArea : public MonoBehaviour {
    ORCHARD_TYPE(WarningArea, "LoomkitSample.GamePlay.WarningArea")
public:
    Ref<SpriteRenderer> _warningLine;

    /// Whether the pulse is running.
    bool IsWarning() const { return _isWarning; }
    /// The objects tagged "Fruit" inside.
    std::vector<GameObject*> ListTrigger() const;

    /// A new game: the pulse stops and the line is clear at once.
    void StartGame();
    /// Starts the pulse (nothing while it runs) or stops it and clears the line.
    void EnableWarning(bool isEnable);

protected:
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    void SetLineAlpha(float alpha);
    std::vector<Ref<GameObject>> _listTrigger;
    std::map<const GameObject*, int> _inside;
    bool _isWarning = false;
};

class BoxRevive : public MonoBehaviour {
    ORCHARD_TYPE(BoxRevive, "LoomkitSample.GamePlay.BoxRevive")
protected:
    void OnTriggerEnter2D(Collider2D* other) override { Sweep(other); }
    void OnTriggerStay2D(Collider2D* other) override { Sweep(other); }

private:
    void Sweep(Collider2D* other);
};

}  // namespace LoomkitSample::GamePlay
