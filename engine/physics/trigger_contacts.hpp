#pragma once

#include <vector>

namespace fl::physics {

class Collider;

// The pairs of colliders, at least one of them a trigger, that overlap: kept from one physics step to the
// next so each contact is entered once and exited once. Two colliders of the same object never form a pair.
class TriggerContacts {
 public:
  // A pair that may overlap (the broadphase found their boxes overlapping): `first` was enabled before
  // `second`, and at least one of them is a trigger.
  struct Candidate {
    Collider* first;
    Collider* second;
  };

  // Keeps the candidates that overlap now (in their order); delivers the exits of pairs that separated, then
  // the enters of new ones.
  void Update(const std::vector<Candidate>& candidates);
  // The collider leaves the world: its contacts end at once.
  void Remove(Collider& collider);

 private:
  struct Contact {
    Collider* first;
    Collider* second;
    bool entered;  // the enter was delivered, so an exit is owed
  };

  Contact* Find(const Collider& a, const Collider& b);
  void Deliver(const Contact& contact, bool enter);

  std::vector<Contact> contacts_;
};

}  // namespace fl::physics
