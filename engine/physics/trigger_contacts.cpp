#include "engine/physics/trigger_contacts.hpp"

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "engine/physics/shapes/overlap.hpp"
#include "engine/physics/trigger_listener.hpp"
#include "engine/scene/object.hpp"

namespace fl::physics {

namespace {

void Notify(Collider& self, Collider& other, bool enter) {
  // An object being deactivated or destroyed is not told, whichever order its components go in.
  const Object& object = self.GetObject();
  if (!object.ActiveInHierarchy() || object.DestroyPending()) return;
  // A snapshot: listeners may add or remove components while they are told.
  for (Component* component : self.GetObject().GetComponents<Component>()) {
    if (!component->IsActiveAndEnabled()) continue;
    auto* listener = dynamic_cast<TriggerListener*>(component);
    if (!listener) continue;
    if (enter) {
      listener->OnTriggerEnter(other);
    } else {
      listener->OnTriggerExit(other);
    }
  }
}

}  // namespace

TriggerContacts::Contact* TriggerContacts::Find(const Collider& a, const Collider& b) {
  for (Contact& contact : contacts_) {
    if ((contact.first == &a && contact.second == &b) || (contact.first == &b && contact.second == &a)) {
      return &contact;
    }
  }
  return nullptr;
}

void TriggerContacts::Update(const std::vector<Candidate>& candidates) {
  std::vector<Contact> now;
  for (const Candidate& candidate : candidates) {
    if (&candidate.first->GetObject() == &candidate.second->GetObject()) continue;
    if (!Overlaps(candidate.first->WorldShape(), candidate.second->WorldShape())) continue;
    const Contact* known = Find(*candidate.first, *candidate.second);
    now.push_back({candidate.first, candidate.second, known && known->entered});
  }
  std::vector<Contact> ended;
  for (const Contact& contact : contacts_) {
    const bool stays = std::any_of(now.begin(), now.end(), [&](const Contact& kept) {
      return kept.first == contact.first && kept.second == contact.second;
    });
    if (!stays && contact.entered) ended.push_back(contact);
  }
  contacts_ = std::move(now);

  // Nothing is freed during the step (destruction waits for the end of the frame), so the colliders of the
  // ended pairs still exist; listeners may still disable colliders, which drops their contacts here.
  for (const Contact& contact : ended) Deliver(contact, false);
  for (;;) {
    auto pending =
        std::find_if(contacts_.begin(), contacts_.end(), [](const Contact& c) { return !c.entered; });
    if (pending == contacts_.end()) break;
    pending->entered = true;
    Deliver(*pending, true);
  }
}

void TriggerContacts::Remove(Collider& collider) {
  const auto involved = [&collider](const Contact& c) {
    return c.first == &collider || c.second == &collider;
  };
  std::vector<Contact> ended;
  for (const Contact& contact : contacts_) {
    if (involved(contact) && contact.entered) ended.push_back(contact);
  }
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), involved), contacts_.end());
  for (const Contact& contact : ended) Deliver(contact, false);
}

void TriggerContacts::Deliver(const Contact& contact, bool enter) {
  // Copied first: a listener may end this very contact and so move the list.
  Collider& first = *contact.first;
  Collider& second = *contact.second;
  Notify(first, second, enter);
  // A listener of the first side may already have ended the contact it was told of; the other side then has
  // heard the exit and must not hear the enter after it.
  if (enter && !Find(first, second)) return;
  Notify(second, first, enter);
}

}  // namespace fl::physics
