/*
 * Carries a game object's active state, component attachment, message delivery and lookups. State
 * is changed here first and the Runtime is told afterwards. The three message calls differ only in
 * which objects they gather; each ends in Deliver, then Report. The Find functions scan the
 * Runtime's object list in its order and see only active objects not due for destruction.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
  return Runtime::Current().CreateGameObject(std::move(name));
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  Runtime::Current().OnActiveChanged(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The back pointers are set before the Runtime hears of the component, so code it runs can
  // already use them.
  c->gameObject_ = this;
  c->transform_ = transform_;
  components_.push_back(std::move(component));
  ++structureRevision_;
  Runtime::Current().OnComponentAttached(c);
}

bool GameObject::Deliver(Name op, const Value& arg) {
  bool received = false;
  const std::size_t n = components_.size();
  // The count is taken first, so components added by a receiver don't get this message; the second
  // test guards against the list shrinking.
  for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending()) continue;
    const Operation* o = c->Type().operations.Find(op);
    if (!o) continue;
    // Having the operation counts as receiving, even if the argument's kind is then refused.
    received = true;
    if (!o->call(c, arg)) {
      // The key mixes type, operation and argument kind, so each such mismatch is told apart.
      Runtime::Current().onceWarnings().Warning(
          HashName(c->Type().name) ^ (op.hash * 31) ^ HashName(arg.KindName()), "message '",
          op.text, "' to '", name, "': ", c->Type().name, " takes ", o->argKind, ", not ",
          arg.KindName());
    }
  }
  return received;
}

namespace {
bool Report(bool received, Name op, const GameObject* go, SendMessageOptions options) {
  if (!received && options == SendMessageOptions::RequireReceiver)
    Log::Error("message '", op.text, "' to '", go->name, "' has no receiver");
  return received;
}
}  // namespace

bool GameObject::SendMessage(Name op, const Value& arg, SendMessageOptions options) {
  // An inactive object delivers nothing and so counts as having no receiver.
  bool received = activeInHierarchy_ && Deliver(op, arg);
  return Report(received, op, this, options);
}

bool GameObject::SendMessageUpwards(Name op, const Value& arg, SendMessageOptions options) {
  bool received = false;
  // Ancestors are collected first: a receiver may re-parent or destroy things.
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = transform_; t; t = t->parent())
    chain.emplace_back(t->gameObject());
  for (auto& go : chain)
    if (go && go->activeInHierarchy_) received |= go->Deliver(op, arg);
  return Report(received, op, this, options);
}

bool GameObject::BroadcastMessage(Name op, const Value& arg, SendMessageOptions options) {
  std::vector<Ref<GameObject>> tree;
  // Gathered before delivery, as receivers may change the tree. Activity is tested again below,
  // since an earlier receiver may have switched an object off.
  VisitTree(false, [&](const GameObject* go) {
    tree.emplace_back(const_cast<GameObject*>(go));
    return true;
  });
  bool received = false;
  for (auto& go : tree)
    if (go && go->activeInHierarchy_) received |= go->Deliver(op, arg);
  return Report(received, op, this, options);
}

std::string GameObject::path() const {
  std::string p = name;
  for (Transform* t = transform_->parent(); t; t = t->parent())
    p = t->name() + "/" + p;
  return p;
}

// Matches the end of an object's path: "Pause/Resume" finds "Canvas/Pause/Resume", but
// "/Pause/Resume" does not, since Pause has a parent. An empty path or "/" gives null.
GameObject* GameObject::Find(std::string_view path) {
  bool fromRoot = !path.empty() && path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  if (parts.empty()) return nullptr;
  for (GameObject* go : Runtime::Current().objects()) {
    if (!go->activeInHierarchy_ || go->destroyPending() || go->name != parts.back()) continue;
    const Transform* t = go->transform_;
    bool match = true;
    // The last part has already matched the object's own name, so this climbs from the second-last
    // part to the first.
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
      t = t->parent();
      if (!t || t->name() != parts[i]) {
        match = false;
        break;
      }
    }
    // t now stands at the object matching the first part, which a leading slash requires to be a
    // root.
    if (match && fromRoot && t->parent()) match = false;
    if (match) return go;
  }
  return nullptr;
}

GameObject* GameObject::FindGameObjectWithTag(std::string_view tag) {
  for (GameObject* go : Runtime::Current().objects())
    if (go->activeInHierarchy_ && !go->destroyPending() && go->tag == tag) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : Runtime::Current().objects())
    if (go->activeInHierarchy_ && !go->destroyPending() && go->tag == tag) out.push_back(go);
  return out;
}

}  // namespace engine
