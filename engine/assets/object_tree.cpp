/*
 * Turns JSON object trees into scene objects in two stages. ReadObjectNode checks the structure
 * and fills ObjectNode values whose component entries still point at raw JSON.
 * ObjectTreeBuilder::Build then creates the objects, adds their components and hands each
 * component's JSON to its registered reader. Object references are queued through AddObjectRef,
 * and ResolveReferences has to run once the whole tree is built, because it finds targets by
 * walking object names. Content mistakes are collected as problems, so one pass can report
 * several.
 */
#include "engine/assets/object_tree.hpp"

#include "engine/assets/template_asset.hpp"

namespace fl::assets {
namespace {

// Checks the shape and type name of each entry but leaves its other fields for Build. A bad entry
// is reported and skipped, so the ones after it are still checked.
void ReadComponents(FieldReader& fields, const ContentRegistry& registry, ObjectNode& node) {
  const json::Value* list = fields.Raw("components");
  if (!list) return;
  const std::string listPath = fields.FieldPath("components");
  if (!list->is_array()) {
    fields.ProblemAt(listPath, Expected("an array", *list));
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json::Value& entry = (*list)[i];
    const std::string path = listPath + "[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      fields.ProblemAt(path, Expected("an object", entry));
      continue;
    }
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
      fields.ProblemAt(path + ".type", type == entry.end() ? "missing required field"
                                                           : Expected("a component type name", *type));
      continue;
    }
    const std::string typeName = type->get<std::string>();
    const ContentRegistry::ComponentType* registered = registry.FindComponent(typeName);
    if (!registered) {
      fields.ProblemAt(path + ".type", "unknown component type \"" + typeName + "\"");
      continue;
    }
    // Keeps a pointer to the entry, not a copy, so the JSON document must stay in place as long as
    // the node is used. The path is kept for problems found at build time.
    node.components.push_back({registered, &entry, path});
  }
}

// Splits "Body/Head" into its names; false for an empty segment.
bool SplitPath(std::string_view path, std::vector<std::string_view>& names) {
  // The names are views into `path` and live no longer than it does. "Body/Head" gives "Body"
  // (start 0, slash 4), then "Head" from 5. An empty path, "Body//Head" and "Body/" all return
  // false.
  names.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view name = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (name.empty()) return false;
    names.push_back(name);
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// Looks at direct children only. When siblings share a name, the first one wins.
Object* ChildNamed(Object& parent, std::string_view name) {
  for (Transform* child : parent.GetTransform().Children()) {
    if (child->GetObject().Name() == name) return &child->GetObject();
  }
  return nullptr;
}

// Starts matching at names[first]. If no names are left it returns `from` itself, and a name
// without a match ends the walk with null.
Object* Descend(Object* from, const std::vector<std::string_view>& names, std::size_t first) {
  for (std::size_t i = first; from && i < names.size(); ++i) from = ChildNamed(*from, names[i]);
  return from;
}

}  // namespace

// Fields the content leaves out stay empty in the node, which is how Build tells "not written"
// from a written value.
void ReadObjectNode(FieldReader& fields, const ContentRegistry& registry, bool nameRequired,
                    ObjectNode& node) {
  node.path = fields.Path();
  AssetRef<TemplateAsset> nested;
  if (fields.Optional("template", nested)) node.nested = nested.Get();
  // Asks whether the field is there, not whether it was read, so a template reference that fails
  // to read does not also bring a complaint about a missing name.
  const bool nests = fields.Has("template");
  if (nameRequired && !nests) {
    node.name.emplace();
    // The emplace gives Required a string to fill. On failure it is emptied again, so Build does
    // not take a blank string for a chosen name.
    if (!fields.Required("name", *node.name)) node.name.reset();
  } else {
    fields.Optional("name", node.name);
  }
  fields.Optional("tag", node.tag);
  fields.Optional("active", node.active);
  if (fields.Optional("layer", node.layer) && (*node.layer < 0 || *node.layer >= Object::kLayerCount)) {
    fields.Problem("layer", "layer " + std::to_string(*node.layer) + " is outside 0..31");
    // Dropped after the report, so Build cannot pass an out-of-range layer to SetLayer.
    node.layer.reset();
  }
  fields.Optional("transform", node, [](ObjectNode& target, FieldReader& transform) {
    transform.Optional("position", target.position);
    transform.Optional("rotation", target.rotation);
    transform.Optional("scale", target.scale);
  });
  ReadComponents(fields, registry, node);
  // Children need a name or a template at every depth, since reference paths find them by name.
  fields.Optional("children", node.children, [&registry](ObjectNode& child, FieldReader& childFields) {
    ReadObjectNode(childFields, registry, true, child);
  });
}

// Appends parents before children and keeps duplicates. It does not enter the trees of the
// templates it finds.
void CollectNestedTemplates(const ObjectNode& node, std::vector<const TemplateAsset*>& nested) {
  if (node.nested) nested.push_back(node.nested);
  for (const ObjectNode& child : node.children) CollectNestedTemplates(child, nested);
}

ObjectTreeBuilder::ObjectTreeBuilder(Scene& scene, const ContentRegistry& registry, ReadContext context)
    : scene_(scene), registry_(registry), context_(std::move(context)) {
  // Build passes this context to the component readers, which is how their object references reach
  // AddObjectRef.
  context_.objects = this;
}

// A nested template is built by its own builder, which has already resolved that template's
// references on return. Renaming its root or adding children below therefore cannot disturb the
// paths inside it.
Object& ObjectTreeBuilder::Build(const ObjectNode& node, Transform* parent) {
  Object& object = node.nested ? node.nested->BuildInto(scene_, parent, *context_.problems)
                               : scene_.CreateObject(node.name.value_or(std::string()), parent);
  if (node.name) object.SetName(*node.name);
  if (node.tag) object.SetTag(*node.tag);
  if (node.layer) object.SetLayer(*node.layer);
  if (node.active) object.SetActive(*node.active);
  Transform& transform = object.GetTransform();
  if (node.position) transform.SetLocalPosition(*node.position);
  if (node.rotation) transform.SetLocalEulerAngles(*node.rotation);
  if (node.scale) transform.SetLocalScale(*node.scale);
  for (const ObjectNode::ComponentEntry& entry : node.components) {
    Component& component = entry.type->add(object);
    FieldReader fields(*entry.fields, entry.path, context_);
    // ReadComponents already used "type". Without this mark, ReportUnknownFields would list it as
    // unknown.
    fields.MarkRead("type");
    entry.type->read(component, fields);
    fields.ReportUnknownFields();
  }
  for (const ObjectNode& child : node.children) Build(child, &transform);
  return object;
}

// Only queues the reference, because its target may be an object later in the tree that does not
// exist yet.
void ObjectTreeBuilder::AddObjectRef(std::string reference, std::string field, bool wantsComponent,
                                     Assign assign) {
  pending_.push_back({std::move(reference), std::move(field), wantsComponent, std::move(assign)});
}

// For "Body/Head", looks for "Body" among the root's children and "Head" below that. The root's
// own name is not part of the path.
void ObjectTreeBuilder::ResolveReferences(Object& root) {
  std::vector<std::string_view> names;
  Resolve([&](std::string_view path) -> Object* {
    if (path == ".") return &root;
    return SplitPath(path, names) ? Descend(&root, names, 0) : nullptr;
  });
}

// For "Rig/Main Camera", picks the root "Rig" and descends from index 1; plain "Rig" gives the
// root itself. The first root with a matching name decides, even if the rest of the path fails
// below it.
void ObjectTreeBuilder::ResolveReferences(const std::vector<Object*>& roots) {
  std::vector<std::string_view> names;
  Resolve([&](std::string_view path) -> Object* {
    if (!SplitPath(path, names)) return nullptr;
    for (Object* root : roots) {
      if (root->Name() == names.front()) return Descend(root, names, 1);
    }
    return nullptr;
  });
}

// Splits each reference at its first colon: "Body/Head:Light" has it at 9, giving path "Body/Head"
// and type "Light". Without a colon the whole text is the path and exactType stays null, so the
// assign callback gets no exact type to match. A failed reference is reported and the loop goes
// on.
template <class FindObject>
void ObjectTreeBuilder::Resolve(FindObject&& find) {
  for (PendingRef& ref : pending_) {
    const std::size_t colon = ref.reference.find(':');
    const std::string_view reference(ref.reference);
    const std::string_view path = reference.substr(0, colon);
    const std::type_index* exactType = nullptr;
    if (colon != std::string::npos) {
      const std::string_view typeName = reference.substr(colon + 1);
      const ContentRegistry::ComponentType* type = registry_.FindComponent(typeName);
      if (!ref.wantsComponent) {
        Report(ref.field, "\"" + ref.reference + "\" names a component, but this field takes an object");
        continue;
      }
      if (!type) {
        Report(ref.field, "unknown component type \"" + std::string(typeName) + "\"");
        continue;
      }
      exactType = &type->type;
    }
    // An empty path, as in ":Light", counts as not found without calling `find`.
    Object* target = path.empty() ? nullptr : find(path);
    if (!target) {
      Report(ref.field, "no object at \"" + std::string(path) + "\" in this tree");
      continue;
    }
    if (!ref.assign(*target, exactType)) {
      Report(ref.field,
             "object \"" + std::string(path) + "\" has no fitting component for \"" + ref.reference + "\"");
    }
  }
  pending_.clear();
}

void ObjectTreeBuilder::Report(std::string field, std::string message) {
  context_.problems->push_back({context_.file, std::move(field), std::move(message)});
}

}  // namespace fl::assets
